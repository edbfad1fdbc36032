/*
 * Extracts the bytes of one named section from a 64-bit little-endian ELF file. The file is read
 * whole, its header checked, the section name table located, and the section headers searched for
 * the name. Failures and a missing section both give no value, while a section of size 0 gives an
 * empty vector.
 */
#include "core/ElfSection.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include <elf.h>

namespace {

constexpr std::uintmax_t kMaxElfFile = 1u << 30;

template <class T>
bool ReadAt(const std::vector<std::uint8_t>& bytes, std::uint64_t offset, T& out)
{
  // The offset is compared first so that the subtraction cannot wrap below zero.
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T))
    return false;
  std::memcpy(&out, bytes.data() + offset, sizeof(T));
  return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadElfSection(const std::filesystem::path& file, std::string_view name)
{
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error || size > kMaxElfFile)
    return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in)
    return std::nullopt;
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  Elf64_Ehdr header{};
  // Bounding the table offset by the file size also keeps the later offset plus index arithmetic
  // far from overflow.
  if (!ReadAt(bytes, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
      header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shstrndx >= header.e_shnum ||
      header.e_shoff > bytes.size())
    return std::nullopt;

  auto sectionHeader = [&](std::uint64_t index, Elf64_Shdr& out) {
    return ReadAt(bytes, header.e_shoff + index * sizeof(Elf64_Shdr), out);
  };
  Elf64_Shdr names{};
  if (!sectionHeader(header.e_shstrndx, names) || names.sh_offset > bytes.size() ||
      names.sh_size > bytes.size() - names.sh_offset)
    return std::nullopt;

  for (std::uint64_t i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr section{};
    if (!sectionHeader(i, section))
      return std::nullopt;
    if (section.sh_name >= names.sh_size)
      continue;
    const char* start = reinterpret_cast<const char*>(bytes.data() + names.sh_offset + section.sh_name);
    // A name may lack its terminating zero, so the length search stops at the end of the name
    // table.
    const std::size_t room = names.sh_size - section.sh_name;
    const std::string_view sectionName(start, strnlen(start, room));
    // A NOBITS section such as .bss occupies no bytes in the file; the search goes on past it.
    if (sectionName != name || section.sh_type == SHT_NOBITS)
      continue;
    if (section.sh_offset > bytes.size() || section.sh_size > bytes.size() - section.sh_offset)
      return std::nullopt;
    return std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(section.sh_offset),
                                     bytes.begin() + static_cast<std::ptrdiff_t>(section.sh_offset + section.sh_size));
  }
  return std::nullopt;
}
