/*
 * Checks that a folder has one lock holder at a time, within a process and across processes, and
 * how a refusal is reported. Each test takes a temporary folder and calls TryAcquire: on success
 * the result carries a lock, otherwise a refusal kind and a reason text. The folder stays held as
 * long as the lock object lives, so the tests free it by resetting the optional or killing the
 * holding process.
 */
#include "knowledge/folder_lock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace tobrin {
namespace {

using ::testing::HasSubstr;

TEST(FolderLock, SecondLockInTheFolderIsRefusedUntilTheFirstEnds) {
    test::TempDir dir;
    std::filesystem::create_directory(dir.Path() / "other");
    auto first = FolderLock::TryAcquire(dir.Path().string());
    ASSERT_TRUE(first.lock) << first.reason;

    // A second open of the lock file is a second program as far as the lock goes.
    const auto second = FolderLock::TryAcquire(dir.Path().string());
    EXPECT_FALSE(second.lock);
    EXPECT_EQ(second.refusal, FolderRefusal::HeldByAnother);
    EXPECT_THAT(second.reason, HasSubstr(dir.Path().string()));
    // Both attempts run in this process, so the holder named in the reason is our own pid.
    EXPECT_THAT(second.reason, HasSubstr("proces " + std::to_string(getpid())));

    // Another folder is not concerned.
    EXPECT_TRUE(FolderLock::TryAcquire((dir.Path() / "other").string()).lock);

    // A moved lock still holds; destroying it frees the folder.
    std::optional<FolderLock> moved = std::move(first.lock);
    // Moving from an optional leaves it engaged, so this destroys a moved-from FolderLock, which
    // must not free the folder that moved now holds.
    first.lock.reset();
    EXPECT_FALSE(FolderLock::TryAcquire(dir.Path().string()).lock);
    moved.reset();
    EXPECT_TRUE(FolderLock::TryAcquire(dir.Path().string()).lock);
}

// A child process holds the folder; the parent is refused, and after the child is killed the
// folder is free again without anybody cleaning up.
TEST(FolderLock, AnotherProcessHoldsTheFolderUntilItIsKilled) {
    test::TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        auto held = FolderLock::TryAcquire(dir.Path().string());
        const char answer = held.lock ? 'y' : 'n';
        [[maybe_unused]] const ssize_t put = write(ready[1], &answer, 1);
        pause();  // ended by the parent's SIGKILL
        _exit(0);
    }
    // With the parent's write end closed, a child that dies early gives read an end of file, so
    // the test fails instead of hanging.
    close(ready[1]);
    char answer = 0;
    // Waits for the child's byte, sent after its attempt; without it the parent could take the
    // lock first.
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    EXPECT_EQ(answer, 'y');

    const auto refused = FolderLock::TryAcquire(dir.Path().string());
    EXPECT_FALSE(refused.lock);
    EXPECT_EQ(refused.refusal, FolderRefusal::HeldByAnother);
    EXPECT_THAT(refused.reason, HasSubstr("proces " + std::to_string(child)));

    kill(child, SIGKILL);
    int status = 0;
    // kill only sends the signal; waiting makes sure the child has ended, and its lock with it,
    // before the next attempt.
    waitpid(child, &status, 0);
    EXPECT_TRUE(FolderLock::TryAcquire(dir.Path().string()).lock);
}

TEST(FolderLock, LockFileThatIsNotAPlainFileIsRefusedAndLeftAlone) {
    struct Case {
        const char* what;
        void (*plant)(const std::filesystem::path& dir);
    };
    const Case cases[] = {
        {"symlink",
         [](const std::filesystem::path& d) {
             std::ofstream(d / "target") << "keep";
             // The link leads to a file with known content, so a write or truncation through it
             // would show below.
             std::filesystem::create_symlink(d / "target", d / FolderLock::kFileName);
         }},
        {"directory",
         [](const std::filesystem::path& d) { std::filesystem::create_directory(d / FolderLock::kFileName); }},
        {"fifo", [](const std::filesystem::path& d) { mkfifo((d / FolderLock::kFileName).c_str(), 0600); }},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        c.plant(dir.Path());
        const auto attempt = FolderLock::TryAcquire(dir.Path().string());
        EXPECT_FALSE(attempt.lock) << c.what;
        EXPECT_EQ(attempt.refusal, FolderRefusal::Unavailable) << c.what;
        EXPECT_THAT(attempt.reason, HasSubstr(FolderLock::kFileName)) << c.what;
        // Only the symlink case creates a target.
        if (dir.Exists("target")) {
            EXPECT_EQ(dir.Read("target"), "keep");
        }
    }
}

TEST(FolderLock, OnlyTheHolderRemovesWhatAKilledSaveLeft) {
    test::TempDir dir;
    auto held = FolderLock::TryAcquire(dir.Path().string());
    ASSERT_TRUE(held.lock);
    // Planted after the lock was taken, so that taking it cannot have removed them.
    dir.Write(".dict.ai.tmp.aaaaaaaaaa", "half");
    dir.Write(".generate.ai.tmp.bbbbbbbbbb", "half");
    // The second program must not touch a save the holder may be making.
    EXPECT_FALSE(FolderLock::TryAcquire(dir.Path().string()).lock);
    EXPECT_TRUE(dir.Exists(".dict.ai.tmp.aaaaaaaaaa"));

    std::optional<FolderLock> released = std::move(held.lock);
    released.reset();
    // The folder passes to a new holder here, and by then both leftovers must be gone.
    EXPECT_TRUE(FolderLock::TryAcquire(dir.Path().string()).lock);
    EXPECT_FALSE(dir.Exists(".dict.ai.tmp.aaaaaaaaaa"));
    EXPECT_FALSE(dir.Exists(".generate.ai.tmp.bbbbbbbbbb"));
}

TEST(FolderLock, MissingFolderIsRefusedWithItsName) {
    test::TempDir dir;
    const auto attempt = FolderLock::TryAcquire((dir.Path() / "nie ma").string());
    EXPECT_FALSE(attempt.lock);
    // A missing folder counts as Unavailable, distinct from one held by another program.
    EXPECT_EQ(attempt.refusal, FolderRefusal::Unavailable);
    EXPECT_THAT(attempt.reason, HasSubstr("nie ma"));
}

}  // namespace
}  // namespace tobrin
