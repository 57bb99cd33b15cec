#include "game/galaxy/CheckForMissions.h"

namespace fleet {

static engine::ResetHook resetStatics([] { CheckForMissions::instance.reset(); });

void CheckForMissions::Awake() { instance = this; }

}  // namespace fleet
