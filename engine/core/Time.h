#pragma once
// The clocks: game time (scaled, stops at time scale 0), real time, and the fixed step.
#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

class Time {
public:
    // Game time at the start of this frame; inside a fixed step, the time of that step.
    static float time() { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    static double timeAsDouble() { return inFixedStep_ ? fixedTime_ : time_; }
    // Scaled seconds of this frame; inside a fixed step, the fixed step.
    static float deltaTime() { return static_cast<float>(inFixedStep_ ? fixedDeltaTime_ : deltaTime_); }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDeltaTime_); }
    static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
    static float fixedDeltaTime() { return static_cast<float>(fixedDeltaTime_); }
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static float timeScale() { return static_cast<float>(timeScale_); }
    static void SetTimeScale(float scale);
    static std::int64_t frameCount() { return frameCount_; }
    static std::int64_t fixedStepCount() { return fixedStepCount_; }
    static bool inFixedStep() { return inFixedStep_; }

    // The date and time now. A headless run steps its clocks faster than the wall does, so there
    // the date follows the run: the wall time at its start plus the real time since.
    static std::chrono::system_clock::time_point WallClockNow();
    static void SetWallClockFollowsRealTime(bool follows);

    static constexpr double kBaseFixedDeltaTime = 0.02;
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

    // ---- driven by the frame loop ----
    static void BeginFrame(double realDelta);
    static bool NextFixedStep();  // true while another fixed step fits in this frame
    static void EndFixedSteps() { inFixedStep_ = false; }
    static void Reset();

private:
    static inline double time_ = 0;
    static inline double deltaTime_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double unscaledDeltaTime_ = 0;
    static inline double fixedDeltaTime_ = kBaseFixedDeltaTime;
    static inline double fixedTime_ = 0;
    static inline double fixedAccumulator_ = 0;
    static inline double timeScale_ = 1;
    static inline std::int64_t frameCount_ = 0;
    static inline std::int64_t fixedStepCount_ = 0;
    static inline bool inFixedStep_ = false;
    static inline std::optional<std::chrono::system_clock::time_point> runStart_;  // set when dates follow the run
};

}  // namespace engine
