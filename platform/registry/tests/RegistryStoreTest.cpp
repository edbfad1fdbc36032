/*
 * Tests RegistryStore on real files, with real processes and locks, because its promises concern
 * what other processes see. Forked children write at the same time or are killed in the middle of
 * a write, and a second open lock file plays another holder. Other tests cover a change that
 * throws, file permissions, symbolic links and the choice of the default path. A forked child
 * cannot report a test failure to its parent, so it leaves through _exit with a status the parent
 * checks.
 */
#include "registry/RegistryStore.h"

#include "registry/CRegKey.h"
#include "registry/RegError.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(RegistryStoreTest, ConcurrentWritersInSeveralProcessesLoseNothing)
{
  const TempFolder folder("quenda-regstore");
  const fs::path file = folder / "registry.reg";
  constexpr int kProcesses = 6;
  constexpr int kWrites = 25;

  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    // The child must not run past its block: it would destroy its own copy of folder and go on
    // with the test runner as a second process.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int failures = 0;
      for (int i = 0; i < kWrites; ++i) {
        CRegKey key(file);
        // Everyone also writes into one shared key, so each write races with the others.
        failures += key.Create(HKEY_CURRENT_USER, "Software\\Shared") != ERROR_SUCCESS;
        // The process and the round make the name unique, from "p0-0" to "p5-24", so no write
        // covers another and a lost one shows in the count.
        failures += key.SetDWORDValue("p" + std::to_string(p) + "-" + std::to_string(i), static_cast<DWORD>(i)) !=
                    ERROR_SUCCESS;
        CRegKey own(file);
        failures += own.Create(HKEY_CURRENT_USER, "Software\\P" + std::to_string(p) + "\\K" + std::to_string(i)) !=
                    ERROR_SUCCESS;
      }
      ::_exit(failures == 0 ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The exit status means something only after a normal exit, so a child that crashed fails here
    // too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  const RegTree tree = RegistryStore(file).Read();
  const RegKeyNode* shared = tree.Find(HKEY_CURRENT_USER, "Software\\Shared");
  ASSERT_NE(shared, nullptr);
  // 6 processes with 25 writes each make 150 values. A writer that started from an outdated copy
  // of the file would drop others' values and lower the count.
  EXPECT_EQ(shared->values.size(), static_cast<size_t>(kProcesses * kWrites));
  for (int p = 0; p < kProcesses; ++p) {
    const RegKeyNode* own = tree.Find(HKEY_CURRENT_USER, "Software\\P" + std::to_string(p));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->subkeys.size(), static_cast<size_t>(kWrites));
  }
  // No temporary file is left behind.
  for (const auto& entry : fs::directory_iterator(folder.Path()))
    EXPECT_TRUE(entry.path() == file || entry.path().extension() == ".lock") << entry.path();
}

TEST(RegistryStoreTest, FailedChangeLeavesTheFileAsItWas)
{
  const TempFolder folder("quenda-regstore");
  const RegistryStore store(folder / "registry.reg");
  store.Update([](RegTree& tree) {
    tree.Create(HKEY_CLASSES_ROOT, "Kept");
    return true;
  });
  // The tree handed to the function is already changed when it throws, so the file stays as it was
  // only if Update skips the write. The return type is spelled out because the body has no return
  // statement to deduce it from.
  EXPECT_THROW(store.Update([](RegTree& tree) -> bool {
    tree.Create(HKEY_CLASSES_ROOT, "Dropped");
    throw RegistryError(ERROR_INVALID_PARAMETER, "refused");
  }),
               RegistryError);
  const RegTree tree = store.Read();
  EXPECT_NE(tree.Find(HKEY_CLASSES_ROOT, "Kept"), nullptr);
  EXPECT_EQ(tree.Find(HKEY_CLASSES_ROOT, "Dropped"), nullptr);
}

// A registry file holding one key, written through the store.
RegistryStore StoreWithOneKey(const fs::path& file)
{
  const RegistryStore store(file);
  store.Update([](RegTree& tree) {
    tree.SetValue(HKEY_CURRENT_USER, "Software\\Kept", "", RegValue::String("old"));
    return true;
  });
  return store;
}

