#include "game/story/MainObjectives.h"

#include "engine/core/Log.h"

namespace fleet {

void MainObjectives::Check(bool enableRedDot) {
    engine::Log::Trace(std::string("MainObjectives: Check with the red dot ") + (enableRedDot ? "on" : "off"));
}

}  // namespace fleet
