/*
 * Checks that a LogCapture sees only lines logged during its lifetime, and that traced lines are
 * found neither as errors nor in the error count.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

TEST(Log, CaptureSeesLinesWrittenWhileItLives) {
    engine::Log::Trace("before");
    {
        engine::LogCapture capture;
        engine::Log::Error("Thing: something is null");
        engine::Log::Trace("free text");
        EXPECT_TRUE(capture.ContainsError("Thing: something is null"));
        EXPECT_FALSE(capture.ContainsError("free text"));
        EXPECT_FALSE(capture.Contains("before"));
        EXPECT_EQ(capture.ErrorCount(), 1);
    }
}
