/*
 * Keeps one rewritable file in a folder of its own; failing to make the folder or write the file
 * aborts, while failed removals are ignored.
 */
#include "fuzz/FuzzScratchFile.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

FuzzScratchFile::FuzzScratchFile(const char* name)
{
  std::string pattern = (std::filesystem::temp_directory_path() / "quenda-fuzz-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
  if (!mkdtemp(pattern.data())) {
    std::perror("quenda-fuzz: mkdtemp");
    std::abort();
  }
  m_folder = pattern;
  m_path = m_folder / name;
}

FuzzScratchFile::~FuzzScratchFile()
{
  std::error_code ignored;
  std::filesystem::remove_all(m_folder, ignored);
}

const std::filesystem::path& FuzzScratchFile::Write(const std::uint8_t* data, std::size_t size)
{
  std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Closing flushes the buffer, so the check below also catches a late write error.
  out.close();
  if (!out) {
    std::fprintf(stderr, "quenda-fuzz: cannot write %s\n", m_path.c_str());
    std::abort();
  }
  return m_path;
}

void FuzzScratchFile::Remove()
{
  std::error_code ignored;
  std::filesystem::remove(m_path, ignored);
}
