// A form page in casebook XML: one form element with its dynamic row regions or its "AllForm" row.
#include "core/base/GlobalUtil.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowXml.h"
#include "drawing/rows/IFormItemXml.h"
#include "drawing/rows/kFormHelper.h"
#include "drawing/rows/kFormRowHelper.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"

namespace drawingformxml {

// Points the record at the form with fresh parent resources for the scope, and clears both after.
class FormScope {
public:
  FormScope(kBroadcastResources& resources, kDrawing& form) : m_resources(resources)
  {
    m_resources.drawing = &form;
    m_resources.UpdateParentResources();
  }
  ~FormScope()
  {
    m_resources.ReleaseParentResources();
    m_resources.drawing = nullptr;
  }
  FormScope(const FormScope&) = delete;
  FormScope& operator=(const FormScope&) = delete;

  // The record's parent resources; an empty set while the record has no document or workbook.
  kParentResources& Parent() { return m_resources.parentResources ? *m_resources.parentResources : m_empty; }

private:
  kBroadcastResources& m_resources;
  kParentResources m_empty;
};

// The region's element named by its region shape's Name, holding the values of its form items in
// list order; an item without a saved Name lends its Name to it for the call.
void StoreRegion(XmlCursor& xml, kParentResources& resources, kDrawing& form, kFormRowHelper& region)
{
  kShape* shape = region.Qry_RegionShape(form);
  kLayer* entry = form.Qry_Layer(kFormRowHelper::kEntryLayer);
  if (shape == nullptr || entry == nullptr)
    return;
  const std::string name = shape->Qry_Property(kPropName);
  if (name.empty() || !xml.AddElement(name))
    return;
  xml.Enter();
  const WORD savedName = kShape::SavedCopyNumber(kPropName);
  for (DWORD id : region.Qry_EntryIds()) {
    kShape* item = nullptr;
    if (!entry->Qry_Shapes().Qry_FindById(id, item) || !IsFormItem(*item))
      continue;
    auto* value = dynamic_cast<IFormItemXml*>(item);
    if (value == nullptr)
      continue;
    const bool lend = item->Qry_Property(savedName).empty();
    if (lend)
      item->SetProperty(savedName, item->Qry_Property(kPropName));
    value->CasebookStoreXmlImplicit(xml, resources);
    if (lend)
      item->SetProperty(savedName, {});
  }
  xml.Leave();
}

void StoreRegions(XmlCursor& xml, kParentResources& resources, kDrawing& form)
{
  kFormHelper* helper = form.GetFormHelper();
  std::vector<kFormRowHelper*> rows;
  // Builds the records when the helper has none.
  helper->Qry_Rows(rows);
  const bool skipEmptyRows = helper->Qry_CanAddRow();
  for (std::int32_t position :
       {kFormRowHelper::kPageHeader, kFormRowHelper::kInitialHeader, kFormRowHelper::kRowHeader})
    if (kFormRowHelper* block = helper->Qry_Block(position))
      StoreRegion(xml, resources, form, *block);
  for (kFormRowHelper* row : rows)
    if (!skipEmptyRows || !row->Qry_IsEmpty(form))
      StoreRegion(xml, resources, form, *row);
  for (std::int32_t position : {kFormRowHelper::kRowFooter, kFormRowHelper::kPageFooter})
    if (kFormRowHelper* block = helper->Qry_Block(position))
      StoreRegion(xml, resources, form, *block);
}

}  // namespace drawingformxml

void kDrawing::StoreFormToXmlImplicit(XmlCursor& xml, kBroadcastResources& resources)
{
  const std::string name = GlobalUtil::MakeXmlName(Qry_Property(kPropZerurizName));
  if (name.empty() || !xml.AddElement(name))
    return;
  xml.Enter();
  drawingformxml::FormScope scope(resources, *this);
  if (Qry_HasDynamicRows()) {
    drawingformxml::StoreRegions(xml, scope.Parent(), *this);
  } else if (kLayer* entry = Qry_Layer(kFormRowHelper::kEntryLayer)) {
    std::vector<kShape*> rows;
    std::vector<kShape*> items;
    entry->Qry_FormRowsAndItems(rows, items);
    FormRowXml::StoreAllForm(xml, scope.Parent(), rows, items);
  }
  xml.Leave();
}

void kDrawing::LoadFormFromXmlImplicit(XmlCursor& xml, kBroadcastResources& resources)
{
  drawingformxml::FormScope scope(resources, *this);
  kLayer* entry = Qry_Layer(kFormRowHelper::kEntryLayer);
  if (entry == nullptr)
    return;
  entry->Exec_LoadFormRowsXmlImplicit(xml, dynamic_cast<kWrkBk*>(resources.workbook), *this, scope.Parent());
  Exec_RebuildFormRows();
}
