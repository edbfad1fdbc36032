// The casebook document's save commands: the framework's save and save-as, the check of essential
// form values, the proposed casebook name, the XML target and the document-level steps around the
// compound save routes.

#include "afx/CFile.h"
#include "afx/CFileException.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/DocumentNames.h"
#include "core/base/GuidText.h"
#include "core/base/Log.h"
#include "core/base/kResult.h"
#include "core/commands/WindowMessages.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "core/seams/desktop/IDocumentView.h"
#include "core/seams/model/IWorkbook.h"
#include "core/tables/ZerurizCache.h"
#include "shapes/events/kBroadcastResources.h"

#include <boost/algorithm/string/predicate.hpp>
#include <filesystem>

namespace {

// Surrounds the storage routes with the steps a save command needs. DoFileSave and DoSave come
// first: they record pending history, check the required values and propose a name, and the
// framework then calls OnSaveDocument with the final path. There the views are told, XML output
// and copies branch off, and the document's GUID is settled. What remains goes to SaveCompound
// when a working file exists and to the framework's own save when not.
constexpr std::uint16_t kPropCasebookGuid = 25;
constexpr std::uint16_t kPropFsXmlRoot = 5;
constexpr LPARAM kHintNameChanged = 1834;
constexpr UINT kStrSaveNeedsEssentialValues = 8303;
constexpr UINT kStrNoXmlOutput = 6799;
constexpr UINT kStrXmlTargetUnopened = 6791;
constexpr int kSaveCheckLevel = 64;
constexpr char kXmlTargetExtension[] = ".xml";
constexpr char kSavedZerurizExtension[] = ".brfs";

bool HasExtension(const std::string& path, const char* extension)
{
  // Only the last extension counts, in any letter case: "a.XML" matches ".xml", "a.xml.bak" does
  // not, and a file named just ".xml" has no extension at all.
  return boost::algorithm::iequals(std::filesystem::path(path).extension().string(), extension);
}

}  // namespace

void CCasebookDoc::NotifyViewsBeforeSave()
{
  for (IDocumentView* view : GetViews())
    view->SendMessage(Messages::kBeforeSave, 0, 0);
}

bool CCasebookDoc::OnSaveDocument(const std::string& path)
{
  m_lastError.clear();
  NotifyViewsBeforeSave();
  // The XML is the file asked for: the compound files, the identity and the modified state stay.
  if (HasExtension(path, kXmlTargetExtension))
    return SaveXmlFile(path);

  // Kept so that a failed save further down can put the old value back, even an empty one.
  const std::string previousId = GetDocProperty(kPropCasebookGuid);
  if (previousId.empty())
    SetDocProperty(kPropCasebookGuid, CreateGuidString());
  StoreLatentData();
  // A copy leaves here, ahead of the new-name steps and the clearing of the modified flag, because
  // the document itself stays with its present file.
  if (m_saveCopyMode)
    return m_tempStorage ? SaveCopy(path) : SaveDocumentToFlatFile(*this, path);

  const std::string current = GetPathName();
  // A document without a path also counts as renamed, but it keeps the GUID it has; only one that
  // already had a file and no working file gets a new one.
  if (!boost::algorithm::iequals(current, path)) {
    // A flat document saved under a new name becomes a new casebook.
    if (!current.empty() && !m_tempStorage)
      SetDocProperty(kPropCasebookGuid, CreateGuidString());
    if (GetDocType() == kDocTypeCasebook) {
      if (IWorkbook* workbook = GetWrkBk()) {
        kBroadcastResources resources;
        resources.document = this;
        workbook->Ntfy_broadcast("DOCNAME_CHANGE", path, resources);
      }
      UpdateAllViews(kHintNameChanged);
    }
  }

  bool saved = false;
  if (m_tempStorage) {
    saved = SaveCompound(path, m_lastError);
    // The framework's OnSaveDocument clears the modified flag itself, so only the compound route
    // has to do it here.
    if (saved)
      SetModifiedFlag(false);
    else if (!m_lastError.empty())
      ShowError(m_lastError);
  } else {
    saved = CDocument::OnSaveDocument(path);
  }
  if (saved && HasExtension(path, kSavedZerurizExtension)) {
    FreeLoadedZerurizs();
    WriteGuidReportFile(path);
  }
  if (!saved)
    SetDocProperty(kPropCasebookGuid, previousId);
  if (GetDocType() == kDocTypeTemplate)
    UpdateSavedTemplateEntry(path, m_templateIdentity);
  return saved;
}

