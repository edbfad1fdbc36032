/*
 * Finds the zeruriz document that belongs to a casebook document and answers questions from it:
 * texts, settings, copies of drawings, row parts. Qry_ZerurizForDoc is the centre: it returns the
 * document itself, a folder zeruriz or an embedded one, and the other document queries start there
 * and give an empty result when it finds none. Folder documents are loaded when first needed, and
 * an empty m_folder counts as not yet loaded. Embedded ones are collected as documents ask for
 * them.
 */
#include "core/tables/ZerurizCache.h"

#include "afx/TextUtil.h"
#include "core/base/Log.h"
#include "core/base/kResult.h"
#include "core/files/FileUtil.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/model/IDrawing.h"
#include "core/seams/model/IFormHelper.h"
#include "core/seams/model/IWorkbook.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/DocPropertyInt.h"
#include "core/tables/ZerurizProperties.h"
#include "markup/XmlCursor.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

constexpr std::string_view kZerurizExtension = ".brfs";
// Load flags of folder zerurizs: custom settings, navigation file and logo.
constexpr int kFolderZerurizLoadFlags = 7;
// Module number of the zeruriz queries in result location tags.
constexpr int kZerurizModule = 31;

// A non-owning pointer to a document the caller keeps alive.
ZerurizCache::ZerurizPtr Unowned(ICasebookDocument& doc)
{
  // The aliasing constructor with an empty owner counts no references, so dropping the result does
  // not delete doc.
  return ZerurizCache::ZerurizPtr(ZerurizCache::ZerurizPtr(), &doc);
}

}  // namespace

ZerurizCache::ZerurizCache(ZerurizServices services) : m_services(std::move(services)) {}

std::string ZerurizCache::FormsFolder() const
{
  return m_services.formsFolder ? m_services.formsFolder() : std::string();
}

void ZerurizCache::FreeZerurizs()
{
  m_folder.clear();
  m_embedded.clear();
}

// Embedded zerurizs are dropped but not reloaded; Qry_ZerurizForDoc fetches them again on demand.
void ZerurizCache::LoadZerurizs()
{
  FreeZerurizs();
  LoadFolderZerurizs();
}

// Scans the folder itself, not its subfolders. The error_code forms keep a missing or unreadable
// folder from throwing; the list then stays empty or ends early. Directory order is unspecified,
// so do not rely on which of two files with the same master name comes first.
void ZerurizCache::LoadFolderZerurizs()
{
  m_folder.clear();
  const std::string folder = FormsFolder();
  std::error_code error;
  if (folder.empty() || !std::filesystem::is_directory(folder, error) || !m_services.loadZerurizFromFile)
    return;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::filesystem::path& path = it->path();
    if (!TextUtil::EqualsNoCase(path.extension().string(), kZerurizExtension) || !it->is_regular_file(error))
      continue;
    // A file that gives null is left out, so the list holds no null pointers and the searches need
    // not test for them.
    if (ZerurizPtr zeruriz = m_services.loadZerurizFromFile(path.string(), kFolderZerurizLoadFlags))
      m_folder.push_back(std::move(zeruriz));
  }
}

// With no usable file in the folder, each call scans it again.
int ZerurizCache::GetZerurizCount()
{
  if (m_folder.empty())
    LoadFolderZerurizs();
  return static_cast<int>(m_folder.size());
}

// The comparison is exact, unlike that of FindByMasterFile, which ignores case.
ZerurizCache::ZerurizPtr ZerurizCache::FindZerurizByMasterFile(const std::string& name)
{
  if (m_folder.empty())
    LoadFolderZerurizs();
  for (const ZerurizPtr& zeruriz : m_folder)
    if (zeruriz->GetDocProperty(kDocPropFsMasterFile) == name)
      return zeruriz;
  return nullptr;
}

// Compares addresses, not names, and does not trigger a load: before the first load the answer is
// false.
bool ZerurizCache::IsFolderZeruriz(const ICasebookDocument* zeruriz) const
{
  for (const ZerurizPtr& known : m_folder)
    if (known.get() == zeruriz)
      return true;
  return false;
}

ZerurizCache::ZerurizPtr ZerurizCache::FindByMasterFile(const std::vector<ZerurizPtr>& list,
                                                        const std::string& masterFile) const
{
  for (const ZerurizPtr& zeruriz : list)
    if (TextUtil::EqualsNoCase(zeruriz->GetDocProperty(kDocPropFsMasterFile), masterFile))
      return zeruriz;
  return nullptr;
}

ZerurizCache::ZerurizPtr ZerurizCache::Qry_ZerurizForDoc(ICasebookDocument& doc)
{
  int docType = Qry_DocPropertyInt(doc, kDocPropDocType);
  // Type 0 stands for unknown. The detected type is stored in the document, so this query can
  // change doc.
  if (docType == 0) {
    docType = doc.DetectDocType();
    if (docType != 0)
      doc.SetDocProperty(kDocPropDocType, std::to_string(docType));
  }
  if (docType == kDocTypeZeruriz)
    return Unowned(doc);

  const std::string masterFile = doc.GetFsMasterFile();
  if (masterFile.empty())
    return nullptr;
  if (m_folder.empty())
    LoadFolderZerurizs();
  // The folder is searched before the embedded list, so a folder zeruriz wins over one carried by
  // a document.
  if (ZerurizPtr zeruriz = FindByMasterFile(m_folder, masterFile))
    return zeruriz;
  if (ZerurizPtr zeruriz = FindByMasterFile(m_embedded, masterFile))
    return zeruriz;
  std::string error;
  ZerurizPtr embedded = doc.LoadEmbeddedZerurizMaster(error);
  if (embedded)
    m_embedded.push_back(embedded);
  return embedded;
}

