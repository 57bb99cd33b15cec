#pragma once
// The short text an interface element explains itself with: a localized text, a text set by code,
// or, on a faction icon, the side's name and the player's stance toward it. With a pointer it shows
// in the floating panel after the pointer has rested on the element; on a touch device the
// element's own button shows it in the touch panel.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/localization/LocalizedString.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace fleet {

class Tooltip : public engine::Component {
    ENGINE_COMPONENT(Tooltip, engine::Component)
public:
    static constexpr float kRestSeconds = 0.5f;

    ENGINE_FIELD(engine::LocalizedString, content);
    // Set by code before the source starts; used when content is empty.
    ENGINE_FIELD(std::string, textContent);
    ENGINE_FIELD(bool, isPointerStay, false);
    ENGINE_FIELD(bool, isFaction1, false);
    ENGINE_FIELD(bool, isFaction2, false);
    ENGINE_FIELD(bool, isPirate, false);
    // The picture of the first child, whose colour tells the stance (faction icons only).
    ENGINE_FIELD(engine::Handle<engine::Image>, factionIcon);
    ENGINE_FIELD(std::string, factionName);
    ENGINE_FIELD(engine::LocalizedString, faction1);
    ENGINE_FIELD(engine::LocalizedString, faction2);
    ENGINE_FIELD(engine::LocalizedString, pirates);
    ENGINE_FIELD(engine::LocalizedString, vorrax);
    ENGINE_FIELD(engine::LocalizedString, hostile);
    ENGINE_FIELD(engine::LocalizedString, neutral);
    ENGINE_FIELD(engine::LocalizedString, ally);
    ENGINE_FIELD(std::string, tooltipText);

    // Bound to the element's button on touch devices.
    void ShowTouch();
    ENGINE_METHOD(ShowTouch);

    void Start() override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;

private:
    bool isFactionIcon() const { return isFaction1 || isFaction2 || isPirate; }
    void TakeFactionName();
    // The losing faction's icon names the hostile force once the story has turned.
    bool NamesTheHostileForce(const std::string& faction) const;
    void ReadStance();
    void LeaveOrPress();
    engine::Routine ShowAfterRest();

    RoutineHandle showRoutine_;
};

}  // namespace fleet
