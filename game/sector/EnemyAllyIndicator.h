#pragma once
// The edge arrow of one ship, station or fighter (or a mission point) while it is off screen,
// coloured by the player's relation to its side. It looks at its target from a routine: every
// 0.015 s of real time while the game runs, every second of game time while it is paused.
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "game/combat/ShipController.h"
#include "game/state/PageManager.h"

namespace fleet {

class EnemyAllyIndicator : public engine::Component {
    ENGINE_COMPONENT(EnemyAllyIndicator, engine::Component)
public:
    static constexpr float kFirstCheckSeconds = 0.5f;
    static constexpr float kPausedSeconds = 1.0f;
    static constexpr float kFollowSeconds = 0.015f;

    ENGINE_FIELD(engine::Handle<engine::Image>, indicatorImage);
    // The object the arrow points at; its creator sets it before the arrow is first switched on.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, target);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, targetObj);
    ENGINE_FIELD(engine::Handle<engine::Renderer>, targetRend);
    ENGINE_FIELD(engine::Handle<engine::Camera>, cam);
    ENGINE_FIELD(engine::Handle<PageManager>, pageManager);
    ENGINE_FIELD(engine::Handle<ShipController>, shipController);
    ENGINE_FIELD(engine::Handle<engine::Transform>, canvasTransform);
    // The arrow keeps its rotation (a mission point's arrow).
    ENGINE_FIELD(bool, dontRotate, false);
    // Where the arrow's centre may stand, in screen pixels.
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    engine::Vector2 pos;

    // Places the arrow at the screen's inner border nearest the target and turns it toward the centre.
    void CheckOnScreen();

    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    engine::Routine UpdateArrowPos();
    bool ShouldHide() const;
    bool IsIdlePirateDuringHunt() const;
    void ShowArrow(bool shown);

    std::optional<engine::WaitForSeconds> wait1;
    std::optional<engine::WaitForSecondsRealtime> wait0015;
};

}  // namespace fleet
