#include "engine/platform/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <atomic>
#include <charconv>
#include <cstdint>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine::Files {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

constexpr int kTemporaryNameAttempts = 100;
constexpr int kAsideNameAttempts = 1000;
// A temporary is the target's name followed by ".tmp", the writer's process id, "-" and a count.
constexpr std::string_view kTemporaryMark = ".tmp";
constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask
constexpr size_t kReadChunk = 64 * 1024;

std::atomic<bool> failWritesForTesting{false};

bool Fail(std::string* error, std::string_view message) {
    if (error != nullptr) *error = std::string(message);
    return false;
}

bool FailErrno(std::string* error, int code) { return Fail(error, std::strerror(code)); }

bool Fail(std::string* error, const std::error_code& ec) { return Fail(error, ec.message()); }

// Closes on every path out, so a failed write never leaks the descriptor.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Returns errno of a failed close (a late write error on some file systems), else 0.
    int Close() {
        int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

int WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

// The temporary shares the target's folder so the final rename stays on one file system.
FileDescriptor CreateTemporaryBeside(const fs::path& target, fs::path& temporary, int& code) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporary = target;
        temporary += std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (fd >= 0) return FileDescriptor(fd);
        if (errno != EEXIST) break;
    }
    code = errno;
    return FileDescriptor(-1);
}

// Makes the rename itself durable; the replace has already happened, so failure here is not reported.
void SyncFolder(const fs::path& folder) {
    FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Valid()) ::fsync(dir.Get());
}

int WriteAndSync(FileDescriptor& fd, std::string_view text) {
    if (int code = WriteAll(fd.Get(), text)) return code;
    if (failWritesForTesting) return ENOSPC;
    if (::fsync(fd.Get()) != 0) return errno;
    return fd.Close();
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The writer's process id, when the name is one of our temporaries.
std::optional<pid_t> TemporaryWriter(const std::string& name) {
    std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) return std::nullopt;
    std::string_view rest = std::string_view(name).substr(mark + kTemporaryMark.size());
    std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || !AllDigits(rest.substr(0, dash)) || !AllDigits(rest.substr(dash + 1)))
        return std::nullopt;
    pid_t pid = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + dash, pid);
    if (ec != std::errc() || pid <= 0) return std::nullopt;
    return pid;
}

// Our own process writes one file at a time, so none of its temporaries is in flight here.
bool WriterStillRuns(pid_t pid) {
    if (pid == ::getpid()) return false;
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

fs::path AsideName(const fs::path& preferred, int attempt) {
    if (attempt == 1) return preferred;
    return preferred.parent_path() /
           (preferred.stem().string() + "-" + std::to_string(attempt) + preferred.extension().string());
}

// A rename that fails with EEXIST rather than replace the target.
int RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the flag: one thread moves files aside, so a look first is enough.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

Clock::time_point ToTimePoint(std::int64_t seconds, std::uint32_t nanoseconds) {
    auto sinceEpoch = std::chrono::seconds(seconds) + std::chrono::nanoseconds(nanoseconds);
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(sinceEpoch));
}

}  // namespace

std::optional<std::string> ReadAllText(const fs::path& p, std::string* error) {
    // Without O_NONBLOCK the open itself waits for a FIFO's writer.
    FileDescriptor fd(::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.Valid()) {
        FailErrno(error, errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        FailErrno(error, errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        Fail(error, "not a regular file");
        return std::nullopt;
    }
    std::string text;
    char buffer[kReadChunk];
    for (;;) {
        ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count == 0) return text;
        if (count < 0) {
            if (errno == EINTR) continue;
            FailErrno(error, errno);
            return std::nullopt;
        }
        text.append(buffer, static_cast<size_t>(count));
    }
}

bool WriteAllTextAtomic(const fs::path& p, std::string_view text, std::string* error) {
    fs::path temporary;
    int code = 0;
    FileDescriptor fd = CreateTemporaryBeside(p, temporary, code);
    if (!fd.Valid()) return FailErrno(error, code);
    code = WriteAndSync(fd, text);
    if (code == 0 && ::rename(temporary.c_str(), p.c_str()) != 0) code = errno;
    if (code != 0) {
        ::unlink(temporary.c_str());
        return FailErrno(error, code);
    }
    SyncFolder(p.parent_path());
    return true;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

bool IsRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool Delete(const fs::path& p, std::string* error) {
    std::error_code ec;
    if (fs::remove(p, ec)) return true;
    if (ec) return Fail(error, ec);
    return FailErrno(error, ENOENT);
}

bool Move(const fs::path& from, const fs::path& to, std::string* error) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return ec ? Fail(error, ec) : true;
}

std::optional<fs::path> MoveAside(const fs::path& from, const fs::path& preferred, std::string* error) {
    for (int attempt = 1; attempt <= kAsideNameAttempts; ++attempt) {
        fs::path target = AsideName(preferred, attempt);
        int code = RenameWithoutReplacing(from, target);
        if (code == 0) return target;
        if (code != EEXIST) {
            FailErrno(error, code);
            return std::nullopt;
        }
    }
    FailErrno(error, EEXIST);
    return std::nullopt;
}

std::vector<fs::path> RemoveStaleTemporaries(const fs::path& folder) {
    std::vector<fs::path> removed;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        auto writer = TemporaryWriter(entry.path().filename().string());
        if (!writer || WriterStillRuns(*writer) || !entry.is_regular_file(ec)) continue;
        if (fs::remove(entry.path(), ec)) removed.push_back(entry.path());
    }
    return removed;
}

void IgnoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

bool CreateDirectories(const fs::path& p, std::string* error) {
    std::error_code ec;
    fs::create_directories(p, ec);
    if (ec) return Fail(error, ec);
    if (!fs::is_directory(p, ec)) return FailErrno(error, ENOTDIR);
    return true;
}

// glibc answers statx from plain stat on kernels without it; the mask then lacks the birth time.
std::optional<Clock::time_point> CreationTime(const fs::path& p) {
    struct statx info {};
    if (::statx(AT_FDCWD, p.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0) return std::nullopt;
    if (info.stx_mask & STATX_BTIME) return ToTimePoint(info.stx_btime.tv_sec, info.stx_btime.tv_nsec);
    return ToTimePoint(info.stx_mtime.tv_sec, info.stx_mtime.tv_nsec);
}

void SetWriteFailureForTesting(bool fail) { failWritesForTesting = fail; }

}  // namespace engine::Files
