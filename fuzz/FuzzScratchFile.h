#pragma once
// A file of the harness's own, for readers that take a path: each input is written to it whole
// before the reader opens it. It lives in a private folder under the temporary folder, made at the
// first input and removed when the harness exits.

#include <cstddef>
#include <cstdint>
#include <filesystem>

class FuzzScratchFile {
public:
  // `name` is the file's name inside the private folder.
  explicit FuzzScratchFile(const char* name);
  ~FuzzScratchFile();
  FuzzScratchFile(const FuzzScratchFile&) = delete;
  FuzzScratchFile& operator=(const FuzzScratchFile&) = delete;

  // Replaces the file's contents with the input; aborts when the file cannot be written, since every
  // later input would then test nothing.
  const std::filesystem::path& Write(const std::uint8_t* data, std::size_t size);
  // Removes the file.
  void Remove();
  const std::filesystem::path& Path() const { return m_path; }

private:
  std::filesystem::path m_folder;
  std::filesystem::path m_path;
};
