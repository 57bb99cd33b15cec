/*
 * Advances the clocks once per frame and doles out fixed steps. BeginFrame adds the frame's scaled
 * time to an accumulator, and NextFixedStep is then called until it returns false, taking one
 * step's length each time; the remainder carries over to the next frame.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negation so that NaN is refused too.
    if (!(seconds > 0.0f)) {
        Log::Error("Time: fixed step must be positive");
        return;
    }
    fixedDeltaTime_ = seconds;
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0.0f)) {
        Log::Error("Time: time scale must not be negative");
        return;
    }
    timeScale_ = scale;
}

void Time::BeginFrame(double realDelta) {
    realDelta = std::max(0.0, realDelta);
    ++frameCount_;
    unscaledDeltaTime_ = realDelta;
    unscaledTime_ += realDelta;
    // Limits catching up after a slow frame: a real 0.5 s at scale 1 adds 1/3 s of game time,
    // about 16 steps of 0.02, while real time still gains 0.5 s.
    deltaTime_ = std::min(realDelta * timeScale_, kMaximumDeltaTime);
    time_ += deltaTime_;
    fixedAccumulator_ += deltaTime_;
}

bool Time::NextFixedStep() {
    // A small tolerance keeps a frame that is exactly one step long from losing it to rounding.
    if (timeScale_ <= 0.0 || fixedAccumulator_ + 1e-9 < fixedDeltaTime_) {
        inFixedStep_ = false;
        return false;
    }
    fixedAccumulator_ -= fixedDeltaTime_;
    fixedTime_ += fixedDeltaTime_;
    ++fixedStepCount_;
    inFixedStep_ = true;
    return true;
}

std::chrono::system_clock::time_point Time::WallClockNow() {
    if (!runStart_) return std::chrono::system_clock::now();
    auto sinceStart = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(unscaledTime_));
    return *runStart_ + sinceStart;
}

void Time::SetWallClockFollowsRealTime(bool follows) {
    // Reset first, so that WallClockNow reads the system clock. Subtracting the elapsed real time
    // keeps the date from jumping at the switch.
    runStart_.reset();
    if (follows) runStart_ = WallClockNow() - std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                                  std::chrono::duration<double>(unscaledTime_));
}

void Time::Reset() {
    time_ = deltaTime_ = unscaledTime_ = unscaledDeltaTime_ = 0;
    fixedDeltaTime_ = kBaseFixedDeltaTime;
    fixedTime_ = fixedAccumulator_ = 0;
    timeScale_ = 1;
    frameCount_ = fixedStepCount_ = 0;
    inFixedStep_ = false;
    runStart_.reset();
}

}  // namespace engine
