#pragma once
// The in-sector navigation bar: its children slide out of view while the player has targets and
// back in when the sector is calm, holding the input lock while they move; it offers waiting in
// the sector while the player is short of money in calm.
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"

namespace fleet {

class NavMenu : public engine::Component {
    ENGINE_COMPONENT(NavMenu, engine::Component)
public:
    using Buttons = std::vector<engine::Handle<engine::Button>>;

    static constexpr float kPollSeconds = 2.0f;
    static constexpr float kWaitInSectorMoney = 500.0f;

    // Set when the wait-in-sector button reloads the sector: arriving ships skip their fly-in.
    static inline bool waitInSectorButtonClicked = false;

    // Their local heights are where the children stand when shown and when hidden.
    ENGINE_FIELD(engine::Handle<engine::Transform>, showTra);
    ENGINE_FIELD(engine::Handle<engine::Transform>, hideTra);
    // The slide time of one child, seconds of real time.
    ENGINE_FIELD(float, duration, 0.3f);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, waitInSectorButton);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, waitInSectorRedDot);
    ENGINE_FIELD(Buttons, allNavButtons);
    // The buttons that stay usable while the bar is hidden.
    ENGINE_FIELD(Buttons, alwaysVisibleButtons);
    // The object of the scene loader (the loader's header leads back to the faction lists).
    ENGINE_FIELD(engine::Handle<engine::GameObject>, levelLoader);

    // The bar's option buttons are shown or being shown.
    bool isOptionButtonsVisible = false;

    void MakeAllNavButtonUninteractable();
    ENGINE_METHOD(MakeAllNavButtonUninteractable);
    void MakeAllNavButtonInteractable();
    ENGINE_METHOD(MakeAllNavButtonInteractable);
    // The faction lists' refresh shows the option buttons when the sector turns calm and hides
    // them when the player has targets again.
    void ShowOptionButtons();
    ENGINE_METHOD(ShowOptionButtons);
    void HideOptionButtons();
    ENGINE_METHOD(HideOptionButtons);
    // Reloads the sector with the side beaten here spawning again.
    void WaitInSector();
    ENGINE_METHOD(WaitInSector);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine EnableDisableWaitInSectorButton();
    engine::Routine Hide();
    engine::Routine Show();
    engine::Routine SlideToHide(engine::Handle<engine::Transform> child);
    engine::Routine SlideToShow(engine::Handle<engine::Transform> child);
    engine::Routine Slide(engine::Handle<engine::Transform> child, float height);
    engine::Routine TakeInputLock();
    void ReleaseInputLock();
    void MoveChildrenTo(const engine::Handle<engine::Transform>& marker);
    static void SetInteractable(const Buttons& buttons, bool interactable);
    static float HeightOf(const engine::Handle<engine::Transform>& marker);

    std::optional<engine::WaitForSecondsRealtime> wait;
    // This bar holds the store's input lock for a slide.
    bool holdsInputLock = false;
};

}  // namespace fleet
