#pragma once
// The fade of every scene. The splash scene waits, fades to black and loads "Main Menu" directly;
// every other scene fades in from black. Each one also asks for a cloud sign-in while the player is
// not signed in.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace fleet {

class FirstScript : public engine::Component {
    ENGINE_COMPONENT(FirstScript, engine::Component)
public:
    static constexpr float kFadeSeconds = 2.0f;
    static constexpr engine::Color kTransparentBlack{0.0f, 0.0f, 0.0f, 0.0f};
    static constexpr engine::Color kOpaqueBlack{0.0f, 0.0f, 0.0f, 1.0f};

    // Game seconds before the splash scene fades.
    ENGINE_FIELD(float, waitDuration, 3.0f);
    // Covers the whole screen.
    ENGINE_FIELD(engine::Handle<engine::Image>, img);
    // Set in the splash scene only.
    ENGINE_FIELD(bool, isFirstScene, false);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, cloudSaveButton);

    void Start() override;

private:
    static void AskForSignIn();
    void ShowCloudButtonWhenSignedIn();
    // Game time: the fade stops during a pause.
    engine::Routine Fade(engine::Color from, engine::Color to);
};

}  // namespace fleet