bool CCasebookDoc::SaveXmlFile(const std::string& path)
{
  if (Qry_ZerurizText(kPropFsXmlRoot).empty()) {
    m_lastError = FormatNumberedMessage(kStrNoXmlOutput, {Qry_ZerurizText(kPropFsDescription)});
    ShowError(m_lastError);
    return false;
  }
  // Built before the file opens, so that a failed build leaves an existing file as it was.
  kResult result(true, 0, kDocumentModule, __LINE__);
  std::string xml;
  if (!BuildCasebookXml(result, xml, {})) {
    m_lastError = result.m_msgText;
    ShowError(m_lastError);
    return false;
  }
  CFile file;
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive)) {
    m_lastError = FormatNumberedMessage(kStrXmlTargetUnopened, {path});
    ShowError(m_lastError);
    return false;
  }
  try {
    file.Write(xml.data(), static_cast<UINT>(xml.size()));
    // Close stands inside the try because writing out the last data can still fail there. After an
    // exception, Abort closes the file without throwing.
    file.Close();
    return true;
  } catch (const CFileException& exception) {
    m_lastError = exception.what();
  }
  file.Abort();
  ShowError(m_lastError);
  return false;
}

bool CCasebookDoc::ValidateBeforeSave()
{
  if (GetDocType() != kDocTypeCasebook)
    return true;
  std::vector<std::unique_ptr<kValidationItem>> items;
  CollectValidationItems(kSaveCheckLevel, items);
  if (items.empty())
    return true;
  std::string text = LoadResString(kStrSaveNeedsEssentialValues);
  for (const auto& item : items)
    text += "\n" + item->message;
  m_lastError = text;
  ShowError(text);
  return false;
}

bool CCasebookDoc::DoSave(const std::string& path, bool replace)
{
  if (GetDocType() == kDocTypeCasebook && !ValidateBeforeSave())
    return false;
  if (path.empty() && GetPathName().empty()) {
    const std::string format = Qry_ZerurizText(kPropFsCaseNameFormat);
    const auto templateDocName = GetDocumentManagerServices().templateDocName;
    const std::string docName = templateDocName ? templateDocName() : std::string();
    // A name is proposed only while the title still begins with the template's document name: with
    // "Report", the title "report2" qualifies and "Harbour" does not.
    if (!format.empty() && !docName.empty() && boost::algorithm::istarts_with(GetTitle(), docName)) {
      std::string name, referenceErrors, constructionErrors;
      if (MakeCasebookName(format, name, referenceErrors, constructionErrors)) {
        const std::string oldTitle = GetTitle();
        // Given an empty path, the framework proposes the title as the file name. The built name
        // therefore stands in as title for the call, and the old title returns when the save fails
        // or is cancelled.
        SetTitle(name);
        const bool saved = CDocument::DoSave({}, replace);
        if (!saved)
          SetTitle(oldTitle);
        return saved;
      }
      std::string builderError = constructionErrors;
      if (!referenceErrors.empty())
        builderError += (builderError.empty() ? "" : "\n") + referenceErrors;
      // In quiet mode, or when no error text came back, the save goes on below with the title
      // unchanged.
      if (!builderError.empty() && !m_quiet) {
        ShowError(LoadResString(kStrSaveNeedsEssentialValues) + "\n" + builderError);
        return false;
      }
    }
  }
  return CDocument::DoSave(path, replace);
}

bool CCasebookDoc::DoFileSave()
{
  // The entry is made ahead of the framework's save, and recording it clears the pending flag, so
  // the save routes add no second one. A failed write is logged and does not stop the save.
  if (m_savedStorage && m_editHistoryPending && !m_editHistory.empty()) {
    RecordPendingSave();
    std::string error;
    if (!WriteEditHistory(*m_savedStorage, m_editHistory, error))
      QLOG(kLogError) << error;
  }
  return CDocument::DoFileSave();
}

void CCasebookDoc::OnFileSave()
{
  QLOG(kLogDebug4) << "BEGIN";
  // Read-only stops just the plain save. OnFileSaveAs has no such test, so the document can still
  // be stored under another name.
  if (!m_readOnly)
    CDocument::OnFileSave();
  QLOG(kLogDebug4) << "END";
}

void CCasebookDoc::OnFileSaveAs()
{
  QLOG(kLogDebug4) << "BEGIN";
  CDocument::OnFileSaveAs();
  QLOG(kLogDebug4) << "END";
}
