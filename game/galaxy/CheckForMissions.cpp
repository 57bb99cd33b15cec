#include "game/galaxy/CheckForMissions.h"

#include "engine/core/Log.h"
#include "engine/nav/PointGraph.h"
#include "game/state/Saves.h"

namespace fleet {

static engine::ResetHook resetCheckForMissionsStatics([] { CheckForMissions::instance.reset(); });

namespace {

bool Researched(const char* key) { return Saves::allSaves.bools.count(key) != 0; }

}  // namespace

void CheckForMissions::Awake() {
    instance = this;
    sensorRange = ResearchedSensorRange();
}

void CheckForMissions::Start() { ApplyLinkDistance(); }

std::int32_t CheckForMissions::ResearchedSensorRange() {
    if (Researched("SensorRange3Unlocked")) return kSensorRange3;
    if (Researched("SensorRange2Unlocked")) return kSensorRange2;
    return kBaseSensorRange;
}

float CheckForMissions::ResearchedLinkDistance() {
    if (Researched("HyperDrive4Unlocked")) return kHyperDrive4LinkDistance;
    if (Researched("HyperDrive3Unlocked")) return kHyperDrive3LinkDistance;
    if (Researched("HyperDrive2Unlocked")) return kHyperDrive2LinkDistance;
    return kBaseLinkDistance;
}

// The graph takes the distance at its next scan; a scene without the galaxy map has no links.
void CheckForMissions::ApplyLinkDistance() {
    auto* graph = engine::FindObjectOfType<engine::PointGraph>(true);
    if (!graph) {
        engine::Log::Trace("CheckForMissions: no path-finding graph in this scene");
        return;
    }
    graph->maxDistance = ResearchedLinkDistance();
}

engine::Routine CheckForMissions::MissionCompMessageStory() {
    engine::Log::Trace("CheckForMissions: MissionCompMessageStory");
    co_return;
}

}  // namespace fleet
