/*
 * Turns each button press into one address from the shared list. The button methods differ only in
 * the member pointer they give to Open, which reads that field from the asset at the moment of the
 * press. Awake registers the whole list with engine::Links beforehand.
 */
#include "game/interface/ExternalLink.h"

#include "engine/core/Log.h"
#include "engine/platform/Links.h"

namespace fleet {

void ExternalLink::Awake() {
    if (!links) {
        engine::Log::Error("ExternalLink: no list of addresses on " + gameObject().name());
        return;
    }
    // A new address has to be added to All() as well as to the fields, or it is not registered
    // here.
    engine::Links::SetAllowed(links->All());
}

void ExternalLink::Open(std::string ExternalLinks::*page) const {
    if (!links) {
        engine::Log::Error("ExternalLink: no list of addresses on " + gameObject().name());
        return;
    }
    engine::Links::OpenUrl((*links).*page);
}

void ExternalLink::WishlistOnSteam() { Open(&ExternalLinks::steamStore); }
void ExternalLink::GooglePlay() { Open(&ExternalLinks::googlePlay); }
void ExternalLink::Twitter() { Open(&ExternalLinks::twitter); }
void ExternalLink::Facebook() { Open(&ExternalLinks::facebook); }
void ExternalLink::YouTube() { Open(&ExternalLinks::youTube); }
void ExternalLink::Discord() { Open(&ExternalLinks::discord); }
void ExternalLink::SteamCommunity() { Open(&ExternalLinks::steamCommunity); }
void ExternalLink::GoogleForm() { Open(&ExternalLinks::feedbackForm); }

}  // namespace fleet
