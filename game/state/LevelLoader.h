#pragma once
// The scene loader: every scene change but the splash scene's goes through it. It serves the first
// request of its scene, shows the loading page, records the sector being left, applies the story's
// detour into the hostile force's sector, clears what belongs to the sector left behind and loads
// the new scene over the next frames while its progress shows.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Slider.h"

namespace fleet {

class PageManager;

class LevelLoader : public engine::Component {
    ENGINE_COMPONENT(LevelLoader, engine::Component)
public:
    static constexpr float kArrivalSeconds = 0.5f;
    // Of the first frame's length, added to the slider each frame of the arrival.
    static constexpr float kArrivalStepFactor = 0.20000005f;

    static inline engine::Handle<LevelLoader> instance;

    // The progress bar of the loading page.
    ENGINE_FIELD(engine::Handle<engine::Slider>, slider);
    // Set when ships 1 to 3 are all lost.
    ENGINE_FIELD(bool, isGameOver, false);
    ENGINE_FIELD(engine::Handle<PageManager>, pageManager);
    // Shown at the start of the scene and while a scene loads.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, levelLoaderPage);
    // The quit page's time since the last auto save.
    ENGINE_FIELD(engine::Handle<engine::GameObject>, lastSavedTime);

    // "mm:ss", refreshed when the quit page opens.
    std::string timeSinceLastSave;

    // Requests a scene change; only the first request of a scene is served.
    void LoadLevelUsingString(const std::string& sceneName);
    ENGINE_METHOD(LoadLevelUsingString);
    // Goes on from the last save point with the live record as it stands.
    void LoadGameFromLastSave();
    ENGINE_METHOD(LoadGameFromLastSave);
    // Prepares the quit question.
    void OnClickQuit();
    ENGINE_METHOD(OnClickQuit);

    // Whole seconds as minutes and seconds, minutes uncapped: 7507 gives "125:07".
    static std::string MinutesAndSeconds(int seconds);

    void Awake() override;

private:
    // The story has sent the player to the hostile force's sector and its pirate attack has not begun.
    static bool IsDetourOn();
    // Whether a request for this scene goes to the hostile force's sector instead.
    static bool IsDetouredFrom(const std::string& sceneName);
    static bool IsKnownScene(const std::string& sceneName);
    static bool IsStorySector();
    static void RecordSectorLeft();
    static void ReplaceTutorialAsContinueSector();
    static void ApplyDetour(const std::string& requestedScene);
    void ShowLoadingPage();
    void ClearSectorLeft() const;
    engine::Routine Arrival();
    engine::Routine Load(std::string sceneName);

    bool isChangingScene = false;
};

}  // namespace fleet
