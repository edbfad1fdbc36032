/*
 * Runs the file prompts of the documents and closes the documents of the registered templates. A
 * prompt is built up in one request: filters first, then the start folder from the profile, then
 * the changes made by a held Ctrl key, and last the filters common to all such prompts. The order
 * matters, because Ctrl discards what was gathered before it. The active casebook, the globals and
 * the application object are looked up when needed and may each be absent.
 */
#include "core/documents/CDocManagerEx.h"

#include "core/app/CAppCommon.h"
#include "core/base/GlobalUtil.h"
#include "core/base/Log.h"
#include "core/display/KeyState.h"
#include "core/documents/OpenNewDocument.h"
#include "core/files/FileUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/desktop/FilePrompt.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/DocProperties.h"
#include "core/tables/EditTableCache.h"
#include "core/tables/ZerurizCache.h"

#include <cerrno>
#include <cstdlib>

namespace {

constexpr UINT kStrTemplatesFilter = 40798;
constexpr UINT kStrCasebookDocString = 145;
constexpr UINT kStrAllFilesFilter = 61442;
// Positions of the filter's name and extension within a document string. The extension carries its
// leading dot, which the code strips where a bare one is needed.
constexpr int kDocStringFilterName = 3;
constexpr int kDocStringFilterExt = 4;
constexpr int kDocTypeTemplate = 6;
constexpr char kTemplateExtension[] = ".pwdt";
// The zeruriz extension while the globals have not set theirs.
constexpr char kZerurizExtension[] = ".brfs";
constexpr char kSaveSection[] = "Save";
// The dialog's folder buffer holds 260 bytes with the terminating zero.
constexpr std::size_t kMaxFolderLength = 259;

// The casebook of the main window's frame; null when there is none.
ICasebookDocument* ActiveCasebook()
{
  const CAppCommon* app = GetAppCommon();
  IEditorFrame* frame = app ? app->GetMainWindow() : nullptr;
  return frame ? frame->GetActiveDocument() : nullptr;
}

// DocType of the document, worked out and stored when it is 0.
int DocumentType(ICasebookDocument& document)
{
  // atoi gives 0 for an empty or non-numeric text as well, so a property without a usable number
  // also leads to detection. A detected 0 is not stored, and the next call tries again.
  int type = std::atoi(document.GetDocProperty(kDocPropDocType).c_str());
  if (type == 0) {
    type = document.DetectDocType();
    if (type != 0)
      document.SetDocProperty(kDocPropDocType, std::to_string(type));
  }
  return type;
}

// Shared by closing all documents and by a prompt with Ctrl held. Without current globals there is
// nothing to free.
void FreeGlobalZerurizs()
{
  if (kGlobals* globals = GetCurrentGlobals()) {
    globals->GetZerurizCache().FreeZerurizs();
    globals->GetEditTableCache().FreeZerurizTables();
  }
}

}  // namespace

void CDocManagerEx::AddDocTemplate(ICasebookDocTemplate* docTemplate)
{
  if (docTemplate)
    m_templates.push_back(docTemplate);
}

void CDocManagerEx::CloseAllDocuments(bool endSession)
{
  QLOG(kLogInfo) << "BEGIN";
  for (ICasebookDocTemplate* docTemplate : m_templates)
    docTemplate->CloseAllDocuments(endSession);
  // The caches are emptied only after the templates have closed their documents, so closing still
  // finds them filled.
  FreeGlobalZerurizs();
  QLOG(kLogInfo) << "END";
}

void CDocManagerEx::AppendTemplateFilter(FilePromptRequest& request, const ICasebookDocTemplate& docTemplate,
                                         std::string* defaultExtension)
{
  const std::string name = docTemplate.GetDocString(kDocStringFilterName);
  const std::string extension = docTemplate.GetDocString(kDocStringFilterExt);
  // This also guards the substr(1) below, which throws on an empty string.
  if (name.empty() || extension.empty())
    return;
  request.filters.emplace_back(name, "*" + extension);
  if (defaultExtension) {
    *defaultExtension = extension.substr(1);
    // With ".kvd" the default extension is "kvd". The index counts from 0, so the filter just
    // added is the last one, at size minus 1.
    request.defaultExtension = *defaultExtension;
    request.filterIndex = static_cast<int>(request.filters.size()) - 1;
  }
}

bool CDocManagerEx::PromptTemplateSaveName(std::string& fileName)
{
  FilePromptRequest request;
  request.save = true;
  request.filters.emplace_back(LoadResString(kStrTemplatesFilter), std::string("*") + kTemplateExtension);
  request.fileName = FileUtil::GetFileName(fileName);
  // Skips the dot of ".pwdt".
  request.defaultExtension = kTemplateExtension + 1;
  request.strictTypes = true;
  std::string chosen;
  if (!RunFilePrompt(request, chosen))
    return false;
  // Assigned only after a choice; a cancelled prompt leaves the caller's name as it was.
  fileName = chosen;
  return true;
}

