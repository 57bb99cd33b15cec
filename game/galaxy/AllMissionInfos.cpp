#include "game/galaxy/AllMissionInfos.h"

#include "engine/content/SceneManager.h"
#include "engine/core/World.h"
#include "game/state/FirstMonoScript.h"
#include "game/state/GameResources.h"
#include "game/state/Saves.h"

namespace fleet {

static engine::ResetHook resetAllMissionInfosStatics([] {
    AllMissionInfos::instance.reset();
    AllMissionInfos::totalLastJumps = 0;
});

void AllMissionInfos::Awake() {
    if (engine::SceneManager::GetActiveScene().name() == kTutorialScene) return;
    instance = this;
    // A continue, a load or a new game starts afresh: no trip led into this scene.
    if (!GameResources::isFirstScene) CountDownDeadlines();
    totalLastJumps = 0;
}

void AllMissionInfos::CountDownDeadlines() {
    auto& missions = Saves::allSaves.allMissions;
    for (auto it = missions.end(); it != missions.begin();) {
        --it;
        it->completeBefore -= totalLastJumps;
        if (it->completeBefore >= 0) continue;
        expiredMissions.push_back(*it);
        it = missions.erase(it);
    }
}

}  // namespace fleet
