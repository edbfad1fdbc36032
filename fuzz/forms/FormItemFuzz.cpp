// Form items: any bytes read as the archive record of each registered form item kind (schema, the
// item flag word, the closed-figure record with its owned figure, the older schemas' trailing name),
// with the fix-ups after loading, and the kinds' own records (text, combo, check box, light sequence,
// highlight region, evidence link, viewport) around it. What loads, whole or cut short, is asked for
// its texts, qualified for a row, copied and stored again; a row is asked the row queries too, the
// value kinds their values, the light sequence its layout and shapes, the region its colour, the
// evidence link its link.

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFileException.h"
#include "afx/CMemFile.h"
#include "afx/CRuntimeClass.h"
#include "core/tables/PropertyTables.h"
#include "forms/buttons/fiBtn.h"
#include "forms/graphics/fiHighlightRgn.h"
#include "forms/graphics/fiLtSeq.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiRichText.h"
#include "forms/items/fiText.h"
#include "forms/items/formItem.h"
#include "forms/pictures/fiDrView.h"
#include "forms/pictures/fiEvidLink.h"
#include "forms/rows/fiFormRow.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/kRectEllipses.h"
#include "geometry/kDgmScale.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {
void Exercise(formItem& item)
{
  item.Qry_Bounds();
  item.Qry_Value();
  item.Qry_ItemLabel();
  item.Qry_RowMenu();
  item.Qry_ResolveRelativeName(item.Qry_Property(formItem::kPropLinkIntermed));
  kCfWrap row{cfRect(SRect(0, 100, 100, 0))};
  row.SetProperty(formItem::kPropName, item.Qry_Property(formItem::kPropName));
  row.SetProperty(formItem::kPropXmlPath, item.Qry_Property(formItem::kPropXmlPath));
  item.Exec_SnapshotProperty();
  item.Exec_QualifyForRow(row, item.Qry_Property(formItem::kPropLegacyName));
  item.Exec_QualifyXmlPath(row, "1");
  if (const auto* combo = dynamic_cast<const fiCombo*>(&item)) {
    combo->Qry_DisplayText();
    combo->Qry_Suggestion();
    combo->Qry_StatusText();
  }
  if (const auto* text = dynamic_cast<const fiText*>(&item))
    text->Qry_TextValue();
  if (const auto* box = dynamic_cast<const fiCBox*>(&item))
    box->GetName();
  if (const auto* rich = dynamic_cast<const fiRichText*>(&item)) {
    const kDgmScale scale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000);
    rich->Qry_TextRect(scale);
    rich->Qry_InnerRect(scale);
    rich->Qry_MarkerRect(scale);
    rich->Qry_IsLocked();
  }
  if (const auto* button = dynamic_cast<const fiBtn*>(&item)) {
    std::vector<WORD> properties;
    std::vector<ShapeFlagRow> flags;
    button->Qry_AttribIds("Form Entry", properties, flags);
  }
  if (auto* lights = dynamic_cast<fiLtSeq*>(&item)) {
    lights->Qry_Layout();
    lights->Exec_BuildShapes();
  }
  if (const auto* region = dynamic_cast<const fiHighlightRgn*>(&item))
    region->Qry_ColourText();
  if (auto* link = dynamic_cast<fiEvidLink*>(&item)) {
    link->Qry_IsValueEmpty();
    link->Qry_CachedImage();
    link->Exec_DropImageCache();
  }
  if (const auto* view = dynamic_cast<const fiDrView*>(&item)) {
    view->Qry_IsValueEmpty();
    view->Qry_EditHotRect();
    view->Qry_ContentExtent();
  }
  if (auto* formRow = dynamic_cast<fiFormRow*>(&item)) {
    formRow->Qry_CanAddRow();
    formRow->Qry_AutoAddMode();
    std::vector<kShape*> rows{formRow};
    std::vector<kShape*> children;
    formRow->Qry_ChildRows(rows, children);
    formRow->Qry_IsRowEmpty(rows, {});
  }
  const std::unique_ptr<kShape> copy = item.Clone();
  if (!copy)
    return;
  CMemFile out;
  CArchive storing(&out, CArchive::store);
  copy->Serialize(storing);
  storing.Close();
}

// The registered classes that are form items: formItem and every kind derived from it.
std::vector<const CRuntimeClass*> FormItemKinds()
{
  std::vector<const CRuntimeClass*> kinds;
  for (const CRuntimeClass* cls : AfxRegisteredClasses())
    if (cls->IsSerializable() && cls->IsDerivedFrom(formItem::GetThisClass()))
      kinds.push_back(cls);
  return kinds;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static const bool registered = (RegisterClosedFigureKinds(), true);
  (void)registered;
  static const std::vector<const CRuntimeClass*> kinds = FormItemKinds();
  for (const CRuntimeClass* kind : kinds) {
    std::unique_ptr<CObject> made(kind->CreateObject());
    auto* item = dynamic_cast<formItem*>(made.get());
    if (item == nullptr)
      continue;
    CMemFile in(data, size);
    CArchive loading(&in, CArchive::load);
    try {
      item->Serialize(loading);
    } catch (const CArchiveException&) {
    } catch (const CFileException&) {
    }
    loading.Abort();
    Exercise(*item);
  }
  return 0;
}