std::string CDocManagerEx::WithCasebookExtension(const std::string& fileName)
{
  const std::string extension = DocStringPart(LoadResString(kStrCasebookDocString), kDocStringFilterExt);
  const std::string fileExtension = FileUtil::GetFileExtension(fileName, true);
  // The empty extension is tested first because substr(1) would throw on it. With ".kvd",
  // "Plan.KVD" stays as it is and "Plan.txt" becomes "Plan.txt.kvd".
  if (extension.empty() || (!fileExtension.empty() &&
                            GlobalUtil::ToLowerCopy(fileExtension) == GlobalUtil::ToLowerCopy(extension.substr(1))))
    return fileName;
  return fileName + extension;
}

bool CDocManagerEx::DoPromptFileName(std::string& fileName, UINT titleId, DWORD flags, bool openDialog,
                                     ICasebookDocTemplate* docTemplate)
{
  static_cast<void>(flags);
  // The type is asked for only in save prompts, since DocumentType can store a property in the
  // document. This early return passes by the profile folders and leaves DefaultOtherFolder set
  // for a later prompt.
  if (ICasebookDocument* active = ActiveCasebook(); active && !openDialog && DocumentType(*active) == kDocTypeTemplate)
    return PromptTemplateSaveName(fileName);

  FilePromptRequest request;
  request.save = !openDialog;
  request.title = LoadResString(titleId);

  std::string defaultExtension;
  if (docTemplate) {
    AppendTemplateFilter(request, *docTemplate, &defaultExtension);
  } else {
    // Only the first template is handed the default extension. If it has no filter to add, no
    // later template takes its place.
    for (std::size_t i = 0; i < m_templates.size(); ++i)
      AppendTemplateFilter(request, *m_templates[i], i == 0 ? &defaultExtension : nullptr);
  }
  // Reached without templates, and also when none of them had both a filter name and an extension.
  if (request.filters.empty()) {
    const std::string docString = LoadResString(kStrCasebookDocString);
    const std::string extension = DocStringPart(docString, kDocStringFilterExt);
    request.filters.emplace_back(DocStringPart(docString, kDocStringFilterName), "*" + extension);
    fileName = WithCasebookExtension(fileName);
  }

  std::string initialFolder = IniReadString(kSaveSection, "DefaultFolder", "");
  const std::string otherFolder = IniReadString(kSaveSection, "DefaultOtherFolder", "");
  // The proposal moves along with the folder: "/a/Plan.kvd" with the other folder "/b" becomes
  // "/b/Plan.kvd".
  if (!otherFolder.empty()) {
    initialFolder = otherFolder;
    if (!fileName.empty())
      fileName = otherFolder + "/" + FileUtil::GetFileName(fileName);
  }

  kGlobals* globals = GetCurrentGlobals();
  if (openDialog && globals) {
    std::string zerurizName, transformPath, error;
    globals->GetZerurizCache().Qry_ZerurizForDiagramWorkbookImport(zerurizName, transformPath, error);
  }
  const bool ctrl = IsCtrlDown();
  // The index is reset with the filters because it may point at one just removed; 0 then means the
  // zeruriz filter added below. Without globals the start folder is empty.
  if (ctrl) {
    request.filters.clear();
    request.filterIndex = 0;
    FreeGlobalZerurizs();
    initialFolder = globals ? globals->GetFolders().forms : std::string();
  }
  const std::string zerurizExtension =
      globals && !globals->GetZerurizExt().empty() ? globals->GetZerurizExt() : std::string(kZerurizExtension);
  // Appended at the end, so an index set for a template's filter still points at the same one.
  request.filters.emplace_back("Zeruriz (*" + zerurizExtension + ")", "*" + zerurizExtension);
  request.filters.emplace_back(LoadResString(kStrAllFilesFilter), "*.*");

  request.fileName = fileName;
  // An open prompt without Ctrl gets no start folder from here, even when the profile names one.
  if ((request.save && !initialFolder.empty()) || ctrl)
    request.initialFolder = initialFolder.substr(0, kMaxFolderLength);

  std::string chosen;
  // The result is kept instead of returned at once, so that the other folder is cleared after a
  // cancelled prompt too. On cancel, fileName keeps any folder or extension given to the proposal
  // above.
  const bool ok = RunFilePrompt(request, chosen);
  if (ok) {
    fileName = chosen;
    if (request.save) {
      const std::string folder = FileUtil::GetParentFolder(chosen);
      CAppCommon* app = GetAppCommon();
      if (!app || !app->AddRecentFolder(folder)) {
        // Copied before logging starts, as the calls made for the log record could change errno.
        const int error = errno;
        QLOG(kLogWarning) << "Failed to save recent folder '" << folder << "'; Error: " << error;
      }
    }
  }
  // The other folder applies to one prompt only.
  IniWriteString(kSaveSection, "DefaultOtherFolder", "");
  return ok;
}
