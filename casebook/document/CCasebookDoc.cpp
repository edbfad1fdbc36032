/*
 * Builds, opens, types, names and closes one casebook document, and holds the process-wide hooks
 * that other subsystems install. Opening empties the document, applies the open-document limit,
 * discards the old working file and then takes the compound or the flat route; a failure is shown
 * before a second emptying clears its text. Emptying covers the in-memory content only, so closing
 * and destruction release the two storages themselves. The type worked out from the workbook,
 * header and path is returned but not stored here. Each hook is a slot whose setter returns the
 * previous value, which lets an installer put it back.
 */
#include "casebook/document/CCasebookDoc.h"

#include "afx/MessageBox.h"
#include "casebook/document/ProgramIdentity.h"
#include "casebook/document/SceneType.h"
#include "core/base/GlobalUtil.h"
#include "core/base/Log.h"
#include "core/documents/OpenMaxCheck.h"
#include "core/language/MessageTexts.h"
#include "core/seams/model/IDrawing.h"
#include "core/seams/model/IWorkbook.h"
#include "core/seams/module/ServiceSlot.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/tables/DocPropertyInt.h"
#include "core/tables/ShapeProperties.h"
#include "core/tables/ZerurizCache.h"
#include "storage/Storage.h"

#include <boost/algorithm/string/predicate.hpp>
#include <filesystem>
#include <thread>
#include <utility>

// Creation by name runs the default constructor, so such a document starts with empty attachment
// and custom list collections and no workbook.
IMPLEMENT_DYNCREATE(CCasebookDoc, CDocument)
// Lower layers (the core's document loading) create documents by this name. The class is not
// serialisable, so no archive can create one.
[[maybe_unused]] static const bool casebookDocRegistered = AfxRegisterClass(RUNTIME_CLASS(CCasebookDoc));

namespace {

constexpr char kCasebookExtension[] = ".zqt";
constexpr char kWorkbookClassName[] = "kWrkBk";
constexpr char kSceneTypeNine[] = "9";
// Compared with a strict "greater than": a header of format 125 still needs evidence from the
// path, one of format 126 does not.
constexpr BYTE kLastFormatWithoutTemplateMark = 125;

// Whether `folder` holds a file named like "icon*.kvi" (letter case ignored, as the file system of the
// stored paths does).
bool FolderHoldsIconFiles(const std::filesystem::path& folder)
{
  // With the error code, a folder that cannot be opened gives an end iterator instead of an
  // exception, so the result is false. That covers the empty parent path of a bare file name.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (boost::algorithm::istarts_with(name, "icon") && boost::algorithm::iends_with(name, ".kvi"))
      return true;
  }
  return false;
}

}  // namespace

CCasebookDoc::CCasebookDoc()
{
  m_attachments = MakeAttachmentColl();
  m_customLists = MakeCustomListColl();
}

// Delegates so that the collections exist here too.
CCasebookDoc::CCasebookDoc(std::unique_ptr<CObject> workbook) : CCasebookDoc()
{
  m_workbook = std::move(workbook);
}

CCasebookDoc::~CCasebookDoc()
{
  DeleteContents();
  m_savedStorage.reset();
  DiscardTempStorage();
}

IWorkbook* CCasebookDoc::GetWrkBk()
{
  // A failed creation leaves the member null, so the next call tries again. The document keeps
  // ownership: the returned pointer is dead once DeleteContents has run.
  if (!m_workbook)
    m_workbook.reset(CRuntimeClass::CreateObject(kWorkbookClassName));
  return dynamic_cast<IWorkbook*>(m_workbook.get());
}

void CCasebookDoc::DeleteContents()
{
  // The scripts may still hold the workbook and the attachments: they go first.
  m_scriptMgr.reset();
  m_workbook.reset();
  if (m_customLists) {
    // The collection is shared, so RemoveAll empties it for its other holders as well. Afterwards
    // the document has no list collection until one is set, whereas the attachment collection
    // object stays and is only emptied.
    m_customLists->RemoveAll();
    m_customLists.reset();
  }
  if (m_attachments)
    m_attachments->RemoveAll();
  m_removedAttachments.clear();
  m_docFlags = 0;
  m_docValue = 0;
  m_properties.clear();
  // Has to be cleared before new content takes its path, because SetPathName ignores a read-only
  // document.
  m_readOnly = false;
  m_saveCopyMode = false;
  m_editHistoryPending = false;
  m_header.reset();
  m_lastError.clear();
  m_editHistory.clear();
}

