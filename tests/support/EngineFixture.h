#pragma once
// A fresh engine for each test: an empty world and clock, a temporary data folder, no input.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace fleet::testing {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames of the given real length (the headless frame is 1/60 s).
    void Frames(int count, double realDelta = 1.0 / 60.0);
    // Runs frames until this much game time has passed (at least one frame).
    void RunGameSeconds(double seconds, double realDelta = 1.0 / 60.0);
    void RunRealSeconds(double seconds, double realDelta = 1.0 / 60.0);

    std::filesystem::path dataDir;
    engine::LogCapture log;
};

}  // namespace fleet::testing
