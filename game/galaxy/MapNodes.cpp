#include "game/galaxy/MapNodes.h"

namespace fleet {

static engine::ResetHook resetStatics([] {
    MapNodes::faction1TotalSectors = 0;
    MapNodes::faction2TotalSectors = 0;
    MapNodes::piratesTotalSectors = 0;
});

}  // namespace fleet
