#pragma once
// Turns SDL's events into Input: keys (letters by their meaning, digits and the rest by their
// place), mouse with y counted from the bottom, wheel, fingers (normalised → pixels) and text.
#include <SDL.h>

#include <map>
#include <optional>

#include "engine/core/Input.h"

namespace engine {

std::optional<KeyCode> KeyFromSdl(const SDL_Keysym& key);

class SdlEventFeed {
public:
    enum class Result { Handled, Ignored, Quit, Resized };
    // Feeds one event to Input; the screen size converts positions.
    Result Feed(const SDL_Event& event);

private:
    int FingerId(SDL_FingerID finger, bool begin);
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine
