/*
 * Tests which folders Paths chooses for data and settings, and that it creates them. A folder
 * passed to Configure comes first, then FLEET_DATA_DIR, then the XDG folders. Each change of the
 * environment is followed by another Configure call before the paths are checked.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/Paths.h"
#include "tests/engine/platform/TempDataDir.h"

namespace fs = std::filesystem;
using engine::Paths;

namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string, because a later setenv may invalidate the pointer from getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        // A variable that was unset before is unset again, not left empty.
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    // A copy would put the old value back a second time, at the wrong moment.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as a literal does.
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

using PathsTest = TempDataDir;

TEST_F(PathsTest, GivenDataDirHoldsTheSettingsAndIsCreated) {
    Paths::Configure(dir / "data");
    EXPECT_EQ(Paths::PersistentDataPath(), dir / "data");
    EXPECT_EQ(Paths::SettingsFolder(), dir / "data" / "settings");
    EXPECT_TRUE(fs::is_directory(Paths::SettingsFolder()));
}

TEST_F(PathsTest, CommandLineBeatsEnvironmentBeatsPerUserFolders) {
    ScopedEnv xdgData("XDG_DATA_HOME", (dir / "xdg-data").string());
    ScopedEnv xdgConfig("XDG_CONFIG_HOME", (dir / "xdg-config").string());
    {
        ScopedEnv variable("FLEET_DATA_DIR", (dir / "env").string());
        Paths::Configure(dir / "flag");
        EXPECT_EQ(Paths::PersistentDataPath(), dir / "flag");
        Paths::Configure(std::nullopt);
        EXPECT_EQ(Paths::PersistentDataPath(), dir / "env");
        EXPECT_EQ(Paths::SettingsFolder(), dir / "env" / "settings");
    }
    // The inner scope put back whatever value the machine had, so the variable is cleared
    // explicitly.
    ScopedEnv noVariable("FLEET_DATA_DIR", std::nullopt);
    Paths::Configure(std::nullopt);
    EXPECT_EQ(Paths::PersistentDataPath(), dir / "xdg-data" / "fleet");
    EXPECT_EQ(Paths::SettingsFolder(), dir / "xdg-config" / "fleet");
    EXPECT_TRUE(fs::is_directory(Paths::PersistentDataPath()));
    EXPECT_TRUE(fs::is_directory(Paths::SettingsFolder()));
}
