#pragma once
// The tips carousel: one gameplay tip at a time in a shuffled order, with buttons that cross-fade
// to the next or the previous tip on real time, so it works while the game is paused. Outside the
// main menu it stands smaller.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/localization/LocalizedString.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace fleet {

class TipsMainMenu : public engine::Component {
    ENGINE_COMPONENT(TipsMainMenu, engine::Component)
public:
    static constexpr float kFadeSeconds = 0.4f;
    static constexpr float kScaleOutsideMainMenu = 0.75f;

    ENGINE_FIELD(std::vector<engine::LocalizedString>, tips);
    // One tip label, hidden.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, tipPrefab);
    // The tip labels in carousel order; the first is the one shown.
    ENGINE_FIELD(std::vector<engine::Handle<engine::GameObject>>, allSpawnedTips);
    ENGINE_FIELD(engine::Handle<engine::CanvasGroup>, canvasGroup);
    ENGINE_FIELD(engine::Handle<engine::Button>, rightButton);
    ENGINE_FIELD(engine::Handle<engine::Button>, leftButton);

    void OnClickRight();
    ENGINE_METHOD(OnClickRight);
    void OnClickLeft();
    ENGINE_METHOD(OnClickLeft);

    void Start() override;
    void OnDisable() override;

private:
    void SpawnTips();
    void Shuffle();
    void ShowFirst();
    void SetButtonsInteractable(bool interactable);
    void SetAlpha(float alpha);
    engine::Routine FadeToFirst();
    engine::Routine Fade(float from, float to);
};

}  // namespace fleet
