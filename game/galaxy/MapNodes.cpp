#include "game/galaxy/MapNodes.h"

namespace fleet {

static engine::ResetHook resetStatics([] {
    MapNodes::faction1TotalSectors = 0;
    MapNodes::faction2TotalSectors = 0;
    MapNodes::piratesTotalSectors = 0;
});

void MapNodes::Awake() {
    if (transform().childCount() > 0) childImage = transform().GetChild(0)->GetComponent<engine::Image>();
}

}  // namespace fleet
