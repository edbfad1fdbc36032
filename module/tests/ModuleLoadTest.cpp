// Loads the control module the way a host does, unloads it and loads it again, in a child process so
// that the test program's own state is never at stake.

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ModulePath()
{
  const char* build = std::getenv("QUENDA_BUILD_DIR");
  return build ? (fs::path(build) / "module" / "libQuenda.so").string() : std::string();
}

std::size_t Count(const std::string& text, const std::string& part)
{
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
    ++count;
  return count;
}

// The child's steps; its exit status names the first that failed.
int LoadUnloadLoad(const std::string& path)
{
  for (int round = 0; round < 2; ++round) {
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
      return 10 + round;
    auto instanceCount = reinterpret_cast<int (*)()>(dlsym(module, "QuendaModuleInstanceCount"));
    if (!instanceCount || instanceCount() != 0)
      return 20 + round;
    if (dlclose(module) != 0)
      return 30 + round;
    if (dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD))
      return 40 + round;  // still mapped: the unload hook never ran
  }
  return 0;
}

TEST(ModuleLoadTest, LoadUnloadAndLoadAgain)
{
  const std::string path = ModulePath();
  ASSERT_TRUE(fs::exists(path)) << path;
  std::string folder = (fs::temp_directory_path() / "quenda-module-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);

  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    setenv("QUENDA_USER_APPDATA", folder.c_str(), 1);
    _exit(LoadUnloadLoad(path));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child died by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);

  std::string logs;
  const fs::path logFolder = fs::path(folder) / "Hembrix" / "Moravel 6" / "ActiveX" / "logs";
  for (const auto& entry : fs::directory_iterator(logFolder)) {
    std::ifstream in(entry.path());
    logs.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  EXPECT_EQ(Count(logs, "Log initialized at   : "), 2u) << logs;
  EXPECT_EQ(Count(logs, "] InitInstance complete\n"), 2u) << logs;
  EXPECT_EQ(Count(logs, "Application          : Quenda\n"), 2u) << logs;
  const std::string dashes(80, '-');
  EXPECT_EQ(Count(logs, "] VersionInfo: \n" + dashes + "\nCompanyName = Hembrix\nFileDescription = "), 2u)
      << "the module's own version record, between the dash lines";
  EXPECT_EQ(Count(logs, "\nOriginalFilename = libQuenda.so\nProductName = Moravel\nProductVersion = "), 2u) << logs;
  fs::remove_all(folder);
}

}  // namespace
