#pragma once
// The formation group of a sector: its first four children are the slots fleet ships 1 to 4 steer
// to. A slot stands at twice the formation offset the save keeps for it ("Ship1x" ... "Ship4y"),
// in the group's own axes; the tutorial uses a fixed formation.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace fleet {

class Waypoints : public engine::Component {
    ENGINE_COMPONENT(Waypoints, engine::Component)
public:
    static constexpr int kSlotCount = 4;

    // The slot markers of fleet slots 1 to 4.
    ENGINE_FIELD(std::vector<engine::Handle<engine::SpriteRenderer>>, waypointSR);
    ENGINE_FIELD(engine::Handle<engine::Transform>, firstShipPosition);
    ENGINE_FIELD(engine::Handle<engine::Transform>, secondShipPosition);
    ENGINE_FIELD(engine::Handle<engine::Transform>, thirdShipPosition);
    ENGINE_FIELD(engine::Handle<engine::Transform>, fourthShipPosition);

    // Applies the saved offset of every slot that has one.
    void SetShipPositions();
    ENGINE_METHOD(SetShipPositions);
    // Place one slot from its saved offset, saving the default offset where there is none.
    void SetFirstShipPos();
    ENGINE_METHOD(SetFirstShipPos);
    void SetSecondShipPos();
    ENGINE_METHOD(SetSecondShipPos);
    void SetThirdShipPos();
    ENGINE_METHOD(SetThirdShipPos);
    void SetFourthShipPos();
    ENGINE_METHOD(SetFourthShipPos);

    // Slot 1 to 4; empty for any other number.
    engine::Handle<engine::Transform> Slot(int shipNumber) const;
    // Runs the setter of slot 1 to 4; any other number does nothing.
    void SetShipPos(int shipNumber);
    // The offset keys of slot 1 to 4: "Ship1x" and "Ship1y" ...
    static std::string OffsetKeyX(int shipNumber);
    static std::string OffsetKeyY(int shipNumber);

    void Awake() override;
    void OnEnable() override;

private:
    void PlaceSlot(int shipNumber);
};

}  // namespace fleet
