/*
 * Tests reading, atomic writing, setting files aside and clearing leftover temporaries on the real
 * file system. Each test works below a temporary data folder, and the entry count shows whether a
 * write left anything beside its target. Failures come from a test switch, a read-only folder,
 * things that are not regular files, and a file-size limit. The limit applies to a whole process,
 * so that test runs its write in a child.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <chrono>
#include <filesystem>

#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "tests/engine/platform/TempDataDir.h"

namespace fs = std::filesystem;
using engine::Files::ReadAllText;
using engine::Files::WriteAllTextAtomic;

namespace {

int EntryCount(const fs::path& folder) {
    int count = 0;
    for ([[maybe_unused]] auto& entry : fs::directory_iterator(folder)) ++count;
    return count;
}

// The switch is global, so the destructor turns it off at the end of the scope and later writes
// work again.
struct WriteFailure {
    WriteFailure() { engine::Files::SetWriteFailureForTesting(true); }
    ~WriteFailure() { engine::Files::SetWriteFailureForTesting(false); }
};

}  // namespace

class FilesTest : public TempDataDir {
protected:
    void SetUp() override {
        TempDataDir::SetUp();
        folder = dir / "SaveFiles";
        fs::create_directory(folder);
        file = folder / "Auto Save.json";
    }
    fs::path folder;
    fs::path file;
};

TEST_F(FilesTest, AtomicWriteReplacesTheFileAndLeavesNothingElse) {
    ASSERT_TRUE(WriteAllTextAtomic(file, "old"));
    ASSERT_TRUE(WriteAllTextAtomic(file, "new"));
    EXPECT_EQ(ReadAllText(file), "new");
    // A single entry means the temporary used for the write is gone as well.
    EXPECT_EQ(EntryCount(folder), 1);
}

TEST_F(FilesTest, FailedWriteLeavesTheOldFileIntact) {
    ASSERT_TRUE(WriteAllTextAtomic(file, "old"));
    std::string error;
    {
        WriteFailure fullDisk;
        EXPECT_FALSE(WriteAllTextAtomic(file, "new", &error));
    }
    EXPECT_EQ(error, "No space left on device");
    EXPECT_EQ(ReadAllText(file), "old");
    EXPECT_EQ(EntryCount(folder), 1);
}

TEST_F(FilesTest, WriteIntoReadOnlyFolderFailsAndLeavesTheOldFile) {
    // Root may write whatever the permission bits say, so the write would not fail.
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    ASSERT_TRUE(WriteAllTextAtomic(file, "old"));
    // Mode 0500 allows listing and entering the folder but not adding or renaming entries in it.
    ASSERT_EQ(::chmod(folder.c_str(), 0500), 0);
    std::string error;
    // An EXPECT rather than an ASSERT, so a failure here does not skip restoring the permissions,
    // without which the folder's contents could not be deleted.
    EXPECT_FALSE(WriteAllTextAtomic(file, "new", &error));
    ::chmod(folder.c_str(), 0700);
    EXPECT_EQ(error, "Permission denied");
    EXPECT_EQ(ReadAllText(file), "old");
    EXPECT_EQ(EntryCount(folder), 1);
}

TEST_F(FilesTest, MissingFileHasNoTextAndNoCreationTime) {
    std::string error;
    // A missing file gives nullopt, which a caller can tell apart from the empty text of an empty
    // file.
    EXPECT_EQ(ReadAllText(folder / "none.json", &error), std::nullopt);
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_EQ(engine::Files::CreationTime(folder / "none.json"), std::nullopt);
}

TEST_F(FilesTest, CreationTimeOfANewFileIsNow) {
    ASSERT_TRUE(WriteAllTextAtomic(file, "{}"));
    auto created = engine::Files::CreationTime(file);
    ASSERT_TRUE(created.has_value());
    auto age = std::chrono::system_clock::now() - *created;
    // The absolute value allows a file time slightly ahead of the clock as well as behind it.
    EXPECT_LT(std::chrono::abs(age), std::chrono::minutes(1));
}

// What stands in a file's place may be no file at all; reading it must not wait for ever.
TEST_F(FilesTest, OnlyRegularFilesAreRead) {
    const fs::path fifo = folder / "Saves-all.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a fifo for reading normally waits for a writer, and /dev/zero never comes to an end,
    // so either could hang a plain read.
    for (const fs::path& notAFile : {fifo, folder, fs::path("/dev/zero")}) {
        std::string error;
        EXPECT_EQ(ReadAllText(notAFile, &error), std::nullopt) << notAFile;
        EXPECT_EQ(error, "not a regular file") << notAFile;
    }
}

TEST_F(FilesTest, FilesSetAsideNeverReplaceEarlierOnes) {
    const fs::path aside = folder / "settings.json.bad";
    for (const char* text : {"first", "second", "third"}) {
        ASSERT_TRUE(WriteAllTextAtomic(file, text));
        // The first file gets the plain name. Later ones get a number before the last extension,
        // starting at 2, so no earlier file is overwritten.
        ASSERT_TRUE(engine::Files::MoveAside(file, aside));
    }
    EXPECT_EQ(ReadAllText(aside), "first");
    EXPECT_EQ(ReadAllText(folder / "settings.json-2.bad"), "second");
    EXPECT_EQ(ReadAllText(folder / "settings.json-3.bad"), "third");
    EXPECT_FALSE(fs::exists(file));
}

namespace {

// The id of a process that has ended.
pid_t EndedProcess() {
    // The child leaves by _exit, which skips the exit handlers inherited from the test program.
    // The parent must wait for it, because an ended child keeps its process id in use until then.
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

fs::path TemporaryOf(const fs::path& target, pid_t writer, int count) {
    fs::path temporary = target;
    // Appends to the file name without a separator: for "Auto Save.json", writer 123 and count 0
    // it gives "Auto Save.json.tmp123-0".
    temporary += ".tmp" + std::to_string(writer) + "-" + std::to_string(count);
    return temporary;
}

}  // namespace

// A write killed half-way leaves a full-size temporary; a write still running in another process
// (here the one that started the tests) owns its temporary, and nobody else touches it.
TEST_F(FilesTest, StaleTemporariesAreRemovedAndRunningWritesKeepTheirs) {
    ASSERT_TRUE(WriteAllTextAtomic(file, "saved"));
    const fs::path stale = TemporaryOf(file, EndedProcess(), 0);
    const fs::path running = TemporaryOf(file, ::getppid(), 3);
    // Has ".tmp" in its name but no writer id after it, so it must not be taken for a temporary.
    const fs::path lookalike = folder / "notes.tmp-3";
    for (const fs::path& p : {stale, running, lookalike}) ASSERT_TRUE(WriteAllTextAtomic(p, "half a save"));

    EXPECT_EQ(engine::Files::RemoveStaleTemporaries(folder), std::vector<fs::path>{stale});
    // A new write to the same target must also leave the other process's temporary alone.
    ASSERT_TRUE(WriteAllTextAtomic(file, "saved again"));

    EXPECT_FALSE(fs::exists(stale));
    EXPECT_EQ(ReadAllText(running), "half a save");
    EXPECT_EQ(ReadAllText(lookalike), "half a save");
    EXPECT_EQ(ReadAllText(file), "saved again");
}

TEST_F(FilesTest, TheDataFolderIsClearedOfStaleTemporariesWhenConfigured) {
    const fs::path stale = TemporaryOf(dir / "sectors-visited.json", EndedProcess(), 1);
    ASSERT_TRUE(WriteAllTextAtomic(stale, "{\"totalTime\":"));
    // Nothing calls RemoveStaleTemporaries here: configuring the folder has to do it.
    engine::Paths::Configure(dir);
    EXPECT_FALSE(fs::exists(stale));
}

// Under a file-size limit the kernel kills a writer by SIGXFSZ unless the signal is ignored; then
// the write fails like any other and the old file stays.
void WriteBeyondTheLimit(const fs::path& folder, const fs::path& file) {
    // Must come before the write, or the signal would end the process before an error could be
    // returned.
    engine::Files::IgnoreFileSizeSignal();
    rlimit limit{};
    // The hard limit is lowered too, and a process without privileges cannot raise it again.
    limit.rlim_cur = limit.rlim_max = 1024;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    const bool written = WriteAllTextAtomic(file, std::string(4096, 'x'), &error);
    const bool intact = ReadAllText(file) == "old" && EntryCount(folder) == 1;
    // The death test matches its pattern against stderr, so the error text has to be printed
    // there.
    std::fprintf(stderr, "%s\n", error.c_str());
    ::_exit(!written && intact ? 0 : 1);
}

TEST_F(FilesTest, AWriteBeyondTheFileSizeLimitFailsInsteadOfKillingTheGame) {
    ASSERT_TRUE(WriteAllTextAtomic(file, "old"));
    EXPECT_EXIT(WriteBeyondTheLimit(folder, file), ::testing::ExitedWithCode(0), "File too large");
}
