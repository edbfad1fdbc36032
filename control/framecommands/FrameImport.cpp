/*
 * Asks for a file and routes it by its extension: a mobile archive goes to an importer made for
 * that one import, and any other file is opened by the application as a new document. RunImport
 * reads the mobile extension once and uses it for both the dialog's filter and the routing, so the
 * two agree. Archive errors are logged and then shown.
 */
#include "control/framecommands/FrameImport.h"

#include "afx/MessageBox.h"
#include "casebook/xml/MobileArchiveImporter.h"
#include "core/app/CAppCommon.h"
#include "core/base/Log.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"

#include <boost/algorithm/string/predicate.hpp>
#include <filesystem>
#include <memory>

namespace FrameCommands {
namespace {

// The importer makes a new editor frame for the casebook it writes when it is given no target.
constexpr int kImportWithUserInterface = 1;

bool HasMobileExtension(const std::string& path, const std::string& mobileExtension)
{
  // The extension taken from the path includes its dot, so mobileExtension must have one too: with
  // ".abcm", "Case.ABCM" matches and "Case.abc" does not. The empty test comes first because a
  // file without an extension would otherwise equal an empty setting and count as an archive.
  return !mobileExtension.empty() &&
         boost::algorithm::iequals(std::filesystem::path(path).extension().string(), mobileExtension);
}

void ImportArchive(const std::string& path)
{
  const MobileArchiveImporterFactory factory = g_mobileArchiveImporter.Get();
  const std::unique_ptr<IMobileArchiveImporter> importer = factory ? factory() : nullptr;
  std::string error;
  if (importer) {
    std::string casebookPath;
    static_cast<void>(importer->ImportArchive(path, casebookPath, error, kImportWithUserInterface));
  } else {
    error = kMobileImportUnavailable;
  }
  // An empty text counts as success, including when the user interface flag let the importer open
  // the result.
  if (error.empty())
    return;
  QLOG(kLogError) << "Import of " << path << " failed: " << error;
  if (CAppCommon* app = GetAppCommon())
    app->ShowMessage(error, MB_OK | MB_ICONERROR);
}

}  // namespace

FilePromptRequest ImportPrompt(const std::string& shortName, const std::string& mobileExtension)
{
  FilePromptRequest request;
  request.title = LoadResString(kStrImportTitle);
  request.filters.emplace_back(shortName + " Mobile (*" + mobileExtension + ")", "*" + mobileExtension);
  request.filters.emplace_back(LoadResString(kStrCasebookXmlFiles), "*.xml");
  return request;
}

void ImportFile(const std::string& path, const std::string& mobileExtension)
{
  if (HasMobileExtension(path, mobileExtension)) {
    ImportArchive(path);
    return;
  }
  if (CAppCommon* app = GetAppCommon())
    app->OpenNewDocument("", path);
}

void RunImport()
{
  const kGlobals* globals = GetCurrentGlobals();
  if (!globals)
    return;
  // The mobile application's archives carry the casebook extension followed by "m".
  const std::string mobileExtension = globals->GetCompanionExt();
  std::string path;
  if (RunFilePrompt(ImportPrompt(globals->GetShortProductName(), mobileExtension), path))
    ImportFile(path, mobileExtension);
}

}  // namespace FrameCommands
