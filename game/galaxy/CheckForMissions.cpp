#include "game/galaxy/CheckForMissions.h"

#include "engine/core/Log.h"

namespace fleet {

static engine::ResetHook resetStatics([] { CheckForMissions::instance.reset(); });

void CheckForMissions::Awake() { instance = this; }

engine::Routine CheckForMissions::MissionCompMessageStory() {
    engine::Log::Trace("CheckForMissions: MissionCompMessageStory");
    co_return;
}

}  // namespace fleet
