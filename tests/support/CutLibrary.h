#pragma once
// A shared library cut short, as an interrupted copy or download leaves it: the first half of the
// bytes its loadable segments span, so the ELF header and program headers are whole and the last
// segment is not.

#include <elf.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

inline void WriteCutLibrary(const std::filesystem::path& library, const std::filesystem::path& cut)
{
  std::ifstream in(library, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Elf64_Ehdr header{};
  if (bytes.size() < sizeof header)
    throw std::runtime_error(library.string() + " is no ELF file");
  bytes.copy(reinterpret_cast<char*>(&header), sizeof header);
  std::size_t loadEnd = 0;
  for (std::size_t i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr segment{};
    bytes.copy(reinterpret_cast<char*>(&segment), sizeof segment, header.e_phoff + i * sizeof segment);
    if (segment.p_type == PT_LOAD)
      loadEnd = std::max<std::size_t>(loadEnd, segment.p_offset + segment.p_filesz);
  }
  std::ofstream(cut, std::ios::binary) << bytes.substr(0, loadEnd / 2);
}