// Goes through Update, so it needs the exclusive lock and lets a RegistryError reach the caller,
// as the lock tests expect.
void AddKey(const RegistryStore& store, const std::string& path)
{
  store.Update([&](RegTree& tree) {
    tree.Create(HKEY_CURRENT_USER, path);
    return true;
  });
}

TEST(RegistryStoreTest, WriteKeepsThePermissionsTheUserGave)
{
  TempFolder folder;
  const fs::path file = folder.Path() / "registry.reg";
  const RegistryStore store = StoreWithOneKey(file);
  // 0444 is the telling one: the file itself cannot be opened for writing by an ordinary user, but
  // replacing it by a rename needs write permission only on the folder.
  for (const mode_t mode : {0600, 0640, 0444}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    // The mode is printed in decimal, so 0600 gives "Added384". A new key in each pass makes each
    // write a real change.
    AddKey(store, "Software\\Added" + std::to_string(mode));
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // The mask drops the file type, which st_mode holds next to the permission bits.
    EXPECT_EQ(status.st_mode & 07777, mode);
  }
}

TEST(RegistryStoreTest, WriteThroughASymbolicLinkReplacesItsTarget)
{
  TempFolder folder;
  const fs::path real = folder.Path() / "data" / "registry.reg";
  fs::create_directories(real.parent_path());
  StoreWithOneKey(real);
  // A link to a link, the second one relative.
  fs::create_symlink("data/registry.reg", folder.Path() / "middle.reg");
  // The chain is registry.reg to middle.reg to data/registry.reg. The last step is relative to the
  // folder of middle.reg, not to the working directory.
  const fs::path link = folder.Path() / "registry.reg";
  fs::create_symlink(folder.Path() / "middle.reg", link);

  AddKey(RegistryStore(link), "Software\\ThroughLink");
  // A rename onto the link's own path would have put a plain file in its place.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_symlink(folder.Path() / "middle.reg"));
  // Read through the target's own path, so the new key is known to be in the real file; Kept shows
  // that the write started from its old contents.
  const RegTree tree = RegistryStore(real).Read();
  EXPECT_NE(tree.Find(HKEY_CURRENT_USER, "Software\\ThroughLink"), nullptr);
  EXPECT_NE(tree.Find(HKEY_CURRENT_USER, "Software\\Kept"), nullptr);
  // The temporary file went beside the target, and is gone.
  for (const fs::path& left : FilesIn(real.parent_path()))
    EXPECT_EQ(left.filename().string().find(".tmp."), std::string::npos) << left;
}

TEST(RegistryStoreTest, ALockHeldTooLongFailsNamingTheLockFile)
{
  TempFolder folder;
  const fs::path file = folder.Path() / "registry.reg";
  const RegistryStore waiting(file, std::chrono::milliseconds(300));
  StoreWithOneKey(file);
  // Another holder of the lock: a separate open file description conflicts as another process would.
  const std::string lockPath = file.string() + ".lock";
  // Opened without O_CREAT: the lock file has to exist already from the write in StoreWithOneKey,
  // so that call comes first.
  const int holder = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);

  // An exclusive lock shuts out readers as well as writers, so both have to give up.
  for (const bool write : {false, true}) {
    SCOPED_TRACE(write ? "write" : "read");
    const auto start = std::chrono::steady_clock::now();
    try {
      if (write)
        AddKey(waiting, "Software\\Never");
      else
        waiting.Read();
      ADD_FAILURE() << "the lock was taken";
    } catch (const RegistryError& e) {
      EXPECT_EQ(e.Code(), ERROR_LOCK_VIOLATION);
      EXPECT_THAT(e.what(), ::testing::HasSubstr(lockPath));
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    // The lower bound shows that the full 300 ms were waited. The upper one shows that the time
    // given to the constructor counts, since the default of 5000 ms would exceed it.
    EXPECT_GE(waited, std::chrono::milliseconds(300));
    EXPECT_LT(waited, std::chrono::seconds(3));
  }
  ::close(holder);
  // Closing the descriptor released the lock, and the same store works again after its two
  // failures.
  AddKey(waiting, "Software\\AfterRelease");
  EXPECT_NE(waiting.Read().Find(HKEY_CURRENT_USER, "Software\\AfterRelease"), nullptr);
}

