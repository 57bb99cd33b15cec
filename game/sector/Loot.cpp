#include "game/sector/Loot.h"

namespace fleet {

void Loot::SpawnLoots(engine::GameObject*, bool, int) {}

}  // namespace fleet
