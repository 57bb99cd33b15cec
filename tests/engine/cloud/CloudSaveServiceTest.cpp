/*
 * Exercises the cloud save service on a real temporary folder, from sign-in through opening,
 * reading and committing slots to the files left on disk. The service answers through callbacks
 * that run when it is ticked, so the fixture's helpers pass a callback, tick once and return what
 * was recorded, which lets the tests read as plain sequential code. Opening, reading and
 * committing go through Client(), which is null while signed out, so a test signs in first. What
 * must outlive a run is checked by making a second service on the same folder. The final table
 * checks the mapping from slot names to file stems without a service.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <optional>

#include "engine/cloud/CloudSaveService.h"
#include "engine/cloud/CloudSlotNames.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

using engine::CloudSaveService;
using engine::CloudStatus;
using engine::OpenResult;
using engine::ReadResult;
using engine::SavedGameHandle;

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// A fresh data folder per test; each CloudSaveService made on it is one run of the game.
class CloudSaveServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, and the counter does the
        // same for tests within one process.
        static std::atomic<int> counter{0};
        folder = fs::temp_directory_path() /
                 ("fleet-cloud-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A dead process may have had the same id, and an account file it left behind would change
        // the result of a silent sign-in.
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Leaves the folder as it is, so a second call sees what the first run stored, as after a
    // restart. The args are command line switches such as "--cloud-signed-out" or
    // "--cloud-fail=open".
    std::unique_ptr<CloudSaveService> NewRun(const std::vector<std::string>& args = {}) {
        auto service = std::make_unique<CloudSaveService>();
        service->Configure(folder);
        service->ConfigureFromArgs(args);
        return service;
    }

    // Each helper asks, checks that nothing answers inside the call, and ticks once.
    static CloudStatus SignIn(CloudSaveService& s, bool interactive) {
        // The callback writes into this local, so the answer has to come by the one Tick below.
        // With no answer, value() throws and the test fails instead of going on with an invented
        // status.
        std::optional<CloudStatus> answer;
        auto record = [&](CloudStatus status) { answer = status; };
        interactive ? s.AuthenticateInteractive(record) : s.AuthenticateSilently(record);
        EXPECT_FALSE(answer.has_value()) << "answered inside the call";
        s.Tick();
        return answer.value();
    }
    // Needs a signed-in service, because Client() is null before that. The same holds for Read and
    // Commit.
    static OpenResult Open(CloudSaveService& s, std::string_view name) {
        std::optional<OpenResult> answer;
        s.Client()->Open(name, [&](const OpenResult& r) { answer = r; });
        EXPECT_FALSE(answer.has_value()) << "answered inside the call";
        s.Tick();
        return answer.value();
    }
    static ReadResult Read(CloudSaveService& s, SavedGameHandle handle) {
        std::optional<ReadResult> answer;
        s.Client()->Read(handle, [&](const ReadResult& r) { answer = r; });
        s.Tick();
        return answer.value();
    }
    static CloudStatus Commit(CloudSaveService& s, SavedGameHandle handle, std::string_view text,
                              std::int64_t playedMs) {
        std::optional<CloudStatus> answer;
        s.Client()->Commit(handle, Bytes(text), playedMs, "Saved game at now",
                           [&](CloudStatus status) { answer = status; });
        s.Tick();
        return answer.value();
    }
    // Reads through a new handle, since a commit closes the one it used. The statuses are dropped,
    // so a failed open or read shows up as a text that does not match.
    static std::string ReadSlot(CloudSaveService& s, std::string_view name) {
        OpenResult opened = Open(s, name);
        ReadResult read = Read(s, opened.handle);
        return {read.bytes.begin(), read.bytes.end()};
    }

    fs::path folder;
};

}  // namespace

TEST_F(CloudSaveServiceTest, SilentSignInNeedsAnInteractiveOneInAnEarlierRun) {
    auto first = NewRun();
    EXPECT_EQ(SignIn(*first, false), CloudStatus::SignInRequired);
    EXPECT_FALSE(first->IsSignedIn());
    EXPECT_EQ(first->Client(), nullptr);
    EXPECT_EQ(SignIn(*first, true), CloudStatus::Success);
    EXPECT_TRUE(first->IsSignedIn());
    EXPECT_NE(first->Client(), nullptr);

    // The new run starts signed out, yet silent sign-in now works: what the folder carries over is
    // that the player once signed in interactively, not the session itself.
    auto second = NewRun();
    EXPECT_FALSE(second->IsSignedIn());
    EXPECT_EQ(SignIn(*second, false), CloudStatus::Success);
}

TEST_F(CloudSaveServiceTest, SignedInHoldsForTheRun) {
    auto run = NewRun();
    ASSERT_EQ(SignIn(*run, true), CloudStatus::Success);
    // With sign-in forced to fail, a second request still succeeds, because a run that is already
    // signed in keeps its state.
    run->SetFailureMode(engine::CloudOperation::SignIn, true);
    EXPECT_EQ(SignIn(*run, false), CloudStatus::Success);
    EXPECT_TRUE(run->IsSignedIn());
}

TEST_F(CloudSaveServiceTest, PlayerWhoDeclinesStaysSignedOut) {
    // This earlier sign-in matters: in an empty folder a silent attempt would ask for an
    // interactive one anyway, and the switch would prove nothing.
    ASSERT_EQ(SignIn(*NewRun(), true), CloudStatus::Success);
    auto run = NewRun({"--cloud-signed-out"});
    EXPECT_EQ(SignIn(*run, false), CloudStatus::SignInRequired);
    EXPECT_EQ(SignIn(*run, true), CloudStatus::Canceled);
    EXPECT_EQ(run->Client(), nullptr);
}

TEST_F(CloudSaveServiceTest, CommittedGameReadsBackWithItsMetadata) {
    auto run = NewRun();
    ASSERT_EQ(SignIn(*run, true), CloudStatus::Success);
    // Opening a slot that was never saved succeeds; a modified time of 0 and empty bytes are how
    // it shows that it is new.
    OpenResult fresh = Open(*run, "Manual Save 3");
    ASSERT_EQ(fresh.status, CloudStatus::Success);
    EXPECT_EQ(fresh.metadata.modifiedUnixMs, 0);
    EXPECT_TRUE(Read(*run, fresh.handle).bytes.empty());
    ASSERT_EQ(Commit(*run, fresh.handle, "{\"Money\":5}", 61000), CloudStatus::Success);
    EXPECT_EQ(Read(*run, fresh.handle).status, CloudStatus::InvalidHandle) << "commit closes";

    auto next = NewRun();
    ASSERT_EQ(SignIn(*next, false), CloudStatus::Success);
    OpenResult again = Open(*next, "Manual Save 3");
    EXPECT_EQ(again.metadata.playedTimeMs, 61000);
    EXPECT_EQ(again.metadata.description, "Saved game at now");
    EXPECT_GT(again.metadata.modifiedUnixMs, 0);
    EXPECT_EQ(ReadSlot(*next, "Manual Save 3"), "{\"Money\":5}");

    // The exact list shows that a slot is one data file plus one metadata file and that nothing
    // temporary stays behind. It is sorted because directory iteration has no defined order.
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder / "CloudSaves"))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"account.json", "manual-save-3.dat", "manual-save-3.json"}));
}

TEST_F(CloudSaveServiceTest, FailedWriteIsReportedAndKeepsTheOldCopy) {
    auto run = NewRun();
    ASSERT_EQ(SignIn(*run, true), CloudStatus::Success);
    ASSERT_EQ(Commit(*run, Open(*run, "Auto Save").handle, "old", 1), CloudStatus::Success);
    // The switch is static and so outlives this test. The status is kept in a local and checked
    // after the switch is off again, so a failed check cannot leave writes failing for the tests
    // that follow.
    engine::Files::SetWriteFailureForTesting(true);
    const CloudStatus status = Commit(*run, Open(*run, "Auto Save").handle, "new", 2);
    engine::Files::SetWriteFailureForTesting(false);
    EXPECT_EQ(status, CloudStatus::Failed);
    EXPECT_EQ(ReadSlot(*run, "Auto Save"), "old");
}

// Two openings of one slot both commit; the later commit is made on an outdated copy.
TEST_F(CloudSaveServiceTest, ConflictKeepsTheLongerPlayedTime) {
    // The first commit has 100 ms played. A later one with 50 loses and one with 200 wins; at 100
    // the tie goes to the copy already stored, so the later commit must be strictly longer to
    // replace it.
    struct Case {
        std::int64_t laterPlayedMs;
        const char* kept;
    } cases[] = {{50, "first"}, {200, "later"}, {100, "first"}};
    for (const auto& c : cases) {
        // Each case starts with no stored copy, so both handles open on the same empty slot and
        // the second is outdated as soon as the first commits.
        fs::remove_all(folder);
        auto run = NewRun();
        ASSERT_EQ(SignIn(*run, true), CloudStatus::Success);
        OpenResult a = Open(*run, "Auto Save");
        OpenResult b = Open(*run, "Auto Save");
        ASSERT_EQ(Commit(*run, a.handle, "first", 100), CloudStatus::Success);
        // The commit reports success even when its data loses the conflict, so a caller cannot
        // tell from the status which copy was kept.
        ASSERT_EQ(Commit(*run, b.handle, "later", c.laterPlayedMs), CloudStatus::Success);
        EXPECT_EQ(ReadSlot(*run, "Auto Save"), c.kept) << c.laterPlayedMs;
        EXPECT_FALSE(fs::exists(folder / "CloudSaves" / "auto-save.conflict.dat"));
    }
}

TEST_F(CloudSaveServiceTest, ForcedFailureHitsOnlyItsOperation) {
    // One row per switch, with the status expected from each step. When opening fails, commit and
    // read get a handle that is not valid, hence InvalidHandle rather than Failed in that row.
    struct Case {
        const char* argument;
        CloudStatus signIn, open, commit, read;
    } cases[] = {
        {"--cloud-fail=signin", CloudStatus::Failed, CloudStatus::Success, CloudStatus::Success, CloudStatus::Success},
        {"--cloud-fail=open", CloudStatus::Success, CloudStatus::Failed, CloudStatus::InvalidHandle, CloudStatus::InvalidHandle},
        {"--cloud-fail=commit", CloudStatus::Success, CloudStatus::Success, CloudStatus::Failed, CloudStatus::Success},
        {"--cloud-fail=read,bogus", CloudStatus::Success, CloudStatus::Success, CloudStatus::Success, CloudStatus::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        fs::remove_all(folder);
        // Must exist before NewRun, because the unknown operation name is logged while the
        // arguments are taken in.
        engine::LogCapture log;
        auto run = NewRun({c.argument});
        EXPECT_EQ(SignIn(*run, true), c.signIn);
        if (!run->IsSignedIn()) {
            EXPECT_EQ(run->Client(), nullptr);
            continue;
        }
        // Opened once for the commit and once for the read; a failed opening gives no handle.
        EXPECT_EQ(Open(*run, "Auto Save").status, c.open);
        EXPECT_EQ(Commit(*run, Open(*run, "Auto Save").handle, "x", 1), c.commit);
        // In the commit row nothing was stored, and reading still succeeds, as it does for any new
        // slot.
        EXPECT_EQ(Read(*run, Open(*run, "Auto Save").handle).status, c.read);
        // Failed in the read column singles out the row that names "bogus". That row also shows
        // that an unknown name is logged without cancelling the valid one beside it.
        EXPECT_EQ(log.ContainsError("unknown operation \"bogus\""), c.read == CloudStatus::Failed);
    }
}

TEST_F(CloudSaveServiceTest, UnknownSlotNameIsRefusedLater) {
    auto run = NewRun();
    ASSERT_EQ(SignIn(*run, true), CloudStatus::Success);
    engine::LogCapture log;
    // Even a refusal arrives on the tick: the Open helper fails the test if the callback runs
    // inside the call.
    EXPECT_EQ(Open(*run, "../x").status, CloudStatus::InvalidName);
    EXPECT_TRUE(log.ContainsError("CloudSaves: refused unknown slot name \"../x\""));
}

TEST(CloudSlotNames, OnlyTheGamesSlotNamesMapToFiles) {
    // The stem becomes part of a file name, so the whole text has to match. Numbers run from 1 to
    // 9999 without leading zeros, letter case counts, and a valid beginning does not help: "Manual
    // Save 1/../../x" is refused.
    struct Case {
        const char* name;
        const char* stem;  // nullptr: refused
    } cases[] = {
        {"Auto Save", "auto-save"},
        {"Manual Save 1", "manual-save-1"},
        {"Manual Save 9999", "manual-save-9999"},
        {"../x", nullptr},
        {"Manual Save 0", nullptr},
        {"Manual Save 01", nullptr},
        {"Manual Save 10000", nullptr},
        {"Manual Save -1", nullptr},
        {"Manual Save 1/../../x", nullptr},
        {"Manual Save ", nullptr},
        {"Auto Save.json", nullptr},
        {"auto save", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        auto stem = engine::CloudSlotFileStem(c.name);
        // The optional is compared directly with a string, so a refused name counts as unequal and
        // fails the check instead of throwing.
        if (c.stem) {
            EXPECT_EQ(stem, std::string(c.stem)) << c.name;
        } else {
            EXPECT_FALSE(stem.has_value()) << c.name;
        }
    }
}