void CCasebookDoc::RecordSaveInEditHistory()
{
  // Looks at the newest entry only: saves in a row share the entry of the first one, and a save
  // after an entry of another kind adds a new one.
  if (!m_editHistory.empty() && m_editHistory.back().kind == kEditSaved)
    return;
  AddEditHistoryEntry(kEditSaved, {}, GlobalUtil::GetCurrentUserName(), GlobalUtil::GetComputerName(), m_editHistory);
}

void CCasebookDoc::SetPathName(const std::string& path, bool addToRecent)
{
  if (m_readOnly)
    return;
  const std::filesystem::path given(path);
  const std::string extension = given.extension().string();
  if (boost::algorithm::iequals(extension, ".xml"))
    return;
  std::string newPath = path;
  if (path.empty())
    newPath = GetTitle() + kCasebookExtension;
  else if (extension.empty())
    newPath = path + kCasebookExtension;
  else if (Qry_DocPropertyInt(*this, kPropDocType) == kDocTypeCasebook &&
           !boost::algorithm::iequals(extension, kCasebookExtension))
  {
    // Only the last extension is replaced: a casebook path "a/plan.v2.old" becomes
    // "a/plan.v2.zqt", while a document whose stored type is not casebook keeps it as given.
    newPath = (given.parent_path() / (given.stem().string() + kCasebookExtension)).string();
    QLOG(kLogInfo) << "Change document filename to: " << newPath;
  }
  CDocument::SetPathName(newPath, addToRecent);
}

int CCasebookDoc::DetectDocType(const std::string& path)
{
  if (const int stored = Qry_DocPropertyInt(*this, kPropDocType); stored != 0)
    return stored;
  // Reads the member instead of calling GetWrkBk, so that asking for the type does not create an
  // empty workbook.
  IWorkbook* workbook = dynamic_cast<IWorkbook*>(m_workbook.get());
  if (!workbook || workbook->GetDrawingCount() == 0)
    return 0;
  if (workbook->LookupByName("Zeruriz Master"))
    return kDocTypeZeruriz;
  IDrawing* firstDiagram = nullptr;
  // The scan goes on past the first diagram because a form page anywhere decides for a casebook.
  // The diagram tests below therefore run only when no form page exists.
  for (const std::uint32_t id : workbook->Qry_DrawingIds()) {
    IDrawing* drawing = workbook->Lookup(id);
    if (!drawing)
      continue;
    if (IsFormPage(*drawing))
      return kDocTypeCasebook;
    if (!firstDiagram)
      firstDiagram = drawing;
  }
  if (!firstDiagram)
    return 0;
  if (firstDiagram->Qry_Property(kPropSceneType) == kSceneTypeNine)
    return kDocTypeSceneType9;
  if (firstDiagram->Qry_Property(kPropIconLabel).empty())
    return 0;
  if (m_header && m_header->GetVersion() > kLastFormatWithoutTemplateMark)
    return kDocTypeTemplate;
  if (path.empty())
    return 0;
  const std::filesystem::path file(path);
  if (boost::algorithm::iequals(file.extension().string(), ".pwdt") || FolderHoldsIconFiles(file.parent_path()))
    return kDocTypeTemplate;
  return 0;
}

bool CCasebookDoc::RefusedByOpenMax() const
{
  // Without a known count nothing is refused. Message display affects only the box, not the
  // answer.
  const std::optional<int> open = OpenDocumentCountNow();
  const auto refusal = open ? OpenMaxRefusal(*open, ProgramProductName()) : std::nullopt;
  if (refusal && IsMessageDisplayOn())
    AfxMessageBox(*refusal, MB_OK);
  return refusal.has_value();
}

