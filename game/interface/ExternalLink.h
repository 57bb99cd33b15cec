#pragma once
// The buttons that open the game's pages on outside services in the system's browser. Only the
// addresses of the game's own list are opened; headless and in tests they are only logged.
#include <string>

#include "engine/core/GameObject.h"
#include "game/interface/ExternalLinks.h"

namespace fleet {

class ExternalLink : public engine::Component {
    ENGINE_COMPONENT(ExternalLink, engine::Component)
public:
    ENGINE_FIELD(engine::Asset<ExternalLinks>, links);

    void WishlistOnSteam();
    ENGINE_METHOD(WishlistOnSteam);
    void GooglePlay();
    ENGINE_METHOD(GooglePlay);
    void Twitter();
    ENGINE_METHOD(Twitter);
    void Facebook();
    ENGINE_METHOD(Facebook);
    void YouTube();
    ENGINE_METHOD(YouTube);
    void Discord();
    ENGINE_METHOD(Discord);
    void SteamCommunity();
    ENGINE_METHOD(SteamCommunity);
    void GoogleForm();
    ENGINE_METHOD(GoogleForm);

    void Awake() override;

private:
    void Open(std::string ExternalLinks::*page) const;
};

}  // namespace fleet
