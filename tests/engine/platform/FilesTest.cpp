#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "engine/platform/Files.h"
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
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    ASSERT_TRUE(WriteAllTextAtomic(file, "old"));
    ASSERT_EQ(::chmod(folder.c_str(), 0500), 0);
    std::string error;
    EXPECT_FALSE(WriteAllTextAtomic(file, "new", &error));
    ::chmod(folder.c_str(), 0700);
    EXPECT_EQ(error, "Permission denied");
    EXPECT_EQ(ReadAllText(file), "old");
    EXPECT_EQ(EntryCount(folder), 1);
}

TEST_F(FilesTest, MissingFileHasNoTextAndNoCreationTime) {
    std::string error;
    EXPECT_EQ(ReadAllText(folder / "none.json", &error), std::nullopt);
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_EQ(engine::Files::CreationTime(folder / "none.json"), std::nullopt);
}

TEST_F(FilesTest, CreationTimeOfANewFileIsNow) {
    ASSERT_TRUE(WriteAllTextAtomic(file, "{}"));
    auto created = engine::Files::CreationTime(file);
    ASSERT_TRUE(created.has_value());
    auto age = std::chrono::system_clock::now() - *created;
    EXPECT_LT(std::chrono::abs(age), std::chrono::minutes(1));
}
