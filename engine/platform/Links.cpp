/*
 * Opens a web address only if it matches an entry in a shared list exactly. SetAllowed fills that
 * list and OpenUrl checks it, so until the first SetAllowed every address is refused.
 */
#include "engine/platform/Links.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct LinkState {
    std::vector<std::string> allowed;
    bool logOnly = false;
};

LinkState& LinksState() {
    static LinkState state;
    return state;
}

// The comparison is case-sensitive, so a scheme in capitals is rejected.
bool IsWebAddress(std::string_view url) {
    return url.starts_with("https://") || url.starts_with("http://");
}

// Without a video device there is no desktop to open a browser on.
bool IsHeadless() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver == nullptr || std::string_view(driver) == "dummy" || std::string_view(driver) == "offscreen";
}

}  // namespace

// Replaces the whole earlier list. Rejected entries are logged first, since the erase below loses
// them.
void Links::SetAllowed(std::vector<std::string> urls) {
    auto notWeb = [](const std::string& url) { return !IsWebAddress(url); };
    for (const auto& url : urls)
        if (notWeb(url)) Log::Error("Links: not an http or https address, not allowed: " + url);
    urls.erase(std::remove_if(urls.begin(), urls.end(), notWeb), urls.end());
    LinksState().allowed = std::move(urls);
}

void Links::SetLogOnly(bool logOnly) { LinksState().logOnly = logOnly; }

bool Links::OpenUrl(std::string_view url) {
    const auto& allowed = LinksState().allowed;
    if (!IsWebAddress(url) || std::find(allowed.begin(), allowed.end(), url) == allowed.end()) {
        Log::Error("Links: refused " + std::string(url));
        return false;
    }
    // Comes after the list check, so a refused address fails here just as it would on a desktop.
    if (LinksState().logOnly || IsHeadless()) {
        Log::Trace("Links: would open " + std::string(url));
        return true;
    }
    // A string_view need not end in a null character, which SDL needs, hence the copy.
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        Log::Error("Links: cannot open " + std::string(url) + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
