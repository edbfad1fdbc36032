/*
 * Builds the paths of the help file and the documents, preferring the language folder. The English
 * paths are not checked, so a returned path may lead to no file.
 */
#include "core/language/HelpFiles.h"

#include "core/files/FileHelpers.h"

#include <filesystem>
#include <string_view>

namespace {

// In the order of HelpDocumentKind, whose values index both this table and the result.
constexpr std::string_view kDocumentNames[kHelpDocumentCount] = {"UserGuide", "QuickStart", "TipSheet", "ReleaseNotes"};

std::string In(const std::string& folder, std::string_view sub, std::string_view name)
{
  // An empty `sub` adds no level: "Lang/fr" and "Help.chm" give "Lang/fr/Help.chm".
  return (std::filesystem::path(folder) / sub / name).string();
}

}  // namespace

HelpFiles FindHelpFiles(const std::string& languageFolder, const std::string& englishFolder)
{
  HelpFiles files;
  files.helpFile = In(languageFolder, "", "Help.chm");
  if (!FileExists(files.helpFile))
    files.helpFile = In(englishFolder, "", "Help.chm");
  for (int i = 0; i < kHelpDocumentCount; ++i) {
    const std::string_view name = kDocumentNames[i];
    const std::string pdf = std::string(name) + ".pdf";
    HelpDocument& document = files.documents[i];
    document = {In(languageFolder, name, "PDFLaunch.exe"), In(languageFolder, name, pdf)};
    if (!FileExists(document.launcher))
      document = {In(englishFolder, name, "PDFLaunch.exe"), In(englishFolder, name, pdf)};
  }
  return files;
}
