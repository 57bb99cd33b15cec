/*
 * Gathers the eight addresses into a new vector, empty ones included.
 */
#include "game/interface/ExternalLinks.h"

namespace fleet {

std::vector<std::string> ExternalLinks::All() const {
    return {steamStore, googlePlay, twitter, facebook, youTube, discord, steamCommunity, feedbackForm};
}

}  // namespace fleet
