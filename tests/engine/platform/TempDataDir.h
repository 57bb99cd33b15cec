#pragma once
// Each test gets its own empty data folder, configured as the game's, and a fresh settings store.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"

class TempDataDir : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "fleet-platform-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        engine::Paths::Configure(dir);
        engine::Settings::Reload();
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::filesystem::path dir;
};
