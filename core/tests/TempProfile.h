#pragma once
// A temporary application profile file for one test: created with the given text, made the
// application's profile, and removed again (with the profile unset) when the test ends.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "profile/ProfileFile.h"

class TempProfile
{
public:
  explicit TempProfile(std::string_view text = {})
  {
    static std::atomic<int> counter{0};
    m_dir = std::filesystem::temp_directory_path() /
            ("quenda-profile-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(m_dir);
    m_file = m_dir / "app.ini";
    std::ofstream(m_file, std::ios::binary) << text;
    profile::SetApplicationProfile(m_file);
  }
  ~TempProfile()
  {
    profile::SetApplicationProfile({});
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
  }
  TempProfile(const TempProfile&) = delete;
  TempProfile& operator=(const TempProfile&) = delete;

  const std::filesystem::path& File() const { return m_file; }

private:
  std::filesystem::path m_dir;
  std::filesystem::path m_file;
};
