/*
 * Tests that settings survive a restart and that a damaged file costs as little as possible.
 * Reload stands for the restart: it reads back from disk what the setters saved or what a test
 * wrote into settings.json itself. A file that is broken as a whole is set aside under another
 * name, while a single bad entry is dropped and its neighbours stay. LogCapture checks that such
 * losses are reported.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "tests/engine/platform/TempDataDir.h"

using engine::Settings;
using engine::SettingType;

namespace {

// Worked out on each call, because the folder changes with Paths::Configure.
std::filesystem::path SettingsFile() { return engine::Paths::SettingsFolder() / "settings.json"; }

}  // namespace

using SettingsTest = TempDataDir;

TEST_F(SettingsTest, EveryTypeSurvivesARestartExactly) {
    // The comparison below is exact, so the saved text needs enough digits for 1/3, for the
    // subnormal 1e-40 and for the largest float. The value 1.0 must also come back as a float and
    // not as an int.
    const std::vector<float> floats{0.1f, 1.0f / 3.0f, 1.0f, -2.5e-8f, 1e-40f, FLT_MAX};
    for (size_t i = 0; i < floats.size(); ++i) Settings::SetFloat("f" + std::to_string(i), floats[i]);
    Settings::SetInt("Low", INT_MIN);
    Settings::SetInt("High", INT_MAX);
    // The quote, line break and backslash need escaping in JSON, and the last character takes more
    // than one byte in UTF-8.
    const std::string text = "Fleet \"One\"\n\\ \u00e9";
    Settings::SetString("Name", text);

    Settings::Reload();

    for (size_t i = 0; i < floats.size(); ++i) EXPECT_EQ(Settings::GetFloat("f" + std::to_string(i)), floats[i]) << i;
    EXPECT_EQ(Settings::GetInt("Low"), INT_MIN);
    EXPECT_EQ(Settings::GetInt("High"), INT_MAX);
    EXPECT_EQ(Settings::GetString("Name"), text);
}

TEST_F(SettingsTest, SettingAnotherTypeReplacesTheKey) {
    Settings::SetInt("FPS", 60);
    Settings::SetString("FPS", "sixty");
    Settings::Reload();

    EXPECT_TRUE(Settings::HasKey("FPS"));
    EXPECT_EQ(Settings::GetString("FPS"), "sixty");
    // The key now holds a string, so the other getters return their fallback and convert nothing.
    EXPECT_EQ(Settings::GetInt("FPS", -1), -1);
    EXPECT_EQ(Settings::GetFloat("FPS", 2.5f), 2.5f);
    EXPECT_EQ(Settings::GetString("Missing", "none"), "none");
}

TEST_F(SettingsTest, DeletedKeysStayDeletedAfterARestart) {
    Settings::SetInt("A", 1);
    Settings::SetInt("B", 2);
    Settings::DeleteKey("A");
    Settings::Reload();
    EXPECT_FALSE(Settings::HasKey("A"));
    EXPECT_EQ(Settings::GetInt("B"), 2);

    Settings::DeleteAll();
    Settings::Reload();
    EXPECT_FALSE(Settings::HasKey("B"));
}

TEST_F(SettingsTest, CorruptFileIsSetAsideBeforeAnythingIsSaved) {
    const std::vector<std::string> corrupt{
        "{\"int\": {\"A\": 1",                      // cut short
        "[1, 2]",                                   // not an object
        "{\"int\": [1]}",                           // a section that is not an object
        "{\"ints\": {\"A\": 1}}",                   // an unknown section
    };
    // Each corrupt file is kept under a name of its own, so a second one keeps the first.
    for (std::size_t i = 0; i < corrupt.size(); ++i) {
        const std::string& text = corrupt[i];
        ASSERT_TRUE(engine::Files::WriteAllTextAtomic(SettingsFile(), text));
        engine::LogCapture log;
        Settings::Reload();
        EXPECT_TRUE(log.ContainsError("Settings: ")) << text;
        EXPECT_FALSE(Settings::HasKey("A")) << text;

        // Saving is the moment when the corrupt text could be overwritten, so the set-aside copy
        // is checked after it. The first round expects settings.json.bad, the second
        // settings.json-2.bad.
        Settings::SetInt("B", 1);
        const std::filesystem::path aside =
            SettingsFile().parent_path() / (i == 0 ? std::string("settings.json.bad")
                                                   : "settings.json-" + std::to_string(i + 1) + ".bad");
        EXPECT_EQ(engine::Files::ReadAllText(aside), text);
        Settings::Reload();
        EXPECT_EQ(Settings::GetInt("B"), 1) << text;
    }
}

TEST_F(SettingsTest, AnEntryNotOfItsSectionsTypeIsDroppedAndTheOthersKept) {
    const std::vector<std::string> bad{
        "{\"int\": {\"A\": \"one\", \"B\": 2}}",                 // wrong type in its section
        "{\"int\": {\"A\": 4294967296, \"B\": 2}}",              // beyond int
        "{\"int\": {\"B\": 2}, \"string\": {\"A\": 7}}",         // a number among the texts
        "{\"int\": {\"A\": 1, \"B\": 2}, \"float\": {\"A\": 2}}",  // one key with two types
    };
    for (const auto& text : bad) {
        ASSERT_TRUE(engine::Files::WriteAllTextAtomic(SettingsFile(), text));
        // Made before Reload, which is what logs the error, and made anew for each text so that an
        // earlier error cannot match.
        engine::LogCapture log;
        Settings::Reload();
        EXPECT_TRUE(log.ContainsError("Settings: \"A\"")) << text;
        EXPECT_EQ(Settings::GetInt("B"), 2) << text;
        EXPECT_EQ(engine::Files::ReadAllText(SettingsFile()), text) << "rewritten only when a setting changes";
        // This change does rewrite the file, and B, which came from the damaged file, must be
        // carried over along with C.
        Settings::SetInt("C", 3);
        Settings::Reload();
        EXPECT_EQ(Settings::GetInt("B"), 2) << text;
        EXPECT_EQ(Settings::GetInt("C"), 3) << text;
    }
}

// A settings file is read at every start, so one that crashed its reader would crash every start.
TEST_F(SettingsTest, AnEntryNestedDeeperThanTheStackGoesIsDroppedAndTheOthersKept) {
    // A reader that calls itself for each level would need 100,000 nested calls, more than a usual
    // stack holds.
    constexpr std::size_t kDepth = 100'000;
    std::string objects;
    // Each turn opens an object whose only value is the next one. The innermost value is 1,
    // followed by as many closing braces.
    for (std::size_t i = 0; i < kDepth; ++i) objects += "{\"a\": ";
    const std::vector<std::pair<std::string, std::string>> deep{
        {std::string(kDepth, '[') + std::string(kDepth, ']'), "an array"},
        {objects + "1" + std::string(kDepth, '}'), "an object"},
    };
    for (const auto& [value, kind] : deep) {
        // B stands after the deep value, so finding it shows that reading went on past A.
        ASSERT_TRUE(engine::Files::WriteAllTextAtomic(SettingsFile(), "{\"int\": {\"A\": " + value + ", \"B\": 2}}"));
        engine::LogCapture log;
        Settings::Reload();
        EXPECT_TRUE(log.ContainsError("Settings: \"A\" holds " + kind)) << kind;
        EXPECT_FALSE(Settings::HasKey("A")) << kind;
        EXPECT_EQ(Settings::GetInt("B"), 2) << kind;
    }
}

TEST_F(SettingsTest, TypeOfTellsTheStoredType) {
    Settings::SetInt("I", 1);
    Settings::SetFloat("F", 1.0f);
    // The text looks like a number, but the type follows the setter that was used.
    Settings::SetString("S", "1");
    EXPECT_EQ(Settings::TypeOf("I"), SettingType::Int);
    EXPECT_EQ(Settings::TypeOf("F"), SettingType::Float);
    EXPECT_EQ(Settings::TypeOf("S"), SettingType::String);
    EXPECT_EQ(Settings::TypeOf("None"), std::nullopt);
}

TEST_F(SettingsTest, NonFiniteFloatIsRefusedAndTheOldValueKept) {
    Settings::SetFloat("BloomStrenght", 0.5f);
    engine::LogCapture log;
    Settings::SetFloat("BloomStrenght", NAN);
    Settings::SetFloat("BloomStrenght", INFINITY);
    // One error for each refused value. JSON has no way to write NaN or infinity as a number.
    EXPECT_EQ(log.ErrorCount(), 2);
    Settings::Reload();
    EXPECT_EQ(Settings::GetFloat("BloomStrenght"), 0.5f);
}

TEST_F(SettingsTest, InvalidUtf8StringDoesNotSpoilTheFile) {
    Settings::SetInt("FPS", 30);
    // The byte 0xff never occurs in valid UTF-8. The test asks only that the file stays readable
    // and the key remains, not what text comes back.
    Settings::SetString("Slot1", "bad \xff byte");
    engine::LogCapture log;
    Settings::Reload();
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(Settings::GetInt("FPS"), 30);
    EXPECT_TRUE(Settings::HasKey("Slot1"));
}

TEST_F(SettingsTest, FollowsTheSettingsFolderToAnotherDataDir) {
    Settings::SetInt("FPS", 30);
    engine::Paths::Configure(dir / "other");
    // No Reload is needed: changing the data folder is enough to switch to its settings.
    EXPECT_FALSE(Settings::HasKey("FPS"));
    Settings::SetInt("FPS", 60);

    engine::Paths::Configure(dir);
    // Finding 30 again shows that the 60 went into the other folder's file.
    EXPECT_EQ(Settings::GetInt("FPS"), 30);
}

TEST_F(SettingsTest, AFifoInPlaceOfTheFileIsSetAsideAtOnce) {
    // Opening a fifo that has no writer would normally block, so a plain read would hang here at
    // the start.
    ASSERT_EQ(::mkfifo(SettingsFile().c_str(), 0600), 0);
    engine::LogCapture log;
    Settings::Reload();
    EXPECT_TRUE(log.ContainsError("cannot be read (not a regular file)"));
    // Saving must now produce a regular file where the fifo stood, which the next Reload can read.
    Settings::SetInt("B", 1);
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("B"), 1);
}
