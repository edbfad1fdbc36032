/*
 * Turns a language code into the paths of its folder, string file and library, and reads texts
 * from the string files. GetLanguageFolder checks the code before it joins any path, and the two
 * file functions pass its empty result on. FindLanguages uses the same functions on the folders it
 * finds, so what it offers can also be resolved later.
 */
#include "core/language/LanguageFiles.h"

#include "afx/TextUtil.h"
#include "core/base/Log.h"
#include "core/files/FileHelpers.h"
#include "core/files/FileUtil.h"
#include "profile/ProfileFile.h"

#include <algorithm>
#include <boost/algorithm/string/replace.hpp>
#include <filesystem>
#include <regex>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path LanguageRoot(const std::string& programFolder)
{
  return fs::path(FileUtil::ResolvePathIgnoringCase((fs::path(programFolder) / "Lang").string()));
}

}  // namespace

bool IsValidLanguageCode(std::string_view code)
{
  // Compiled once, on first use. "pt-BR" matches; "../x" and "EN/" do not.
  static const std::regex pattern("^[A-Za-z]{2,3}([-_][A-Za-z]{2})?$");
  return std::regex_match(code.begin(), code.end(), pattern);
}

std::string AcceptedLanguageCode(std::string_view code)
{
  if (code.empty())
    return {};
  if (!IsValidLanguageCode(code)) {
    QLOG(kLogWarning) << "Invalid language code ignored: " << code;
    return {};
  }
  return TextUtil::ToLower(code);
}

std::string GetLanguageFolder(const std::string& programFolder, std::string_view code)
{
  if (!IsValidLanguageCode(code))
    return {};
  return FileUtil::ResolvePathIgnoringCase((LanguageRoot(programFolder) / std::string(code)).string());
}

std::string GetLangStringFilePath(const std::string& programFolder, std::string_view code)
{
  const std::string folder = GetLanguageFolder(programFolder, code);
  if (folder.empty())
    return {};
  return (fs::path(folder) / ("DrvString_" + std::string(code) + ".ini")).string();
}

std::string GetResourceLibraryPath(const std::string& programFolder, std::string_view code)
{
  const std::string folder = GetLanguageFolder(programFolder, code);
  if (folder.empty())
    return {};
  const fs::path path = fs::path(folder) / kResourceLibraryFileName;
  // The form of the code says nothing about links: Lang/fr may itself point outside Lang.
  return FileUtil::IsBelowFolder(LanguageRoot(programFolder).string(), path.string()) ? path.string() : std::string();
}

std::vector<std::string> FindLanguages(const std::string& programFolder)
{
  std::vector<std::string> codes;
  std::error_code error;
  // The error code forms do not throw: a missing Lang folder gives an empty list, and a failure on
  // the way ends the loop with the codes found so far.
  for (fs::directory_iterator entry(LanguageRoot(programFolder), error), end; !error && entry != end;
       entry.increment(error))
  {
    // Kept apart from `error`, so an entry that cannot be examined is skipped without ending the
    // loop.
    std::error_code kindError;
    if (!entry->is_directory(kindError))
      continue;
    const std::string code = entry->path().filename().string();
    if (!IsValidLanguageCode(code))
      continue;
    const std::string library = GetResourceLibraryPath(programFolder, code);
    if (!library.empty() && FileExists(GetLangStringFilePath(programFolder, code)) && FileExists(library))
      codes.push_back(code);
  }
  // Directory order is unspecified.
  std::sort(codes.begin(), codes.end());
  return codes;
}

std::string ReadLangString(const std::string& languageFile, const std::string& englishFile, std::string_view section,
                           std::string_view key, std::string_view defaultText)
{
  const std::string& file = languageFile.empty() ? englishFile : languageFile;
  if (file.empty() || section.empty() || key.empty())
    return std::string(defaultText);
  std::optional<std::string> value = profile::ReadString(file, section, key, kLangStringMaxChars);
  // A key that is present but empty does not reach the English file; it gives the default text
  // below.
  if (!value && file != englishFile && !englishFile.empty())
    value = profile::ReadString(englishFile, section, key, kLangStringMaxChars);
  if (!value || value->empty())
    return std::string(defaultText);
  // The stored text holds a backslash and an "n" as two characters.
  boost::algorithm::replace_all(*value, "\\n", "\r\n");
  return *value;
}
