#include "game/state/FirstScript.h"

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/GPSave.h"

namespace fleet {

void FirstScript::Start() {
    AskForSignIn();
    ShowCloudButtonWhenSignedIn();
    if (!img) {
        engine::Log::Error("FirstScript: img is null");
        return;
    }
    // The fade covers the screen even when clear; the pointer must reach what lies below it.
    img->raycastTarget = false;
    if (isFirstScene) StartRoutine(Fade(kTransparentBlack, kOpaqueBlack));
    else StartRoutine(Fade(kOpaqueBlack, kTransparentBlack));
}

// A run started in a later scene than the splash has no kept object, and so no cloud saves.
void FirstScript::AskForSignIn() {
    if (!GPSave::instance || GPSave::instance->isLoggedIn) return;
    GPSave::Service().AuthenticateInteractive([](engine::CloudStatus status) {
        if (GPSave::instance) GPSave::instance->ProcessAuthentication(status);
    });
}

void FirstScript::ShowCloudButtonWhenSignedIn() {
    if (cloudSaveButton && GPSave::instance && GPSave::instance->isLoggedIn) cloudSaveButton->SetActive(true);
}

engine::Routine FirstScript::Fade(engine::Color from, engine::Color to) {
    if (isFirstScene) co_await engine::WaitForSeconds(waitDuration);
    float elapsed = 0.0f;
    while (true) {
        elapsed += engine::Time::deltaTime();
        img->color = engine::Color::Lerp(from, to, elapsed / kFadeSeconds);
        if (elapsed >= kFadeSeconds) break;
        co_await engine::NextFrame{};
    }
    if (isFirstScene) engine::SceneManager::LoadScene(std::string(kMainMenuScene));
}

}  // namespace fleet
