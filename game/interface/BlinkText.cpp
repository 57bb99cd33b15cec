/*
 * Drives a text's alpha from game time, keeping the red, green and blue read in Start.
 */
#include "game/interface/BlinkText.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace fleet {

namespace {

// Folds t into 0..length and back.
float PingPong(float t, float length) { return length - std::fabs(std::fmod(t, 2.0f * length) - length); }

// Eases both ends of the fade: at time 1.25 PingPong gives 0.75, which becomes an alpha of about
// 0.84.
float SmoothStep01(float p) { return p * p * (3.0f - 2.0f * p); }

}  // namespace

void BlinkText::Start() {
    if (!text) text = GetComponent<engine::Text>();
    if (!text) {
        engine::Log::Error("BlinkText: no text on " + gameObject().name());
        // Update uses the text unchecked, so it must not run without one.
        SetEnabled(false);
        return;
    }
    col = text->color;
}

void BlinkText::Update() {
    pingPong = PingPong(engine::Time::time(), 1.0f);
    alpha = SmoothStep01(pingPong);
    text->color = engine::Color{col.r, col.g, col.b, alpha};
}

}  // namespace fleet
