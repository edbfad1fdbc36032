#include "registry/RegistryStore.h"

#include "registry/CRegKey.h"
#include "registry/RegError.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(RegistryStoreTest, ConcurrentWritersInSeveralProcessesLoseNothing)
{
  const fs::path folder = fs::temp_directory_path() / ("quenda-regstore-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  const fs::path file = folder / "registry.reg";
  constexpr int kProcesses = 6;
  constexpr int kWrites = 25;

  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int failures = 0;
      for (int i = 0; i < kWrites; ++i) {
        CRegKey key(file);
        // Everyone also writes into one shared key, so each write races with the others.
        failures += key.Create(HKEY_CURRENT_USER, "Software\\Shared") != ERROR_SUCCESS;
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
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  const RegTree tree = RegistryStore(file).Read();
  const RegKeyNode* shared = tree.Find(HKEY_CURRENT_USER, "Software\\Shared");
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->values.size(), static_cast<size_t>(kProcesses * kWrites));
  for (int p = 0; p < kProcesses; ++p) {
    const RegKeyNode* own = tree.Find(HKEY_CURRENT_USER, "Software\\P" + std::to_string(p));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->subkeys.size(), static_cast<size_t>(kWrites));
  }
  // No temporary file is left behind.
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_TRUE(entry.path() == file || entry.path().extension() == ".lock") << entry.path();
  fs::remove_all(folder);
}

TEST(RegistryStoreTest, FailedChangeLeavesTheFileAsItWas)
{
  const fs::path folder = fs::temp_directory_path() / ("quenda-regstore-fail-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  const RegistryStore store(folder / "registry.reg");
  store.Update([](RegTree& tree) {
    tree.Create(HKEY_CLASSES_ROOT, "Kept");
    return true;
  });
  EXPECT_THROW(store.Update([](RegTree& tree) -> bool {
    tree.Create(HKEY_CLASSES_ROOT, "Dropped");
    throw RegistryError(ERROR_INVALID_PARAMETER, "refused");
  }),
               RegistryError);
  const RegTree tree = store.Read();
  EXPECT_NE(tree.Find(HKEY_CLASSES_ROOT, "Kept"), nullptr);
  EXPECT_EQ(tree.Find(HKEY_CLASSES_ROOT, "Dropped"), nullptr);
  fs::remove_all(folder);
}

TEST(RegistryStoreTest, DefaultPathFollowsTheEnvironment)
{
  ::setenv("QUENDA_REGISTRY_FILE", "/tmp/explicit.reg", 1);
  EXPECT_EQ(RegistryStore::DefaultPath(), fs::path("/tmp/explicit.reg"));
  ::unsetenv("QUENDA_REGISTRY_FILE");
  ::setenv("QUENDA_USER_APPDATA", "/tmp/appdata", 1);
  EXPECT_EQ(RegistryStore::DefaultPath(), fs::path("/tmp/appdata/quenda/registry.reg"));
  ::unsetenv("QUENDA_USER_APPDATA");
  ::setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(RegistryStore::DefaultPath(), fs::path("/tmp/xdg/quenda/registry.reg"));
  ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
