#pragma once
// The loadout page: the cargo and one fleet ship's card at a time, paged through the three fleet
// places, the shown ship's missile and special-weapon counters against its limits (a refused
// module flashes the counter that refused it), and scrapping the selected module for money.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/localization/LocalizedString.h"
#include "engine/ui/Text.h"

namespace fleet {

class ComponentStats;
class ShipNameInventory;

class InventoryShipChange : public engine::Component {
    ENGINE_COMPONENT(InventoryShipChange, engine::Component)
public:
    using Objects = std::vector<engine::Handle<engine::GameObject>>;
    static constexpr float kEmptyShipDelay = 0.01f;
    static constexpr float kHighlightSeconds = 0.5f;
    static constexpr int kFleetPlaces = 3;

    static inline engine::Handle<InventoryShipChange> instance;

    // The three ship card holders, fleet ship 1 first.
    ENGINE_FIELD(Objects, shipSlots);
    // The parent of the cargo slots; a module a save put in a slot it does not fit goes there.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, cargoSlots);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, prev);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, next);
    ENGINE_FIELD(engine::Handle<engine::Text>, shipNameText);
    // 1 to 3; kept while the scene lasts.
    ENGINE_FIELD(std::int32_t, currentShipNumber, 1);
    ENGINE_FIELD(engine::Handle<engine::Text>, componentName);
    // Shown when the shown fleet place has no ship.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, emptyShip);
    ENGINE_FIELD(engine::Handle<engine::Text>, maxMissileModulesText);
    ENGINE_FIELD(engine::Handle<engine::Text>, maxSGWModulesText);
    ENGINE_FIELD(engine::LocalizedString, maxMissileModulesLocalized);
    ENGINE_FIELD(engine::LocalizedString, maxSGWModulesLocalized);
    ENGINE_FIELD(engine::Color, defaultColor);
    ENGINE_FIELD(engine::Color, redColor, 1.0f, 0.2f, 0.2f, 1.0f);
    ENGINE_FIELD(float, defaultFontSize, 0.0f);
    ENGINE_FIELD(float, increaseFontSize, 0.0f);
    // The module icon last pressed on the page.
    ENGINE_FIELD(engine::Handle<ComponentStats>, selectedModule);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, scrapButton);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, scrapPopup);
    ENGINE_FIELD(engine::Handle<engine::Text>, scrapMessage);
    ENGINE_FIELD(engine::Handle<engine::Text>, scrapModuleName);
    ENGINE_FIELD(engine::LocalizedString, scrapThisModuleForLocalized);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, descriptionNStats);
    ENGINE_FIELD(std::int32_t, scrapValue, 0);

    void OnClickNext();
    ENGINE_METHOD(OnClickNext);
    void OnClickPrev();
    ENGINE_METHOD(OnClickPrev);
    void OnClickScrapButton();
    ENGINE_METHOD(OnClickScrapButton);
    void OnClickConfirmScrap();
    ENGINE_METHOD(OnClickConfirmScrap);

    // Rewrites the two counters from the card.
    void UpdateMaxMissileNSGW(const ShipNameInventory& card);
    // Flashes the counter: enlarged and red, back to normal over 0.5 s of unscaled time.
    engine::Routine HighlightTextError(engine::Handle<engine::Text> counter);

    // Selects the pressed icon for scrapping and shows the scrap button.
    void SelectModule(ComponentStats& icon);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine CheckEmptyShip();
    void HideCards();
    // Shows holder n's card with its title and counters; false when the holder holds none.
    bool ShowCard(int shipNumber);
    void ShowCard(ShipNameInventory& card);
    void ShowPage(int shipNumber);
};

}  // namespace fleet