std::string ZerurizCache::Qry_ZerurizText(ICasebookDocument& doc, std::uint16_t docProperty)
{
  ZerurizPtr zeruriz = Qry_ZerurizForDoc(doc);
  return zeruriz ? zeruriz->GetDocProperty(docProperty) : std::string();
}

// Looks through the setting children of the root element and returns the first whose name
// attribute matches exactly. Missing settings, XML that does not parse and an unknown name all
// give an empty text.
std::string ZerurizCache::Qry_ZerurizSetting(ICasebookDocument& doc, const std::string& name)
{
  const std::string settings = Qry_ZerurizText(doc, kDocPropFsCustSettings);
  if (settings.empty())
    return {};
  XmlCursor xml;
  if (!xml.Parse(settings) || !xml.FindNext())
    return {};
  // The name is compared as a value, never put into a query.
  while (xml.FindChild("setting"))
    if (xml.ChildAttribute("name") == name)
      return xml.ChildData();
  return {};
}

// Properties are set on the copy, which the caller owns, not on the drawing in the zeruriz.
std::unique_ptr<IDrawing> ZerurizCache::Qry_ZerurizFormItem(ICasebookDocument& doc, const std::string& drawingName)
{
  ZerurizPtr zeruriz = Qry_ZerurizForDoc(doc);
  IWorkbook* workbook = zeruriz ? zeruriz->GetWrkBk() : nullptr;
  IDrawing* source = workbook ? workbook->LookupByName(drawingName) : nullptr;
  if (!source)
    return nullptr;
  std::unique_ptr<IDrawing> copy = source->CloneDrawing();
  if (!copy)
    return nullptr;
  if (std::atoi(copy->Qry_Property(kPropSceneType).c_str()) == kSceneTypeForm &&
      copy->Qry_Flag(kFlagFormShowInMngr.flagSet, kFlagFormShowInMngr.bits))
    copy->SetProperty(kPropFormGroupName, source->Qry_Property(kPropFormGroupName));
  copy->SetProperty(kPropZerurizName, source->GetName());
  return copy;
}

std::unique_ptr<IWorkbook> ZerurizCache::Qry_ZerurizGroupWorkbook(ICasebookDocument& doc, const std::string& groupName)
{
  ZerurizPtr zeruriz = Qry_ZerurizForDoc(doc);
  IWorkbook* source = zeruriz ? zeruriz->GetWrkBk() : nullptr;
  if (!source)
    return nullptr;
  std::unique_ptr<IWorkbook> group = source->NewEmptyWorkbook();
  if (!group)
    return nullptr;
  for (std::uint32_t id : source->Qry_DrawingIds()) {
    IDrawing* drawing = source->Lookup(id);
    if (!drawing || !TextUtil::EqualsNoCase(drawing->Qry_Property(kPropFormGroupName), groupName))
      continue;
    if (std::unique_ptr<IDrawing> copy = drawing->CloneDrawing())
      group->AddDrawing(std::move(copy));
  }
  // A group without drawings is reported as null, so callers have one case to test.
  if (group->GetDrawingCount() == 0)
    return nullptr;
  return group;
}

int ZerurizCache::Qry_ZerurizRowContent(ICasebookDocument& doc, const std::string& drawingName,
                                        const std::string& partName, const DynRowPartArgs& args,
                                        std::unique_ptr<IDynRowPart>& part)
{
  ZerurizPtr zeruriz = Qry_ZerurizForDoc(doc);
  IWorkbook* workbook = zeruriz ? zeruriz->GetWrkBk() : nullptr;
  IDrawing* drawing = workbook ? workbook->LookupByName(drawingName) : nullptr;
  IFormHelper* helper = drawing ? drawing->GetFormHelper() : nullptr;
  // Any missing link, from zeruriz to form helper, ends here with 0 and leaves part untouched.
  if (!helper)
    return 0;
  return helper->Qry_DynRowPart(partName, args, part);
}

int ZerurizCache::Qry_ZerurizForDiagramWorkbookImport(std::string& zerurizName, std::string& transformPath,
                                                      std::string& error)
{
  // Cleared first so that a failure leaves no old names behind. The error text is not cleared: it
  // is written when the transform file is missing, and the other failures leave it as it was.
  zerurizName.clear();
  transformPath.clear();
  const std::string wanted = IniReadString("WorkbookZerurizs", "workbook", "Basic Diagram.brfs");
  if (m_folder.empty())
    LoadFolderZerurizs();
  // Only the installation's own zerurizs convert workbooks; embedded ones are not searched.
  if (ZerurizPtr zeruriz = FindByMasterFile(m_folder, wanted)) {
    const std::string transformName = zeruriz->GetWorkbookXslName();
    if (!transformName.empty()) {
      const std::string path =
          FileUtil::ResolvePathIgnoringCase((std::filesystem::path(FormsFolder()) / transformName).string());
      std::error_code missing;
      if (std::filesystem::exists(path, missing)) {
        // This is the name from the settings, whose case may differ from the stored master file
        // name.
        zerurizName = wanted;
        transformPath = path;
        return 1;
      }
      error = kResult(false, 5665, kZerurizModule, __LINE__).Arg1(path).Arg2(wanted).m_msgText;
      QLOG(kLogError) << "Transform file (" << path << ") does not exist for zeruriz " << wanted;
    }
  }
  QLOG(kLogError) << "Failed to locate zeruriz for workbook conversion";
  return 0;
}
