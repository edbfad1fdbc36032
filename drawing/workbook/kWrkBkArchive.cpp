// The workbook's record and the upgrade of the form-page links of workbooks older than schema 5.

#include "afx/ArchiveCollections.h"
#include "afx/CArchive.h"
#include "afx/CFile.h"
#include "afx/CRuntimeClass.h"
#include "afx/TextUtil.h"
#include "core/base/GuidText.h"
#include "core/base/SerializeByte.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/WorkbookFacts.h"
#include "drawing/workbook/kWrkBk.h"

#include <map>

namespace {
constexpr BYTE kFirstPropertySchema = 4;
constexpr BYTE kFirstGroupNameSchema = 2;
// A property entry takes at least its 16-bit number and a one-byte string length.
constexpr ULONGLONG kMinPropertySize = 3;

// The zeruriz test is on the name of the file the bytes come from: its last five characters are
// the zeruriz extension without regard to case.
bool IsZerurizFile(const CArchive& ar)
{
  const kGlobals* globals = GetCurrentGlobals();
  std::string extension = globals ? globals->GetZerurizExt() : std::string();
  if (extension.empty())
    extension = ".brfs";
  const std::string path = ar.GetFile() ? ar.GetFile()->GetFilePath() : std::string();
  return path.size() >= extension.size() &&
         TextUtil::EqualsNoCase(std::string_view(path).substr(path.size() - extension.size()), extension);
}

// The drawing-view item of the form named as the old link named it: by the whole text, else by the
// part after its last ":" (empty when it has none). Null when the class is not known yet.
kShape* FindViewItem(kDrawing& form, const std::string& viewName, const std::string& shortName)
{
  const CRuntimeClass* viewClass = CRuntimeClass::FromName("fiDrView");
  if (!viewClass)
    return nullptr;
  kShape* item = form.Qry_FormItemByProperty(viewClass, kPropName, viewName);
  if (!item && !shortName.empty())
    item = form.Qry_FormItemByProperty(viewClass, kPropName, shortName);
  return item;
}
}  // namespace

void kWrkBk::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    SerializeByte(ar, kSchema);
    m_drawings.Serialize(ar);
    ar.WriteCount(m_properties.size());
    for (const auto& [number, text] : m_properties)
      ar << number << text;
    return;
  }
  const BYTE schema = SerializeByte(ar, 0);
  m_properties.clear();
  try {
    LoadBody(ar, schema);
  } catch (...) {
    // A workbook read in part is discarded whole.
    m_properties.clear();
    m_drawings.RemoveAll();
    throw;
  }
  if (schema < kSchema && Qry_Property(kPropGuid).empty() && Qry_FormCount() > 0 && Qry_DiagramCount() > 0)
    Exec_UpgradeDiagramLinks(IsZerurizFile(ar));
}

void kWrkBk::LoadBody(CArchive& ar, BYTE schema)
{
  m_drawings.Serialize(ar);
  if (schema >= kFirstPropertySchema) {
    const ULONGLONG count = ReadCheckedCount(ar, kMinPropertySize);
    for (ULONGLONG i = 0; i < count; ++i) {
      std::uint16_t number = 0;
      std::string text;
      ar >> number >> text;
      SetProperty(number, text);
    }
  } else if (schema >= kFirstGroupNameSchema)
    SetProperty(kPropGroupName, ar.ReadCString());
}

void kWrkBk::Exec_UpgradeDiagramLinks(bool zeruriz)
{
  std::vector<DWORD> diagramIds;
  Qry_DiagramIds(diagramIds);
  // Form name to the last instance linked so far, so that several diagrams of one form end up on
  // consecutive instances in diagram order.
  std::map<std::string, DWORD> lastInstance;
  for (const DWORD diagramId : diagramIds) {
    kDrawing* diagram = Qry_DrawingById(diagramId);
    if (!diagram)
      continue;
    const std::string formName = diagram->Qry_Property(WorkbookProp::kOldFormName);
    const std::string viewName = diagram->Qry_Property(WorkbookProp::kOldViewName);
    diagram->SetProperty(WorkbookProp::kOldFormName, std::string());
    diagram->SetProperty(WorkbookProp::kOldViewName, std::string());
    const std::string::size_type colon = viewName.rfind(':');
    const std::string shortName = colon == std::string::npos ? std::string() : viewName.substr(colon + 1);
    if (formName.empty() || viewName.empty())
      continue;
    kDrawing* form = Qry_DrawingByName(formName);
    kShape* item = form ? FindViewItem(*form, viewName, shortName) : nullptr;
    if (!item)
      continue;
    if (zeruriz || item->Qry_Property(kPropLinkScene).empty()) {
      item->SetProperty(kPropLinkScene, diagram->GetName());
      lastInstance[formName] = form->Qry_Id();
      continue;
    }
    // The item shows another diagram already: a further instance of the form shows this one.
    const std::string instanceName = form->Qry_Flag(kDrawing::kFlagSet, kDrawing::kNameIsGuid)
                                         ? CreateGuidString()
                                         : Qry_UniqueDrawingName(form->GetName());
    std::unique_ptr<kShape> cloned = form->Clone();
    if (!cloned)
      continue;
    std::unique_ptr<kDrawing> instance(static_cast<kDrawing*>(cloned.release()));
    const int number = Exec_NextDrawingNumber();
    const std::string groupName = form->Qry_Property(WorkbookProp::kFormGroupName);
    if (!groupName.empty()) {
      instance->SetProperty(WorkbookProp::kFormGroupName, groupName);
      instance->SetPropertyInt(WorkbookProp::kFormGroupId, number);
    }
    instance->Exec_SetName(instanceName);
    kShape* instanceItem = FindViewItem(*instance, viewName, shortName);
    if (!instanceItem)
      continue;
    instanceItem->SetProperty(kPropLinkScene, diagram->GetName());
    const auto last = lastInstance.find(formName);
    const DWORD after = last != lastInstance.end() ? last->second : form->Qry_Id();
    lastInstance[formName] = Exec_InsertDrawingAfter(std::move(instance), after)->Qry_Id();
  }
}
