#pragma once
// A fresh folder under the system's temporary folder for one test, removed with everything in it, and
// the whole-file helpers the tests use on the files they put there.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class TempFolder {
public:
  // Makes the folder `<temporary folder>/<prefix>-XXXXXX` (mode 0700); throws std::runtime_error
  // when it cannot.
  explicit TempFolder(std::string_view prefix = "quenda-test");
  // Removes the folder and everything in it; a failure is ignored.
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
  std::filesystem::path m_path;
};

// The whole file as bytes; empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& file);
// Replaces the file with `text`.
void WriteWholeFile(const std::filesystem::path& file, const std::string& text);
// The regular files directly inside a folder; none when the folder cannot be read.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder);
