#include "text/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace tobrin {

namespace {

constexpr std::string_view kTemporaryInfix = ".tmp.";
constexpr std::size_t kSuffixLength = 10;
constexpr int kNameAttempts = 100;
constexpr int kLinkHops = 40;  // as the kernel's own limit on links in a path

std::string Failure(const std::string& step, int error) {
    return step + ": " + std::strerror(error);
}

bool IsSuffixChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string TemporaryName(std::string_view base, const std::string& suffix) {
    return "." + std::string(base) + std::string(kTemporaryInfix) + suffix;
}

// Follows path while it is a link; returns the final path (which may not exist yet) or "" with
// errno set.
std::string ResolveLinks(std::string path) {
    for (int hop = 0; hop < kLinkHops; ++hop) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0) return errno == ENOENT ? path : std::string();
        if (!S_ISLNK(status.st_mode)) return path;
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) {
            errno = error.value();
            return {};
        }
        path = target.is_absolute() ? target.string() : (std::filesystem::path(path).parent_path() / target).string();
    }
    errno = ELOOP;
    return {};
}

std::string DirectoryOf(const std::string& path) {
    const std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? "." : parent;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (put == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

}  // namespace

std::string RandomTemporarySuffix() {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
    std::string suffix;
    for (std::size_t i = 0; i < kSuffixLength; ++i) suffix += kChars[pick(device)];
    return suffix;
}

bool IsTemporaryNameOf(std::string_view fileName, std::string_view base) {
    const std::string prefix = "." + std::string(base) + std::string(kTemporaryInfix);
    if (fileName.size() != prefix.size() + kSuffixLength || fileName.substr(0, prefix.size()) != prefix) return false;
    for (char c : fileName.substr(prefix.size()))
        if (!IsSuffixChar(c)) return false;
    return true;
}

std::string ReplaceFileContents(const std::string& path, std::string_view bytes,
                                const TemporarySuffixSource& suffixes) {
    const std::string target = ResolveLinks(path);
    if (target.empty()) return Failure("odczytanie dowiązania", errno);
    const std::string directory = DirectoryOf(target);
    const std::string base = std::filesystem::path(target).filename().string();

    struct stat old {};
    const bool existed = stat(target.c_str(), &old) == 0;
    // Only a plain file is replaced: renaming over a device or a FIFO that a link points to
    // (a log linked to /dev/null) would put a file in its place.
    if (existed && S_ISDIR(old.st_mode)) return Failure("zastąpienie pliku", EISDIR);
    if (existed && !S_ISREG(old.st_mode)) return "zastąpienie pliku: to nie jest zwykły plik";

    // An existing file's content may be private: the temporary file is private until it has
    // the old file's permissions. A new file gets what the umask allows, as any new file.
    int fd = -1;
    std::string temporary;
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
        temporary = (std::filesystem::path(directory) / TemporaryName(base, suffixes())).string();
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, existed ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) return Failure("utworzenie pliku tymczasowego", errno);
    }
    if (fd < 0) return Failure("utworzenie pliku tymczasowego", EEXIST);

    auto abandon = [&](const std::string& step) {
        const int error = errno;
        if (fd >= 0) close(fd);
        unlink(temporary.c_str());
        return Failure(step, error);
    };
    if (existed) {
        // The owner can only be kept by a program that may give files away; others keep their own.
        if ((old.st_uid != geteuid() || old.st_gid != getegid()) && fchown(fd, old.st_uid, old.st_gid) != 0) {
            // not allowed to give the file away: it stays ours
        }
        if (fchmod(fd, old.st_mode & 07777) != 0) return abandon("nadanie uprawnień");
    }
    if (!WriteAll(fd, bytes)) return abandon("zapis");
    if (fsync(fd) != 0) return abandon("zapis na dysk");
    const int closing = close(fd);
    fd = -1;
    if (closing != 0) return abandon("zamknięcie pliku");
    if (rename(temporary.c_str(), target.c_str()) != 0) return abandon("zastąpienie pliku");

    // The rename is done; syncing the folder makes it last through a power cut. A folder
    // that cannot be synced (some file systems refuse) leaves the new file in place all the same.
    const int folder = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return {};
}

std::vector<std::string> RemoveLeftoverTemporaries(const std::string& directory,
                                                   const std::vector<std::string>& bases) {
    std::vector<std::string> removed;
    auto sweep = [&removed](const std::string& folder, const std::string& base) {
        DIR* entries = opendir(folder.c_str());
        if (!entries) return;
        while (const dirent* entry = readdir(entries)) {
            if (!IsTemporaryNameOf(entry->d_name, base)) continue;
            const std::string path = (std::filesystem::path(folder) / entry->d_name).string();
            struct stat status {};
            if (lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && unlink(path.c_str()) == 0)
                removed.push_back(path);
        }
        closedir(entries);
    };
    for (const std::string& base : bases) {
        const std::string own = (std::filesystem::path(directory) / base).string();
        sweep(directory, base);
        const std::string target = ResolveLinks(own);
        if (!target.empty() && target != own)
            sweep(DirectoryOf(target), std::filesystem::path(target).filename().string());
    }
    return removed;
}

}  // namespace tobrin
