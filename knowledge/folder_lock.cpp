#include "knowledge/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "knowledge/knowledge_files.h"
#include "text/safe_file.h"

namespace tobrin {

namespace {

std::string Describe(const std::string& directory) {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(directory, error);
    return "\"" + (error ? directory : absolute.lexically_normal().string()) + "\"";
}

// The holder writes its process number into the lock file, so that the refusal can name it.
std::string HolderOf(int fd) {
    char buffer[32] = {};
    const ssize_t got = pread(fd, buffer, sizeof buffer - 1, 0);
    if (got <= 0) return {};
    std::string text(buffer, static_cast<std::size_t>(got));
    const auto end = text.find_first_not_of("0123456789");
    return text.substr(0, end);
}

}  // namespace

FolderLockAttempt FolderLock::TryAcquire(const std::string& directory) {
    FolderLockAttempt attempt;
    const std::string path = (std::filesystem::path(directory.empty() ? "." : directory) / kFileName).string();
    // The lock file is opened, never followed through a link, and never truncated on open:
    // the holder's process number stays readable for the second program.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        attempt.reason = "nie można zablokować katalogu " + Describe(directory) + " (plik " + kFileName +
                         "): " + std::strerror(errno) + "; rozmowa nie zostanie w nim zapisana";
        return attempt;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        attempt.reason = "nie można zablokować katalogu " + Describe(directory) + ": " + kFileName +
                         " nie jest zwykłym plikiem; rozmowa nie zostanie w nim zapisana";
        return attempt;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int lockErrno = errno;
        const std::string holder = HolderOf(fd);
        close(fd);
        if (lockErrno == EWOULDBLOCK) {
            attempt.refusal = FolderRefusal::HeldByAnother;
            attempt.reason = "katalog " + Describe(directory) + " jest używany przez inny program Tobrin" +
                             (holder.empty() ? std::string() : " (proces " + holder + ")") +
                             "; ta rozmowa nie zostanie w nim zapisana";
        } else {
            attempt.reason = "nie można zablokować katalogu " + Describe(directory) + ": " + std::strerror(lockErrno) +
                             "; rozmowa nie zostanie w nim zapisana";
        }
        return attempt;
    }
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0) {
        // Only a help for the refusal message: a failed write changes nothing about the lock.
        [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
    }
    // Only the holder may clear what a killed save left: nobody else saves here now.
    RemoveLeftoverTemporaries(directory.empty() ? "." : directory, {kDictFile, kGenerateFile, kConversationLog});
    attempt.lock.emplace(FolderLock(fd));
    return attempt;
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) close(fd_);  // closing the only descriptor releases the lock
}

}  // namespace tobrin