bool CCasebookDoc::OnOpenDocument(const std::string& path)
{
  DeleteContents();
  if (RefusedByOpenMax())
    return false;
  DiscardTempStorage();
  const bool opened =
      storage::Succeeded(storage::Storage::IsCompoundFile(path)) ? OpenCompoundFile(path) : OpenFlatFile(path);
  if (opened)
    return true;
  // Must come before the second DeleteContents, which clears m_lastError; after a failed opening
  // GetLastError is empty.
  if (!m_lastError.empty())
    ShowError(m_lastError);
  DeleteContents();
  return false;
}

void CCasebookDoc::OnCloseDocument()
{
  // Automatic deletion is off during the base call so that the object still exists when its
  // storages are released below. The remembered value then decides, and no member may be touched
  // after the delete.
  const bool autoDelete = m_bAutoDelete;
  m_bAutoDelete = false;
  CDocument::OnCloseDocument();
  m_savedStorage.reset();
  DiscardTempStorage();
  if (autoDelete)
    delete this;
}

void CCasebookDoc::ShowError(const std::string& text) const
{
  if (!m_quiet && IsMessageDisplayOn())
    AfxMessageBox(text, MB_OK);
}

namespace {
ServiceSlot<XmlLoadProgress> gXmlLoadProgress;
ServiceSlot<CasebookSaveServices> gCasebookSaveServices;
ServiceSlot<CasebookNameSources> gCasebookNameSources;
ServiceSlot<ZerurizListSource> gZerurizList;
ServiceSlot<StorageRetryPause> gStorageRetryPause;
}  // namespace

XmlLoadProgress SetXmlLoadProgress(XmlLoadProgress progress)
{
  return gXmlLoadProgress.Exchange(std::move(progress));
}

XmlLoadProgress GetXmlLoadProgress()
{
  return gXmlLoadProgress.Get();
}

CasebookSaveServices SetCasebookSaveServices(CasebookSaveServices services)
{
  return gCasebookSaveServices.Exchange(std::move(services));
}

CasebookSaveServices GetCasebookSaveServices()
{
  return gCasebookSaveServices.Get();
}

CasebookNameSources SetCasebookNameSources(CasebookNameSources services)
{
  return gCasebookNameSources.Exchange(std::move(services));
}

CasebookNameSources GetCasebookNameSources()
{
  return gCasebookNameSources.Get();
}

ZerurizListSource SetZerurizListSource(ZerurizListSource source)
{
  return gZerurizList.Exchange(std::move(source));
}

ZerurizListSource GetZerurizListSource()
{
  return gZerurizList.Get();
}

StorageRetryPause SetStorageRetryPause(StorageRetryPause pause)
{
  return gStorageRetryPause.Exchange(std::move(pause));
}

StorageRetryPause GetStorageRetryPause()
{
  return gStorageRetryPause.Get();
}

void PauseBeforeStorageRetry(std::chrono::milliseconds pause)
{
  // The local copy keeps the function alive during the call, even if another one is installed
  // meanwhile.
  if (const StorageRetryPause installed = gStorageRetryPause.Get())
    installed(pause);
  else
    std::this_thread::sleep_for(pause);
}

ZerurizCache* CurrentZerurizList()
{
  const ZerurizListSource source = gZerurizList.Get();
  return source ? source() : nullptr;
}

void UpdateSavedTemplateEntry(const std::string& path, const std::string& identity)
{
  const CasebookSaveServices services = gCasebookSaveServices.Get();
  if (services.updateTemplateLibraryEntry)
    services.updateTemplateLibraryEntry(path, identity);
}

void FreeLoadedZerurizs()
{
  // An installed service replaces the default instead of adding to it: the globals' list is then
  // left to that service.
  const CasebookSaveServices services = gCasebookSaveServices.Get();
  if (services.freeZerurizs)
    services.freeZerurizs();
  else if (ZerurizCache* zerurizs = CurrentZerurizList())
    zerurizs->FreeZerurizs();
}
