#include "FsyncHook.h"

#include <cerrno>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace storage::test {
namespace {

std::function<int(int)>& Hook()
{
  static std::function<int(int)> hook;
  return hook;
}

}  // namespace

ScopedFsyncHook::ScopedFsyncHook(std::function<int(int fd)> hook)
{
  Hook() = std::move(hook);
}

ScopedFsyncHook::~ScopedFsyncHook()
{
  Hook() = nullptr;
}

bool IsFolder(int fd)
{
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace storage::test

// Defined in the test program, so the library's calls bind here rather than to the C library's.
extern "C" int fsync(int fd)
{
  if (const auto& hook = storage::test::Hook(); hook) {
    if (const int error = hook(fd); error != 0) {
      errno = error;
      return -1;
    }
  }
  static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
  return real(fd);
}
