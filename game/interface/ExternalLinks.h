#pragma once
// The game's pages on outside services: the one list of addresses the link buttons may open.
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"

namespace fleet {

class ExternalLinks : public engine::DataAsset {
    ENGINE_DATA_ASSET(ExternalLinks)
public:
    ENGINE_FIELD(std::string, steamStore);
    ENGINE_FIELD(std::string, googlePlay);
    ENGINE_FIELD(std::string, twitter);
    ENGINE_FIELD(std::string, facebook);
    ENGINE_FIELD(std::string, youTube);
    ENGINE_FIELD(std::string, discord);
    ENGINE_FIELD(std::string, steamCommunity);
    ENGINE_FIELD(std::string, feedbackForm);

    std::vector<std::string> All() const;
};

}  // namespace fleet
