/*
 * Stands four formation slots at their saved offsets, or at fixed points in the tutorial scene.
 * Awake must run first, as it takes the slots from the group's children in order; OnEnable then
 * applies the offsets already saved and leaves other slots where they are. The setters all end in
 * PlaceSlot, which saves a default where none exists before placing the slot.
 */
#include "game/sector/Waypoints.h"

#include <array>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/Saves.h"

namespace fleet {
namespace {

// The default offset is in the save's units and the tutorial position in local units, so 12 in the
// first matches 24 in the second.
struct SlotRule {
    engine::Vector2 defaultOffset;
    engine::Vector3 tutorialPosition;
    const char* missingLine;
};

constexpr float kSlotPerOffset = 2.0f;

// Indexed by ship number minus one, so the rows must stay in slot order.
const std::array<SlotRule, Waypoints::kSlotCount> kSlotRules{{
    {{0.0f, 4.0f}, {0.0f, 8.0f, 0.0f}, "Waypoint: firstShipPosition is null"},
    {{12.0f, 0.0f}, {24.0f, 0.0f, 0.0f}, "Waypoint: secondShipPosition is null"},
    {{-12.0f, 0.0f}, {-24.0f, 0.0f, 0.0f}, "Waypoint: thirdShipPosition is null"},
    {{0.0f, -10.0f}, {0.0f, -20.0f, 0.0f}, "Waypoint: fourthShipPosition is null"},
}};

bool InTutorial() { return engine::SceneManager::GetActiveScene().name() == kTutorialScene; }

// Only the x key is tested, so x and y must be saved together, as SaveOffset does.
bool HasOffset(int shipNumber) { return Saves::allSaves.floats.contains(Waypoints::OffsetKeyX(shipNumber)); }

void SaveOffset(int shipNumber, engine::Vector2 offset) {
    Saves::allSaves.floats[Waypoints::OffsetKeyX(shipNumber)] = offset.x;
    Saves::allSaves.floats[Waypoints::OffsetKeyY(shipNumber)] = offset.y;
}

}  // namespace

std::string Waypoints::OffsetKeyX(int shipNumber) { return "Ship" + std::to_string(shipNumber) + "x"; }
std::string Waypoints::OffsetKeyY(int shipNumber) { return "Ship" + std::to_string(shipNumber) + "y"; }

engine::Handle<engine::Transform> Waypoints::Slot(int shipNumber) const {
    switch (shipNumber) {
        case 1: return firstShipPosition;
        case 2: return secondShipPosition;
        case 3: return thirdShipPosition;
        case 4: return fourthShipPosition;
        default: return {};
    }
}

void Waypoints::Awake() {
    std::array<engine::Handle<engine::Transform>*, kSlotCount> slots{&firstShipPosition, &secondShipPosition,
                                                                      &thirdShipPosition, &fourthShipPosition};
    // Cleared so that waking does not add to markers already listed. A slot without a child adds
    // none, so list positions match slot numbers only while the slots before them have markers.
    waypointSR.clear();
    for (int i = 0; i < kSlotCount && i < transform().childCount(); ++i) {
        engine::Transform* slot = transform().GetChild(i);
        *slots[static_cast<std::size_t>(i)] = slot;
        if (slot->childCount() > 0)
            waypointSR.emplace_back(slot->GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>());
    }
}

void Waypoints::OnEnable() { SetShipPositions(); }

void Waypoints::SetShipPositions() {
    // Enabling moves nothing in the tutorial; there a slot goes to its fixed point only when its
    // setter is called.
    if (InTutorial()) return;
    for (int n = 1; n <= kSlotCount; ++n)
        if (HasOffset(n)) SetShipPos(n);
}

void Waypoints::SetFirstShipPos() { PlaceSlot(1); }
void Waypoints::SetSecondShipPos() { PlaceSlot(2); }
void Waypoints::SetThirdShipPos() { PlaceSlot(3); }
void Waypoints::SetFourthShipPos() { PlaceSlot(4); }

void Waypoints::SetShipPos(int shipNumber) {
    // PlaceSlot indexes the rule table unchecked, so numbers outside 1 to 4 must be stopped here.
    if (shipNumber >= 1 && shipNumber <= kSlotCount) PlaceSlot(shipNumber);
}

void Waypoints::PlaceSlot(int shipNumber) {
    const SlotRule& rule = kSlotRules[static_cast<std::size_t>(shipNumber - 1)];
    engine::Handle<engine::Transform> slot = Slot(shipNumber);
    if (!slot) {
        engine::Log::Error(rule.missingLine);
        return;
    }
    if (InTutorial()) {
        // Slot 1 alone saves its default there too, for the formation page.
        if (shipNumber == 1 && !HasOffset(1)) SaveOffset(1, rule.defaultOffset);
        slot->SetLocalPosition(rule.tutorialPosition);
        return;
    }
    // The default is saved before the reads below, so both keys exist by then. Slot 4 with nothing
    // saved gets 0 and -10, and ends at local 0, -20.
    if (!HasOffset(shipNumber)) SaveOffset(shipNumber, rule.defaultOffset);
    const float x = Saves::allSaves.floats[OffsetKeyX(shipNumber)];
    const float y = Saves::allSaves.floats[OffsetKeyY(shipNumber)];
    slot->SetLocalPosition({kSlotPerOffset * x, kSlotPerOffset * y, 0.0f});
}

}  // namespace fleet
