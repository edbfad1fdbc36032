#pragma once
// A temporary application profile file for one test: created with the given text, made the
// application's profile, and removed again (with the profile unset) when the test ends.

#include "profile/ProfileFile.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <string_view>

class TempProfile {
public:
  explicit TempProfile(std::string_view text = {}) : m_file(m_dir.Path() / "app.ini")
  {
    std::ofstream(m_file, std::ios::binary) << text;
    profile::SetApplicationProfile(m_file);
  }
  ~TempProfile() { profile::SetApplicationProfile({}); }
  TempProfile(const TempProfile&) = delete;
  TempProfile& operator=(const TempProfile&) = delete;

  const std::filesystem::path& File() const { return m_file; }

private:
  TempFolder m_dir;
  std::filesystem::path m_file;
};
