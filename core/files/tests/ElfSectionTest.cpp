/*
 * Checks section reading on the running test program, and on copies of it whose section-name table
 * claims a size no file could back. Damage of that kind must give an empty result, not an
 * exception or a huge allocation.
 */
#include "core/files/ElfSection.h"

#include "tests/support/TempFolder.h"

#include <cstddef>
#include <elf.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// This test program is an ELF file of the platform's kind, with a section-name table.
const fs::path kSelf = "/proc/self/exe";

// A copy of this program whose section-name table header says `size` bytes.
fs::path CopyWithNameTableSize(const TempFolder& folder, std::uint64_t size)
{
  const fs::path copy = folder.Path() / "copy.so";
  fs::copy_file(kSelf, copy);
  const int fd = ::open(copy.c_str(), O_RDWR);
  Elf64_Ehdr header{};
  EXPECT_EQ(::pread(fd, &header, sizeof header, 0), static_cast<ssize_t>(sizeof header));
  // Start of the section headers, plus the name table's index times the header size, plus the
  // field's place. With index 30 that is 30 * 64 + 32 = 1952 bytes past e_shoff.
  const off_t at =
      static_cast<off_t>(header.e_shoff + header.e_shstrndx * sizeof(Elf64_Shdr) + offsetof(Elf64_Shdr, sh_size));
  EXPECT_EQ(::pwrite(fd, &size, sizeof size, at), static_cast<ssize_t>(sizeof size));
  ::close(fd);
  return copy;
}

TEST(ReadElfSection, ReadsANamedSectionOfALibraryFile)
{
  const auto text = ReadElfSection(kSelf, ".text");
  ASSERT_TRUE(text.has_value());
  EXPECT_FALSE(text->empty());
  EXPECT_FALSE(ReadElfSection(kSelf, ".no_such_section").has_value());
}

TEST(ReadElfSection, ANameTableLargerThanTheFileIsDamageNotAnError)
{
  // The all-ones size wraps around when a non-zero offset is added to it; the other two do not
  // wrap for ordinary offsets but reach far past the end.
  for (const std::uint64_t size : {std::uint64_t{1} << 62, ~std::uint64_t{0}, std::uint64_t{1} << 40}) {
    SCOPED_TRACE(size);
    TempFolder folder;
    const fs::path copy = CopyWithNameTableSize(folder, size);
    EXPECT_FALSE(ReadElfSection(copy, ".text").has_value());
  }
}

}  // namespace
