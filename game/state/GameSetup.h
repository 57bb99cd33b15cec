#pragma once
// What the application needs to know of the game: its first scene, its scenes and checks.
#include "engine/app/App.h"

namespace fleet {

// The physics layer of the galaxy map's colliders (the nodes and the fleet marker).
inline constexpr int kMapPlaneLayer = 17;
// The physics layer of every gun shot.
inline constexpr int kShotLayer = 18;

engine::AppConfig GameAppConfig();

// Which physics layers meet: the map plane meets only itself, never the sector's ships; shots
// meet ships, shields and missiles but never each other.
void SetLayerCollisions();

}  // namespace fleet
