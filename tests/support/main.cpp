#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the log through captures; stderr only keeps the errors.
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    return RUN_ALL_TESTS();
}
