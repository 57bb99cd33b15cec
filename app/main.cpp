/*
 * Runs the engine on the game's config and returns its exit code.
 */
#include "engine/app/App.h"
#include "game/state/GameSetup.h"

int main(int argc, char** argv) { return engine::RunApp(argc, argv, fleet::GameAppConfig()); }