TEST(RegistryStoreTest, TheWaitLastsWhileTheHolderKeepsWriting)
{
  TempFolder folder;
  const fs::path file = folder.Path() / "registry.reg";
  StoreWithOneKey(file);
  // The wait is ten times the holder's pace, so that a loaded machine delaying one of its writes does not
  // end the wait early; the holder's writes still last half as long again as the wait.
  const RegistryStore waiting(file, std::chrono::milliseconds(1000));
  const int holder = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  // Taken before the thread starts, so AddKey cannot get the lock ahead of the holder.
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  // The holder replaces the file every 100 ms for longer than the wait, as a busy writer does, then lets go.
  std::thread busy([&] {
    // Read once and written back unchanged in each round, so the file is replaced but its contents
    // stay the same.
    const std::string text = ReadWholeFile(file);
    // 15 rounds of 100 ms take at least 1500 ms. With a fixed limit of 1000 ms AddKey would give
    // up before the lock is free, so it succeeds only if the replaced file prolongs the wait.
    for (int i = 0; i < 15; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      WriteWholeFile(folder.Path() / "next.reg", text);
      fs::rename(folder.Path() / "next.reg", file);
    }
    ::close(holder);
  });
  // An EXPECT, so that the test goes on to join() after a failure: destroying a thread that is
  // still joinable ends the program.
  EXPECT_NO_THROW(AddKey(waiting, "Software\\Patient"));
  busy.join();
  EXPECT_NE(waiting.Read().Find(HKEY_CURRENT_USER, "Software\\Patient"), nullptr);
}

TEST(RegistryStoreTest, AWriterKilledMidwayLeavesTheOldFileAndTheNextWriteSweepsItsTemporary)
{
  TempFolder folder;
  const fs::path file = folder.Path() / "registry.reg";
  const RegistryStore store = StoreWithOneKey(file);
  const std::string before = ReadWholeFile(file);

  // Through the pipe the child tells the parent that it has reached the middle of its write.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    // Changes the tree under the lock, leaves a temporary file as a writer between create and rename
    // would, and is killed before it writes.
    store.Update([&](RegTree& tree) {
      tree.Create(HKEY_CURRENT_USER, "Software\\Half");
      // Named with the child's own process id, which is how the next write can tell whose file it
      // is.
      WriteWholeFile(file.string() + ".tmp." + std::to_string(::getpid()), "half a registry");
      (void)!::write(ready[1], "x", 1);
      ::pause();
      return true;
    });
    ::_exit(0);
  }
  char byte = 0;
  // Blocks until the child's byte arrives, so the kill comes when the child holds the lock and its
  // temporary file exists.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::kill(writer, SIGKILL);
  int status = 0;
  // Also needed for the sweep: until it is waited for, a killed child keeps its process id and can
  // still look alive to the next write. Its lock went with its descriptors, so that write can take
  // it.
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  ::close(ready[0]);
  ::close(ready[1]);

  EXPECT_EQ(ReadWholeFile(file), before);
  const fs::path stale = file.string() + ".tmp." + std::to_string(writer);
  // Still there at this point, so its absence after AddKey is the work of that write.
  EXPECT_TRUE(fs::exists(stale));
  // A temporary file of a live process (this test's parent) is not touched.
  const fs::path live = file.string() + ".tmp." + std::to_string(::getppid());
  WriteWholeFile(live, "someone else's");

  AddKey(store, "Software\\Next");
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(live));
  const RegTree tree = store.Read();
  // The key was only in the dead child's memory and did not reach the file.
  EXPECT_EQ(tree.Find(HKEY_CURRENT_USER, "Software\\Half"), nullptr);
  EXPECT_NE(tree.Find(HKEY_CURRENT_USER, "Software\\Next"), nullptr);
}

