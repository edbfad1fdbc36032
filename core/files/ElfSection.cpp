/*
 * Finds a section by name in an ELF file and returns its bytes. Each step supplies the place for
 * the next: the file header locates the section table, the table locates the name text, and the
 * names pick the section. ReadAt holds each of these reads to the file size taken at the start,
 * and a failed step ends the search with no value.
 */
#include "core/files/ElfSection.h"

#include <cstring>
#include <elf.h>
#include <fstream>

namespace {

// Reads `count` bytes at `offset` when they lie inside a file of `size` bytes.
bool ReadAt(std::ifstream& in, std::uint64_t size, std::uint64_t offset, void* out, std::uint64_t count)
{
  // Written as a subtraction because offset + count could wrap for damaged values. With size 100,
  // offset 90 and count 20, 20 > 10 refuses the read.
  if (offset > size || count > size - offset)
    return false;
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(static_cast<char*>(out), static_cast<std::streamsize>(count));
  return static_cast<std::uint64_t>(in.gcount()) == count;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadElfSection(const std::filesystem::path& file, std::string_view name)
{
  std::error_code error;
  const std::uint64_t size = std::filesystem::file_size(file, error);
  std::ifstream in(file, std::ios::binary);
  if (error || !in)
    return std::nullopt;

  Elf64_Ehdr header{};
  if (!ReadAt(in, size, 0, &header, sizeof header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
      header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shstrndx >= header.e_shnum)
    return std::nullopt;

  std::vector<Elf64_Shdr> sections(header.e_shnum);
  if (!ReadAt(in, size, header.e_shoff, sections.data(), sections.size() * sizeof(Elf64_Shdr)))
    return std::nullopt;
  const Elf64_Shdr& namesHeader = sections[header.e_shstrndx];
  // Checked before allocating: a damaged header may claim any size.
  if (namesHeader.sh_size > size)
    return std::nullopt;
  std::string names(namesHeader.sh_size, '\0');
  if (!ReadAt(in, size, namesHeader.sh_offset, names.data(), names.size()))
    return std::nullopt;

  for (const Elf64_Shdr& section : sections) {
    // An SHT_NOBITS section occupies no space in the file, so it has nothing to return.
    if (section.sh_name >= names.size() || section.sh_type == SHT_NOBITS)
      continue;
    const char* start = names.data() + section.sh_name;
    if (std::string_view(start, strnlen(start, names.size() - section.sh_name)) != name)
      continue;
    // An oversized claim allocates nothing, and ReadAt then refuses that same size before touching
    // the buffer.
    std::vector<std::uint8_t> bytes(section.sh_size <= size ? section.sh_size : 0);
    if (!ReadAt(in, size, section.sh_offset, bytes.data(), section.sh_size))
      return std::nullopt;
    return bytes;
  }
  return std::nullopt;
}
