#pragma once
// The floor of saving a file: its bytes written to a new file beside it, synced, renamed into place and
// the folder synced, as a commit does, with nothing else to do.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace bench {

// Writes size bytes at data repeats times over.
inline bool RawSave(const std::filesystem::path& path, const void* data, std::size_t size, std::size_t repeats = 1)
{
  const std::string part = path.string() + ".part";
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  bool done = fd >= 0;
  for (std::size_t i = 0; done && i < repeats; ++i)
    done = ::write(fd, data, size) == static_cast<ssize_t>(size);
  done = done && ::fsync(fd) == 0;
  if (fd >= 0)
    ::close(fd);
  done = done && std::rename(part.c_str(), path.c_str()) == 0;
  const int folder = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  done = done && folder >= 0 && ::fsync(folder) == 0;
  if (folder >= 0)
    ::close(folder);
  return done;
}

}  // namespace bench
