#pragma once
// Runs part of a test as a user whom file permissions bind, so that a test of a refusal (an
// unreadable file, a read-only folder) tests it also when the suite runs as the superuser, as CI
// does. The part runs in a child process; as the superuser the child first hands the given paths
// (recursively) to the unprivileged user "nobody" and takes on that user's identity. The part's
// expectations count in the child: the test fails unless the child ran the whole part with no failure.
//
//   RunUnprivileged({folder.Path()}, [&] {
//     fs::permissions(folder / "secret.txt", fs::perms::none);
//     EXPECT_FALSE(ReadsFile(folder / "secret.txt"));
//   });
//
// Paths the part reads or writes must lie below the handed-over ones, and their parents must be
// passable to everyone (the temporary folder is).

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <initializer_list>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace unprivileged_detail {

// Exit codes of the child, besides 0 for a part that ran without failure.
constexpr int kPartFailed = 1;
constexpr int kCannotDrop = 2;
constexpr int kPartThrew = 3;

inline bool HandOver(const std::filesystem::path& path, uid_t uid, gid_t gid)
{
  if (::lchown(path.c_str(), uid, gid) != 0)
    return false;
  std::error_code error;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, error)))
    return true;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path, error))
    if (::lchown(entry.path().c_str(), uid, gid) != 0)
      return false;
  return !error;
}

// The superuser becomes "nobody" (or 65534 where it is not named); anyone else stays as is.
inline bool DropPrivileges(std::initializer_list<std::filesystem::path> handOver)
{
  if (::geteuid() != 0)
    return true;
  const passwd* nobody = ::getpwnam("nobody");
  const uid_t uid = nobody ? nobody->pw_uid : 65534;
  const gid_t gid = nobody ? nobody->pw_gid : 65534;
  for (const std::filesystem::path& path : handOver)
    if (!HandOver(path, uid, gid)) {
      std::perror("cannot hand a path to the unprivileged user");
      return false;
    }
  if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0) {
    std::perror("cannot become the unprivileged user");
    return false;
  }
  return ::geteuid() != 0 && ::setresuid(0, 0, 0) != 0;
}

}  // namespace unprivileged_detail

inline void RunUnprivileged(std::initializer_list<std::filesystem::path> handOver, const std::function<void()>& part)
{
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_NE(child, -1) << "fork failed";
  if (child == 0) {
    using namespace unprivileged_detail;
    if (!DropPrivileges(handOver))
      ::_exit(kCannotDrop);
    // An exception must end the child here: left to the test framework, the child would go on to run
    // the remaining tests of the program beside its parent.
    try {
      part();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "the unprivileged part threw: %s\n", error.what());
      std::fflush(nullptr);
      ::_exit(kPartThrew);
    } catch (...) {
      std::fprintf(stderr, "the unprivileged part threw\n");
      std::fflush(nullptr);
      ::_exit(kPartThrew);
    }
    std::fflush(nullptr);
    // _exit: the child must not run the parent's fixtures' destructors or end the test program.
    ::_exit(::testing::Test::HasFailure() ? kPartFailed : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged part ended by signal " << WTERMSIG(status);
  switch (WEXITSTATUS(status)) {
  case 0:
    break;
  case unprivileged_detail::kCannotDrop:
    ADD_FAILURE() << "the child could not drop its privileges";
    break;
  case unprivileged_detail::kPartThrew:
    ADD_FAILURE() << "the unprivileged part threw an exception (printed above)";
    break;
  default:
    ADD_FAILURE() << "the unprivileged part failed (its failures are printed above)";
    break;
  }
}
