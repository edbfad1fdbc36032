// The presentation export command: the output file from the user, the data file, then the
// presentation generator started on both with the zeruriz's template folder.

#include "casebook/document/CCasebookDoc.h"
#include "core/base/GlobalUtil.h"
#include "core/files/FileHelpers.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "core/seams/desktop/FilePrompt.h"
#include "core/settings/FolderMacros.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ZerurizCache.h"
#include "shell/StartProgram.h"

#include <filesystem>

namespace presentation_export {
namespace {

constexpr UINT kStrUnableToOpen = 6787;
constexpr UINT kStrPresentationExtension = 7050;
constexpr UINT kStrPresentationFilter = 7051;
constexpr UINT kStrNoTemplateFolder = 7055;
constexpr std::uint16_t kPropFsDescription = 2;
constexpr char kGeneratorPath[] = "utils/Slatework";
constexpr char kTemplateFolderSetting[] = "PptTemplateFolder";

}  // namespace
}  // namespace presentation_export

void CCasebookDoc::ExportPresentation()
{
  using namespace presentation_export;
  const std::string extension = LoadResString(kStrPresentationExtension);
  FilePromptRequest request;
  request.save = true;
  request.defaultExtension = extension;
  request.fileName = Qry_ExportName() + "." + extension;
  request.filters.emplace_back(LoadResString(kStrPresentationFilter), "*" + extension);
  request.initialFolder = IniReadString("Folders", "PowerPoint", "");
  std::string output;
  if (!RunFilePrompt(request, output))
    return;

  std::string dataPath;
  std::string logoPath;
  std::string error;
  if (!WritePresentationData(dataPath, logoPath, error)) {
    ShowError(error);
    return;
  }

  kGlobals* globals = GetCurrentGlobals();
  const std::string generator =
      globals ? (std::filesystem::path(globals->GetFolders().forms) / kGeneratorPath).string() : std::string();
  if (!FileExists(generator)) {
    ShowError(FormatNumberedMessage(kStrUnableToOpen, {generator}));
    return;
  }
  ZerurizCache* zerurizs = globals ? &globals->GetZerurizCache() : nullptr;
  const std::string templateFolder =
      zerurizs ? ExpandFolderMacros(zerurizs->Qry_ZerurizSetting(*this, kTemplateFolderSetting)) : std::string();
  if (templateFolder.empty()) {
    // Without a template folder the generator has nothing to build on: say what is missing.
    const std::string zeruriz = zerurizs ? zerurizs->Qry_ZerurizText(*this, kPropFsDescription) : std::string();
    ShowError(FormatNumberedMessage(kStrNoTemplateFolder, {zeruriz}));
    return;
  }
  if (!IsDirectory(templateFolder)) {
    ShowError(FormatNumberedMessage(kStrUnableToOpen, {templateFolder}));
    return;
  }

  // One argument, handed over as it is: no shell ever reads the user's path or the zeruriz's text.
  const int failure = shell::StartProgram(generator, {output + "|" + dataPath + "|" + templateFolder});
  if (failure != 0)
    ShowError(GlobalUtil::GetSystemErrorText(failure));
}
