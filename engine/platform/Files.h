#pragma once
// File operations the game needs, reporting failures as readable messages instead of throwing.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Files {

// Whole-file read; nullopt (and *error set) when missing or unreadable. Only a regular file is
// read: a FIFO or a device in a file's place would block or never end.
std::optional<std::string> ReadAllText(const std::filesystem::path& p, std::string* error = nullptr);
// Atomic replace: temporary file in the same folder, write, flush, fsync, rename over the target.
// On any failure the previous file is left intact, the temporary removed, false returned and
// *error set to a readable message ("No space left on device", ...).
bool WriteAllTextAtomic(const std::filesystem::path& p, std::string_view text, std::string* error = nullptr);
bool Exists(const std::filesystem::path& p);
bool IsRegularFile(const std::filesystem::path& p);
// False (and *error set) if it was not there.
bool Delete(const std::filesystem::path& p, std::string* error = nullptr);
// A rename: replaces an existing target; both must be on the same file system.
bool Move(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error = nullptr);
// Moves a file out of the way to `preferred`, or, where that name is taken, to the first free one
// of "name-2.ext", "name-3.ext", ...; never over another file. The name used, or nullopt (and
// *error set).
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& from,
                                               const std::filesystem::path& preferred, std::string* error = nullptr);
// Removes, in one folder, the temporary files that WriteAllTextAtomic leaves when its process is
// killed half-way; a temporary of a process that still runs is left alone. Returns those removed.
std::vector<std::filesystem::path> RemoveStaleTemporaries(const std::filesystem::path& folder);
// A write beyond the file-size limit then fails like any other instead of killing the process.
void IgnoreFileSizeSignal();
// True when the folder exists afterwards, whether or not it had to be made.
bool CreateDirectories(const std::filesystem::path& p, std::string* error = nullptr);
// Creation time (statx birth time) where the file system keeps one, else the last-write time;
// nullopt when the file is missing.
std::optional<std::chrono::system_clock::time_point> CreationTime(const std::filesystem::path& p);
// Test hook: while set, WriteAllTextAtomic fails after writing the temporary file (as a full disk
// would), so tests can show that the old file survives.
void SetWriteFailureForTesting(bool fail);

}  // namespace engine::Files
