/*
 * Settles how one research item looks from what the save store holds. Awake must run first: it
 * builds the store keys and the display name that later refreshes rely on. Each enabling then
 * picks one of three states in a fixed order: finished, running, or waiting with points against
 * price. A press hands the item to the research page above it in the hierarchy.
 */
#include "game/outfitting/ResearchSubject.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/outfitting/Research.h"
#include "game/outfitting/ShopRules.h"
#include "game/state/Saves.h"

namespace fleet {

namespace {

std::string StepNumeral(const std::string& number) {
    if (number == "2") return "II";
    if (number == "3") return "III";
    if (number == "4") return "IV";
    return "";
}

}  // namespace

// In the default rounding mode 2.25 becomes 22.5, then 22, then 2.2.
float ResearchSubject::RoundToTenth(float points) { return static_cast<float>(std::nearbyint(points * 10.0f)) * 0.1f; }

bool ResearchSubject::Researched() const { return Saves::allSaves.bools.contains(unlockKey); }

void ResearchSubject::Awake() {
    // Whole-number division drops the remainder, so 12 points give 2 jumps. It happens here,
    // before ShowWaiting can set the price to 0, so the duration still follows the full price.
    duration = pointsRequired / kPointsPerJump;
    if (!text && transform().childCount() > 0) text = transform().GetChild(0)->GetComponent<engine::Text>();
    image = GetComponent<engine::Image>();
    button = GetComponent<engine::Button>();
    pointKey = "Player" + key + "Point";
    unlockKey = key + number + "Unlocked";
    const std::string label = !title.key.empty() ? title.GetLocalizedString() : text ? text->text : "";
    moduleName = label + " " + StepNumeral(number);
    if (!Researched()) return;
    alreadyResearched = true;
    if (text) text->text = moduleName;
    if (image) image->color = finishedColor;
    if (button) button->interactable = true;
}

void ResearchSubject::OnEnable() { Refresh(); }

void ResearchSubject::Refresh() {
    if (alreadyResearched || Researched()) {
        if (text) text->text = moduleName;
        return;
    }
    const auto running = Saves::allSaves.strings.find(Research::kCurrentlyResearching);
    isResearching = running != Saves::allSaves.strings.end() && running->second == unlockKey;
    if (image) image->color = isResearching ? inProgressColor : normalColor;
    if (isResearching) {
        if (text) text->text = moduleName;
        return;
    }
    ShowWaiting();
}

// A research paid before costs nothing more for the rest of the scene.
void ResearchSubject::ShowWaiting() {
    if (HasDaysLeft(unlockKey)) pointsRequired = 0;
    auto& floats = Saves::allSaves.floats;
    const auto stored = floats.find(pointKey);
    const float points = stored != floats.end() ? RoundToTenth(stored->second) : 0.0f;
    // Writes the rounded value back, which also creates the entry with 0 when the line has no
    // points yet.
    floats[pointKey] = points;
    if (text) text->text = moduleName + "\n" + ShortNumber(points) + " / " + std::to_string(pointsRequired);
}

void ResearchSubject::GetResearchInfo() {
    Research* page = GetComponentInParent<Research>(true);
    if (!page) {
        engine::Log::Error("ResearchSubject: no research page above " + gameObject().name());
        return;
    }
    page->ShowSubject(*this);
}

}  // namespace fleet
