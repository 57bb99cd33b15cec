#pragma once
// What the application needs to know of the game: its first scene, its scenes and checks.
#include "engine/app/App.h"

namespace fleet {

engine::AppConfig GameAppConfig();

}  // namespace fleet
