/*
 * Pins down the text form of save records: the exact bytes written, what reading tolerates and
 * what it refuses, and how numbers, escapes and dates are formed. Records pass through a JSON tree
 * in both directions, and a round trip must give an equal record. Dates are written with the local
 * offset, so tests that depend on it set the time zone first. Reading is lenient about absent,
 * unknown and null members but strict about wrong types and ranges, which it reports as a
 * SaveFormatError naming the place.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>

#include "game/state/AllSaves.h"
#include "game/state/SectorsVisited.h"
#include "tests/state/TimeZone.h"

using namespace fleet;
using fleet::testing::ScopedTimeZone;

namespace {

// The member order is part of the format, and empty maps and lists are written out rather than
// left out.
constexpr const char* kNewRecordText =
    R"({"strings":{},"floats":{},"ints":{},"bools":{},"allMissions":[],"shopModules":[],"shipShopPrefabs":[],)"
    R"("dateTime":"0001-01-01T00:00:00","sectorsVisited":[],"slotNameByUser":""})";

std::string Write(const AllSaves& record) { return WriteSaveJson(ToSaveJson(record)); }
AllSaves Read(const std::string& text) { return AllSavesFromSaveJson(ParseSaveJson(text)); }

// Holds at least one entry in every container, so that each kind of member shows up in the written
// text.
AllSaves FilledRecord() {
    AllSaves r;
    r.strings = {{"SlotShip1Slot", "Ship2"}, {"AreaOfLevel 3", "Faction1"}};
    r.floats = {{"Money", 96.7f}, {"Ship1x", 0.0f}, {"HullMainShip2(Clone)1", 5000.0f}};
    r.ints = {{"ReputationFaction1", -25}, {"MissionsCompleted", 3}};
    r.bools = {{"EscortMissionIsOn", true}};
    MissionInfos escort;
    escort.missionLocation = "Halden";
    escort.completeBefore = 15;
    escort.reward = 1200;
    escort.difficulty = 2;
    escort.missionType = "Escort";
    escort.reputation = 2;
    escort.faction = "Faction1";
    // The default mission comes first to show that its unset texts are written as null and read
    // back as unset, not as empty texts.
    r.allMissions = {MissionInfos(), escort};
    r.shopModules = {"Laser1", "Missile1"};
    r.shipShopPrefabs = {"Ship2"};
    // A fraction of five digits and a summer offset; both must come back unchanged, which for the
    // offset needs the Berlin zone to be active.
    r.dateTime = *DateTime::ParseIso("2024-07-01T14:05:07.12345+02:00");
    r.sectorsVisited = {"Level 65", "Level 3"};
    // Contains a quote, a backslash and a line break, the characters that have to be escaped in
    // the file.
    r.slotNameByUser = "Run \"A\"\\1\n";
    return r;
}

TEST(SaveRecordText, RecordsAreWrittenToTheByteAndReadBackEqual) {
    // Must be set before the table is built, because FilledRecord parses its date there.
    ScopedTimeZone berlin(fleet::testing::kBerlin);
    struct Case {
        const char* name;
        AllSaves record;
        std::string text;
    };
    // Map keys come out sorted, whatever order they were filled in: Money is inserted before
    // HullMainShip2(Clone)1 but written after it. Whole floats keep a decimal, as in 5000.0, while
    // integers have none.
    std::vector<Case> cases = {
        {"new record", AllSaves(), kNewRecordText},
        {"filled record", FilledRecord(),
         R"({"strings":{"AreaOfLevel 3":"Faction1","SlotShip1Slot":"Ship2"},)"
         R"("floats":{"HullMainShip2(Clone)1":5000.0,"Money":96.7,"Ship1x":0.0},)"
         R"("ints":{"MissionsCompleted":3,"ReputationFaction1":-25},"bools":{"EscortMissionIsOn":true},)"
         R"("allMissions":[{"missionLocation":null,"completeBefore":0,"reward":0,"difficulty":0,)"
         R"("missionType":null,"reputation":0,"faction":null,"oppositeFaction":null},)"
         R"({"missionLocation":"Halden","completeBefore":15,"reward":1200,"difficulty":2,)"
         R"("missionType":"Escort","reputation":2,"faction":"Faction1","oppositeFaction":null}],)"
         R"("shopModules":["Laser1","Missile1"],"shipShopPrefabs":["Ship2"],)"
         R"("dateTime":"2024-07-01T14:05:07.12345+02:00","sectorsVisited":["Level 65","Level 3"],)"
         R"("slotNameByUser":"Run \"A\"\\1\n"})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Write(c.record), c.text) << c.name;
        EXPECT_EQ(Read(c.text), c.record) << c.name;
    }
}

TEST(SaveRecordText, ReadingIsLenientAboutMissingUnknownAndNullMembers) {
    AllSaves money;
    money.floats["Money"] = 5000.0f;
    AllSaves older;
    older.strings["AllEnemiesAreDone"] = "Level 3";
    struct Case {
        const char* text;
        AllSaves expected;
    };
    // Absent and null members both leave the default value. Unknown members such as version and
    // extra are skipped along with their contents, and a whole number like 5000 is accepted where
    // a float is expected.
    std::vector<Case> cases = {
        {"{}", AllSaves()},
        // An older version's file: no sectorsVisited, no slotNameByUser.
        {R"({"strings":{"AllEnemiesAreDone":"Level 3"},"dateTime":"0001-01-01T00:00:00"})", older},
        {R"({"version":7,"floats":{"Money":5000},"extra":{"deep":[1,2]}})", money},
        {R"({"strings":null,"floats":null,"ints":null,"bools":null,"allMissions":null,"shopModules":null,)"
         R"("shipShopPrefabs":null,"dateTime":null,"sectorsVisited":null,"slotNameByUser":null})",
         AllSaves()},
    };
    for (const auto& c : cases) EXPECT_EQ(Read(c.text), c.expected) << c.text;
}

TEST(SaveRecordText, BadFilesAreRefusedSayingWhatIsWrong) {
    // Far too long for a text in a save; it is tried both as a value and as a map key, since each
    // has its own check.
    std::string hugeName(5000, 'x');
    struct Case {
        std::string text;
        std::string message;
    };
    // Messages give the path to the faulty member, with the key or index, so allMissions[1] points
    // at the second mission. 1e39 is above the largest float, about 3.4e38, and is refused rather
    // than read as infinity; 3000000000 likewise exceeds the 32-bit maximum of 2147483647.
    std::vector<Case> cases = {
        {"", "parse error"},
        {R"({"strings":{"AreaOfLevel 3":"Fac)", "parse error"},
        {"not json at all", "parse error"},
        {"{\"strings\":{\"bad\":\"\xff\"}}", "parse error"},
        {R"({"floats":{"Money":1e39}})", "number overflow"},
        {"[]", "the file is not an object"},
        {R"({"strings":[]})", "strings is not a map"},
        {R"({"strings":{"A":5}})", R"(strings["A"] is not a text)"},
        {R"({"floats":{"Money":"lots"}})", R"(floats["Money"] is not a number)"},
        {R"({"ints":{"ReputationPirate":1.5}})", R"(ints["ReputationPirate"] is not a whole number)"},
        {R"({"ints":{"MissionsCompleted":3000000000}})", R"(ints["MissionsCompleted"] is out of the 32-bit range)"},
        {R"({"ints":{"MissionsCompleted":-3000000000}})", "out of the 32-bit range"},
        {R"({"bools":{"EscortMissionIsOn":1}})", R"(bools["EscortMissionIsOn"] is not a flag)"},
        {R"({"allMissions":{}})", "allMissions is not a list"},
        {R"({"allMissions":[5]})", "allMissions[0] is not an object"},
        {R"({"allMissions":[{},{"completeBefore":-3}]})", "allMissions[1].completeBefore is negative"},
        {R"({"allMissions":[{"reward":-100}]})", "allMissions[0].reward is negative"},
        {R"({"allMissions":[{"faction":7}]})", "allMissions[0].faction is not a text"},
        {R"({"shopModules":["Laser1",2]})", "shopModules[1] is not a text"},
        {R"({"dateTime":"yesterday"})", "dateTime is not a date"},
        {R"({"dateTime":42})", "dateTime is not a text"},
        {R"({"slotNameByUser":")" + hugeName + R"("})", "slotNameByUser is a text of 5000 bytes"},
        {R"({"strings":{")" + hugeName + R"(":"x"}})", "key is a text of 5000 bytes"},
    };
    for (const auto& c : cases) {
        try {
            Read(c.text);
            // Reached only if the bad text was read without an exception; the text is cut because
            // two of the cases carry 5000 characters.
            ADD_FAILURE() << "accepted: " << c.text.substr(0, 80);
        } catch (const SaveFormatError& e) {
            // Looks for a part of the message, so wording around it may change. An exception of
            // another type is not caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(SaveRecordText, SingleNumbersUseThePlainShortestFormThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    };
    // The fewest digits that still identify the float, padded with zeros instead of an exponent.
    // The float nearest to 123456789 is 123456792, and 123456790 already leads back to it; 100 -
    // 3.3 gives 96.7 without a tail of rounding digits. Negative zero keeps its sign.
    std::vector<Case> cases = {
        {5000.0f, "5000.0"},   {96.7f, "96.7"},         {100.0f - 3.3f, "96.7"}, {0.1f, "0.1"},
        {0.0f, "0.0"},         {-0.0f, "-0.0"},         {-12.25f, "-12.25"},     {1e6f, "1000000.0"},
        {1e7f, "10000000.0"},  {123456789.0f, "123456790.0"}, {1.5e-5f, "0.000015"},
        {3.4028235e38f, "340282350000000000000000000000000000000.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatSingle(c.value), c.text) << c.value;

    // A fixed seed gives the same patterns on each run, so a failure can be repeated.
    std::mt19937 bits(7);
    for (int i = 0; i < 20000; ++i) {
        std::uint32_t pattern = bits();
        float value;
        // Copying the bytes turns the pattern into a float without breaking the aliasing rules,
        // and reaches tiny and huge values alike.
        std::memcpy(&value, &pattern, sizeof value);
        // Random bits also produce infinities and NaN, for which there is no number to compare.
        if (!std::isfinite(value)) continue;
        std::string text = FormatSingle(value);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    }
    // JSON has no way to write NaN, so formatting it must throw instead of putting an unreadable
    // word into the file.
    EXPECT_THROW(FormatSingle(std::nanf("")), SaveFormatError);
}

// Texts that need escaping (quotes, backslashes, control characters, other scripts, invalid UTF-8)
// are written as the JSON library writes them, in members' names and in values alike.
TEST(SaveRecordText, TextsThatNeedEscapingAreWrittenAsTheLibraryWritesThem) {
    // Includes control characters, valid multi-byte text, stray bytes and a sequence cut short.
    // One literal is split before its final e, because e is a hex digit and would otherwise be
    // taken into the escape before it.
    const std::vector<std::string> texts = {"plain", "say \"hi\"", "back\\slash", "tab\tand\nline", "bell\x07",
                                            "del\x7f", "Gr\xc3\xbc\xc3\x9f" "e", "\xe6\x98\x9f", "bad \xff\xfe byte",
                                            "cut \xe6\x98", "", "/slash/"};
    for (const std::string& text : texts) {
        SaveJson tree = SaveJson::object();
        // The same text serves as name and value, so both places are checked for the same
        // escaping.
        tree[text] = text;
        tree["list"] = SaveJson::array({text, 7, -3, true, nullptr});
        // An indent of -1 asks for compact output, and the replace handler substitutes invalid
        // UTF-8 with the replacement character; the default handler would throw on the bad texts.
        const std::string library = tree.dump(-1, ' ', false, SaveJson::error_handler_t::replace);
        EXPECT_EQ(WriteSaveJson(tree), library) << text;
    }
}

TEST(SaveRecordText, APlayTimeRecordKeepsItsNullList) {
    struct Case {
        SectorsVisited record;
        const char* text;
    };
    // An unset list is written as null and an empty one as [], and reading keeps them apart.
    // Treating null as an empty list would make the first record compare unequal.
    std::vector<Case> cases = {
        {SectorsVisited(), R"({"sectorsVisited":null,"totalTime":0.0})"},
        {SectorsVisited{std::vector<std::string>{"Level 1"}, 1234.5f}, R"({"sectorsVisited":["Level 1"],"totalTime":1234.5})"},
        {SectorsVisited{std::vector<std::string>{}, 2.0f}, R"({"sectorsVisited":[],"totalTime":2.0})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WriteSaveJson(ToSaveJson(c.record)), c.text);
        EXPECT_EQ(SectorsVisitedFromSaveJson(ParseSaveJson(c.text)), c.record) << c.text;
    }
}

TEST(SaveDates, ALocalDateReadInAnotherZoneIsTheSameInstantInTheReadersTime) {
    struct Case {
        const char* writerZone;
        const char* readerZone;
        std::string written;
        std::string reread;
    };
    // In the first row 23:30 at +01:00 is 22:30 UTC, which is 17:30 at -05:00. The third crosses
    // midnight: 22:45 at -05:00 is 03:45 UTC on the next day, or 09:15 at +05:30. Fractions pass
    // through unchanged, and the last row starts from a UTC date marked Z.
    std::vector<Case> cases = {
        {fleet::testing::kBerlin, fleet::testing::kNewYork, "2024-01-15T23:30:00.1234567+01:00",
         "2024-01-15T17:30:00.1234567-05:00"},
        {fleet::testing::kBerlin, fleet::testing::kNewYork, "2024-07-01T08:00:00+02:00", "2024-07-01T02:00:00-04:00"},
        {fleet::testing::kNewYork, fleet::testing::kKolkata, "2024-03-01T22:45:10.5-05:00",
         "2024-03-02T09:15:10.5+05:30"},
        {fleet::testing::kKolkata, fleet::testing::kBerlin, "2024-03-02T09:15:10Z", "2024-03-02T10:15:10+01:00"},
    };
    for (const auto& c : cases) {
        ScopedTimeZone zone(c.writerZone);
        auto date = DateTime::ParseIso(c.written);
        ASSERT_TRUE(date) << c.written;
        // The zone changes between parsing and rereading, as if the file had been carried to a
        // machine in another zone.
        ScopedTimeZone::Set(c.readerZone);
        // Goes through the written text, since that is what carries the writer's offset to the
        // reader.
        auto reread = DateTime::ParseIso(date->ToIsoString());
        ASSERT_TRUE(reread);
        EXPECT_EQ(reread->ToIsoString(), c.reread);
    }
}

TEST(SaveDates, TheWrittenFormIsFixed) {
    ScopedTimeZone berlin(fleet::testing::kBerlin);
    // 22:59:58 UTC is 23:59:58 in Berlin in winter, and 250 microseconds become .00025 with the
    // trailing zeros dropped.
    auto instant = std::chrono::sys_days{std::chrono::year{2024} / 12 / 31} + std::chrono::hours{22} +
                   std::chrono::minutes{59} + std::chrono::seconds{58} + std::chrono::microseconds{250};
    EXPECT_EQ(DateTime::FromTimePoint(instant).ToIsoString(), "2024-12-31T23:59:58.00025+01:00");
    // A date built from parts has no zone, so no offset is written even though Berlin is active;
    // the same holds for the default date.
    EXPECT_EQ(DateTime::FromParts(2024, 2, 29, 0, 0, 0)->ToIsoString(), "2024-02-29T00:00:00");
    EXPECT_EQ(DateTime().ToIsoString(), "0001-01-01T00:00:00");
    // Each text breaks one rule: a day that does not exist, a space for the T, hour 24, eight
    // fraction digits where seven are the most, an empty fraction, a one-digit offset hour,
    // trailing text and year 0. The last is well formed, but 23:30 at -05:00 is 04:30 UTC on the
    // next day, beyond year 9999.
    for (const char* bad : {"2023-02-29T00:00:00", "2024-01-15 23:30:00", "2024-01-15T24:00:00",
                            "2024-01-15T23:30:00.12345678", "2024-01-15T23:30:00.", "2024-01-15T23:30:00+1:00",
                            "2024-01-15T23:30:00+01:00x", "0000-01-01T00:00:00", "9999-12-31T23:30:00-05:00"})
        EXPECT_FALSE(DateTime::ParseIso(bad)) << bad;
}

}  // namespace
