#include "reslib/SharedLibraryFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Reads size bytes at offset; false when the file ends first.
bool ReadAt(int fd, std::uint64_t offset, void* buffer, std::size_t size)
{
  auto* out = static_cast<char*>(buffer);
  while (size > 0) {
    const ssize_t n = ::pread(fd, out, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    out += n;
    offset += static_cast<std::uint64_t>(n);
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string Problem(int fd, const std::string& name)
{
  struct stat status {};
  if (::fstat(fd, &status) != 0)
    return name + ": " + std::strerror(errno);
  const auto fileSize = static_cast<std::uint64_t>(status.st_size);

  Elf64_Ehdr header{};
  if (!ReadAt(fd, 0, &header, sizeof header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64)
    return {};
  if (header.e_phentsize != sizeof(Elf64_Phdr))
    return name + ": the program headers are malformed";
  // At most 65,535 entries of 56 bytes: the table's size cannot wrap; its end is compared without a sum.
  const std::uint64_t tableBytes = std::uint64_t{header.e_phnum} * sizeof(Elf64_Phdr);
  if (header.e_phoff > fileSize || tableBytes > fileSize - header.e_phoff)
    return name + " is cut short: its program headers end past its " + std::to_string(fileSize) + " bytes";

  std::vector<Elf64_Phdr> segments(header.e_phnum);
  if (!ReadAt(fd, header.e_phoff, segments.data(), tableBytes))
    return name + ": the program headers cannot be read";
  for (const Elf64_Phdr& segment : segments) {
    if (segment.p_type != PT_LOAD)
      continue;
    // Compared as offset <= size and filesz <= size - offset, so that no sum can wrap.
    if (segment.p_offset > fileSize || segment.p_filesz > fileSize - segment.p_offset)
      return name + " is cut short: a loadable segment needs bytes up to " +
             std::to_string(segment.p_offset + segment.p_filesz) + " but the file has " + std::to_string(fileSize);
  }
  return {};
}

}  // namespace

std::string SharedLibraryFileProblem(const std::filesystem::path& path)
{
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return {};  // the loader says why it cannot open the file
  const std::string problem = Problem(fd, path.string());
  ::close(fd);
  return problem;
}
