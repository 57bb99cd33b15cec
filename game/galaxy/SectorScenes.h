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
// The tutorial's fixed values: its own background, the galaxy map hidden, since no map node acts
// there, and the ships its dialog brings on.
engine::Json TutorialSceneValues();

// Registers every sector scene and the tutorial; false (logged) when the galaxy table is unusable.
bool RegisterSectorScenes();

// Whether a save may send the game to this scene: a sector scene, the tutorial or the main menu.
// Test and preview scenes load only from the driver or the command line.
bool IsSaveTarget(const std::string& scene);
// Counts a scene of the tests' own content as a sector scene, until the world is reset.
void AddSectorSceneForTesting(const std::string& scene);

}  // namespace fleet
