#include "game/state/GameSetup.h"

namespace fleet {

engine::AppConfig GameAppConfig() {
    engine::AppConfig config;
    config.title = "Fleet";
    config.firstScene = "Splash";
    return config;
}

}  // namespace fleet
