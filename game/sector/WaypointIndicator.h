#pragma once
// A simple edge arrow toward one target set in the scene: while the target is off screen its
// arrow (the first child) stands at the screen's inner border nearest the target, turned away
// from the object that carries this. Looked at every frame.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"

namespace fleet {

class WaypointIndicator : public engine::Component {
    ENGINE_COMPONENT(WaypointIndicator, engine::Component)
public:
    ENGINE_FIELD(engine::Handle<engine::GameObject>, arrow);
    ENGINE_FIELD(engine::Handle<engine::Image>, arrowImage);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, target);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, targetObj);
    ENGINE_FIELD(engine::Handle<engine::Renderer>, targetRend);
    ENGINE_FIELD(engine::Handle<engine::Camera>, cam);
    // Where the arrow's centre may stand, in screen pixels.
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    engine::Vector2 pos;

    // Places the arrow at the screen's inner border nearest the target.
    void CheckOnScreen();

    void Start() override;
    void Update() override;

private:
    bool TargetOnScreen() const;
};

}  // namespace fleet
