#pragma once
// File operations the game needs, reporting failures as readable messages instead of throwing.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::Files {

// Whole-file read; nullopt (and *error set) when missing or unreadable.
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
// True when the folder exists afterwards, whether or not it had to be made.
bool CreateDirectories(const std::filesystem::path& p, std::string* error = nullptr);
// Creation time (statx birth time) where the file system keeps one, else the last-write time;
// nullopt when the file is missing.
std::optional<std::chrono::system_clock::time_point> CreationTime(const std::filesystem::path& p);
// Test hook: while set, WriteAllTextAtomic fails after writing the temporary file (as a full disk
// would), so tests can show that the old file survives.
void SetWriteFailureForTesting(bool fail);

}  // namespace engine::Files
