#pragma once
// The story's cinematic of a sector scene: two black letterbox bars across the top and the bottom
// of the screen, moved on unscaled time so that they move while the game stands paused, and the
// interface taken away around them. In the hostile force's sector, once the pirates' attack is
// over, it stages the force's arrival: the player's controls go, the cinematic ships come, the
// twelve sectors around change hands, and the arrival dialog takes over (the dialog ends it).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "game/sector/ShipSpawner.h"
#include "game/state/HideAllUI.h"
#include "game/story/Conversation.h"
#include "game/story/VirtualFighting.h"

namespace fleet {

class Conversation;
class VirtualFighting;

class Cinematic : public engine::Component {
    ENGINE_COMPONENT(Cinematic, engine::Component)
public:
    using Objects = std::vector<engine::Handle<engine::GameObject>>;

    static constexpr float kShownHeight = 80.0f;
    static constexpr float kCoverHeight = 450.0f;
    static constexpr float kShowSeconds = 2.0f;
    static constexpr float kHideWait = 2.0f;
    static constexpr float kHideSeconds = 2.0f;
    static constexpr float kCoverWait = 11.0f;
    static constexpr float kCoverSeconds = 4.0f;

    // Everything of the arrival scene, shown as the cinematic starts.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, vorraxAllObjects);
    // The force's fleet, shown by the arrival dialog at its marker.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, vorraxShips);
    engine::Handle<engine::RectTransform> topBar;
    engine::Handle<engine::RectTransform> bottomBar;
    ENGINE_FIELD(engine::Handle<Conversation>, conversation);
    // Interface hidden during the force's scenes.
    ENGINE_FIELD(Objects, disableInVXScene);
    ENGINE_FIELD(engine::Handle<VirtualFighting>, virtualFighting);
    ENGINE_FIELD(engine::Handle<ShipSpawner>, shipSpawner);
    ENGINE_FIELD(engine::Handle<HideAllUI>, hideAllUI);
    // The message shown when the hostile force's mother ship has left.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, VXDefeated);

    // The bars grow to 80 over 2 s.
    void Show();
    // After 2 s the bars go from 80 to nothing over 2 s.
    void Hide();
    // After 11 s the bars go from 80 to 450 over 4 s and close the view.
    void Cover();
    void HidingUI();
    void ShowingUI();

    void Start() override;

private:
    engine::Handle<engine::RectTransform> MakeBar(const char* name, engine::Vector2 anchor);
    bool IsArrivalDue() const;
    void StageArrival();
    void FreezeCamera();
    // Shown (true) or hidden, whatever it was before.
    void SetInterfaceShown(bool shown);
    engine::Routine MoveBars(float startWait, float from, float to, float duration);
    void SetBarHeight(float height);
};

}  // namespace fleet
