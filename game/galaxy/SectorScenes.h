#pragma once
// The sector scenes ("Level N", one per row of the galaxy table) and the tutorial are each one
// template filled with the values of a row, so every sector scene is the same scene with its
// own sector.
#include <string>

#include "engine/core/Fields.h"
#include "game/galaxy/GalaxyTable.h"

namespace fleet {

inline constexpr const char* kSectorTemplate = "sector/Sector.json";
inline constexpr const char* kTutorialTemplate = "sector/Tutorial.json";

// What a sector's row writes into its scene: the row itself, and a background drawn from its seed.
engine::Json SectorSceneValues(const SectorRow& row);
// The tutorial's fixed values: its own background, and the galaxy map hidden, since no map node
// acts there.
engine::Json TutorialSceneValues();

// Registers every sector scene and the tutorial; false (logged) when the galaxy table is unusable.
bool RegisterSectorScenes();

}  // namespace fleet
