/*
 * Passes a failure on to the linked defence mission, logging an error if there is none, and hides
 * the station button when disabled.
 */
#include "game/combat/Station.h"

#include "engine/core/Log.h"
#include "game/galaxy/DefenceMission.h"

namespace fleet {

void Station::DefenceMissionFailed() {
    if (!defenceMission) {
        engine::Log::Error("Station: no defence mission to fail for " + gameObject().name());
        return;
    }
    defenceMission->MissionFailed();
}

void Station::OnDisable() {
    if (battleStationButton) battleStationButton->SetActive(false);
}

}  // namespace fleet
