/*
 * Both functions build their paths from folders and identity words that must be set beforehand.
 * One settles which app.ini the application profile uses; the other copies listed keys from the
 * older profile into a profile the caller names.
 */
#include "core/globals/kGlobals.h"

#include "afx/Codepage.h"
#include "core/base/Log.h"
#include "core/base/ProductIdentity.h"
#include "core/files/FileHelpers.h"
#include "core/globals/InstallFolders.h"
#include "profile/ProfileFile.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr const char* kProfileFileName = "app.ini";
constexpr const char* kCarryOverList = "options.dat";
// The older profile's value buffer held 260 characters with the terminating zero.
constexpr std::size_t kOlderValueCharacters = 259;

}  // namespace

int kGlobals::LoadConfigFile()
{
  bool present = false;
  fs::path working;
  if (!m_folders.data.empty()) {
    working = fs::path(m_folders.data) / kProfileFileName;
    present = FileExists(working.string());
    if (!present && !m_folders.program.empty()) {
      std::error_code error;
      // With the error_code overload a missing master makes the copy return false instead of
      // throwing, and the failure is logged below.
      present = fs::copy_file(fs::path(m_folders.program) / kProfileFileName, working,
                              fs::copy_options::overwrite_existing, error);
    }
  }
  if (present) {
    profile::SetApplicationProfile(working);
    QLOG(kLogInfo) << "Setting WinAppIni file to: " << working.string();
    return 1;
  }
  QLOG(kLogError) << "Error reading program configuration file";
  return 0;
}

int kGlobals::PreserveSettings(const std::string& targetProfile)
{
  QLOG(kLogInfo) << "BEGIN - PreserveSettings";
  int result = 1;
  const fs::path list = fs::path(m_folders.program) / kCarryOverList;
  const std::string common = CommonAppDataRoot();
  // With the acronym "ZQT" the file name is "ZQT5x.ini".
  const fs::path older =
      fs::path(common) / kMakerFolderWord / PreviousProductFolderName() / m_installKind / (m_productAcronym + "5x.ini");
  if (!m_folders.program.empty() && FileExists(list.string()) && !common.empty() && FileExists(older.string())) {
    std::ifstream in(list, std::ios::binary);
    if (!in) {
      QLOG(kLogError) << "Error opening settings file: options.ini";
      result = 0;
    } else {
      std::string line;
      while (std::getline(in, line)) {
        // The list is opened in binary mode, so lines ending in CR LF still carry their CR here.
        if (!line.empty() && line.back() == '\r')
          line.pop_back();
        line = Cp1252ToUtf8(line);
        const auto comma = line.find(',');
        // "PrintStd,Logo" gives section "PrintStd" and key "Logo". Without a comma the whole line
        // serves as both.
        std::string section = line.substr(0, comma);
        std::string key = comma == std::string::npos ? line : line.substr(comma + 1);
        const std::string value = profile::ReadString(older, section, key, kOlderValueCharacters).value_or("");
        if (value.empty())
          continue;
        // Renaming comes after the read because the older profile knows the value by its old name:
        // [PrintStd] Logo is written as [Logo] LogoPath.
        if (section == "PrintStd") {
          if (key == "InclLogo") {
            section = "Logo";
            key = "UseCustomLogo";
          } else if (key == "Logo") {
            section = "Logo";
            key = "LogoPath";
          }
        }
        // A failed write is logged but leaves the result at 1, and the remaining keys are still
        // carried over.
        if (!profile::WriteString(targetProfile, section, key, value)) {
          QLOG(kLogError) << "Error writing to file: app.ini";
        }
      }
    }
  }
  QLOG(kLogInfo) << "END - PreserveSettings";
  return result;
}
