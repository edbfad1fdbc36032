#pragma once
// The storage tests' own fsync: every fsync of this test program (the library's included) passes a
// hook first, so a test can watch the moment an image is made durable or make that step fail.

#include <functional>

namespace storage::test {

// Installs a hook for the life of the object. The hook gets the descriptor; a non-zero answer fails
// that fsync with the answer as errno, zero lets the real fsync run.
class ScopedFsyncHook {
public:
  explicit ScopedFsyncHook(std::function<int(int fd)> hook);
  ~ScopedFsyncHook();
  ScopedFsyncHook(const ScopedFsyncHook&) = delete;
  ScopedFsyncHook& operator=(const ScopedFsyncHook&) = delete;
};

// Whether the descriptor is open on a folder.
bool IsFolder(int fd);

}  // namespace storage::test
