#include "game/galaxy/AllMissionInfos.h"

#include "engine/core/World.h"

namespace fleet {

static engine::ResetHook resetAllMissionInfosStatics([] { AllMissionInfos::totalLastJumps = 0; });

}  // namespace fleet
