#pragma once

// One writer per knowledge folder: an advisory lock on a file in the folder, held for the
// whole run. A second program that finds the folder locked runs without saving there, so
// two programs never write the same files.

#include <optional>
#include <string>

namespace tobrin {

struct FolderLockAttempt;

class FolderLock {
public:
    /// The lock file's name inside the folder; it is never removed (removing it would let a
    /// third program lock a fresh file while the first still holds the old one).
    static constexpr const char* kFileName = "tobrin.lock";

    /// Tries to lock directory without waiting. On success the lock is held until the
    /// FolderLock is destroyed (or the process ends, however it ends), and the temporary
    /// files that killed saves left in the folder are removed.
    static FolderLockAttempt TryAcquire(const std::string& directory);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

enum class FolderRefusal {
    HeldByAnother,  // another program holds the folder
    Unavailable,    // the lock file cannot be opened or locked (read-only folder, ...)
};

struct FolderLockAttempt {
    std::optional<FolderLock> lock;  // set when the folder is ours
    FolderRefusal refusal = FolderRefusal::Unavailable;
    std::string reason;  // when refused: one line naming the folder, in code page 1250
};

}  // namespace tobrin