TEST(RegistryStoreTest, DefaultPathFollowsTheEnvironment)
{
  struct Case {
    const char* name;
    std::optional<std::string> file, appdata, xdg, home;
    const char* expected;
  };
  // The rows run from the strongest setting to the weakest. The third passes an empty
  // QUENDA_REGISTRY_FILE and still expects the XDG folder, so an empty value counts as not set; in
  // the fourth a relative XDG folder gives way to .config below HOME.
  const Case cases[] = {
      {"explicit file", "/r/explicit.reg", "/a", "/x", "/h", "/r/explicit.reg"},
      {"per-user folder override", std::nullopt, "/a", "/x", "/h", "/a/quenda/registry.reg"},
      {"absolute XDG_CONFIG_HOME", "", std::nullopt, "/x", "/h", "/x/quenda/registry.reg"},
      {"relative XDG_CONFIG_HOME ignored", std::nullopt, std::nullopt, "cfg", "/h", "/h/.config/quenda/registry.reg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop, so the objects of one row are gone before the next row sets its
    // own.
    const ScopedEnv file("QUENDA_REGISTRY_FILE", c.file), appdata("QUENDA_USER_APPDATA", c.appdata),
        xdg("XDG_CONFIG_HOME", c.xdg), home("HOME", c.home);
    EXPECT_EQ(RegistryStore::DefaultPath(), fs::path(c.expected));
  }
}

TEST(RegistryStoreTest, DefaultPathWithAnEmptyHomeIsInThePasswordDatabasesHome)
{
  const ScopedEnv file("QUENDA_REGISTRY_FILE", std::nullopt), appdata("QUENDA_USER_APPDATA", std::nullopt),
      xdg("XDG_CONFIG_HOME", std::nullopt), home("HOME", "");
  // An empty HOME must not give a relative ".config" path; the home folder comes from the password
  // entry of the effective user instead.
  const passwd* entry = ::getpwuid(::geteuid());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(RegistryStore::DefaultPath(), fs::path(entry->pw_dir) / ".config" / "quenda" / "registry.reg");
}

// A user without a home folder has no registry: opening a key reports it, and nothing is written to
// the temporary folder. Needs a user that is not in the password database, so it runs as root.
TEST(RegistryStoreTest, NoHomeFolderIsAnErrorNeverTheTemporaryFolder)
{
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root to become a user without a password database entry";
  // Only a starting point: the loop moves up until it meets an id without a password entry.
  uid_t stranger = 54321;
  while (::getpwuid(stranger))
    ++stranger;
  // Writable by anyone, as /tmp is: a fall-back into it would leave the registry here.
  const TempFolder temp("quenda-regstore");
  // The unprivileged child has to be able to write here, or an empty folder at the end would prove
  // nothing.
  fs::permissions(temp.Path(), fs::perms::all);
  // The id change happens in a child because a process that has given up root in this way cannot
  // take it back.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::unsetenv("QUENDA_REGISTRY_FILE");
    ::unsetenv("QUENDA_USER_APPDATA");
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", "", 1);
    ::setenv("TMPDIR", temp.Path().c_str(), 1);
    // The group goes first: once the user id is no longer root, the process may not change its
    // group freely. Status 10 stands apart from the failure count, which reaches 2 at most.
    if (::setresgid(stranger, stranger, stranger) != 0 || ::setresuid(stranger, stranger, stranger) != 0)
      ::_exit(10);
    int failures = 0;
    try {
      RegistryStore::DefaultPath();
      failures += 1;
    } catch (const RegistryError& e) {
      failures += e.Code() != ERROR_PATH_NOT_FOUND;
    }
    // Made without a path, so it depends on the default one. Create has to report the missing
    // folder as a result code, where DefaultPath throws.
    CRegKey key;
    failures += key.Create(HKEY_CURRENT_USER, "Software\\Kept") != ERROR_PATH_NOT_FOUND;
    ::_exit(failures);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Checked by the parent after the child has ended, so a registry, lock or temporary file left
  // there would be seen.
  EXPECT_TRUE(fs::is_empty(temp.Path()));
}

}  // namespace
