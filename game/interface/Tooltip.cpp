/*
 * Settles an element's text at start and hands it to the shared TooltipManager on hover or touch.
 * Entering starts a wait of half a second that ends by showing the text; leaving or pressing
 * clears the stay flag, stops the wait and hides the panel. On faction icons the text is rebuilt
 * from the picture's current colour at each hover or touch, so a changed stance appears the next
 * time.
 */
#include "game/interface/Tooltip.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/interface/TooltipManager.h"
#include "game/state/Helper.h"
#include "game/state/Saves.h"
#include "game/state/ShellNames.h"

namespace fleet {

void Tooltip::Start() {
    // Resolved once, so a textContent set after this has no effect.
    tooltipText = content.IsEmpty() ? textContent : content.GetLocalizedString();
    // This comes before the faction name is taken, so a faction icon also needs content or
    // textContent to stay enabled.
    if (tooltipText.empty()) {
        SetEnabled(false);
        return;
    }
    if (isFactionIcon()) TakeFactionName();
    if (!Saves::isTouchDevice) return;
    // Hands over from hovering to the button; an element without a button stays enabled.
    if (auto* button = GetComponent<engine::Button>()) {
        SetEnabled(false);
        button->SetEnabled(true);
    }
}

void Tooltip::TakeFactionName() {
    engine::Transform* first = transform().GetChild(0);
    factionIcon = first ? first->gameObject().GetComponent<engine::Image>() : nullptr;
    if (!factionIcon) engine::Log::Error("Tooltip: the faction icon " + gameObject().name() + " has no picture first");
    if (isFaction1) factionName = (NamesTheHostileForce(Helper::faction1) ? vorrax : faction1).GetLocalizedString();
    else if (isFaction2) factionName = (NamesTheHostileForce(Helper::faction2) ? vorrax : faction2).GetLocalizedString();
    else factionName = pirates.GetLocalizedString();
}

bool Tooltip::NamesTheHostileForce(const std::string& faction) const {
    // Only the presence of the first key counts, not its value.
    return Saves::allSaves.strings.contains(kVXCinematicOverKey) && Saves::GetString(kLosingFactionKey) == faction;
}

void Tooltip::ReadStance() {
    if (!factionIcon) return;
    const engine::Color color = factionIcon->color;
    const engine::LocalizedString* stance = color == Helper::enemyColor     ? &hostile
                                            : color == Helper::neutralColor ? &neutral
                                            : color == Helper::allyColor    ? &ally
                                                                            : nullptr;
    // A colour that matches none of the three leaves the previous text in place.
    if (stance) tooltipText = factionName + " - " + stance->GetLocalizedString();
}

void Tooltip::OnPointerEnter(engine::PointerEventData&) {
    if (isFactionIcon()) ReadStance();
    isPointerStay = true;
    // Cancels a wait still pending, so entering again restarts the full half second and only one
    // wait is kept.
    StopRoutine(showRoutine_);
    showRoutine_ = StartRoutine(ShowAfterRest());
}

void Tooltip::OnPointerExit(engine::PointerEventData&) { LeaveOrPress(); }

// After a press the tooltip stays away until the pointer enters again, since only entering starts
// the wait.
void Tooltip::OnPointerDown(engine::PointerEventData&) { LeaveOrPress(); }

void Tooltip::LeaveOrPress() {
    isPointerStay = false;
    StopRoutine(showRoutine_);
    if (TooltipManager* manager = TooltipManager::Instance.get()) manager->Hide();
}

// Real time, so tooltips work while the game is paused.
engine::Routine Tooltip::ShowAfterRest() {
    co_await engine::WaitForSecondsRealtime(kRestSeconds);
    if (!isPointerStay) co_return;
    TooltipManager* manager = TooltipManager::Instance.get();
    if (!manager) {
        engine::Log::Error("TooltipManager: Instance is null");
        co_return;
    }
    manager->Show(tooltipText);
}

void Tooltip::ShowTouch() {
    if (isFactionIcon()) ReadStance();
    TooltipManager* manager = TooltipManager::Instance.get();
    if (!manager) {
        engine::Log::Error("TooltipManager: Instance is null");
        return;
    }
    manager->ShowTouch(tooltipText);
}

}  // namespace fleet
