// The drawing's form items on its "Form Entry" layer as the form entry window, formulas, scripts and
// the workbook reach them.

#include "afx/TextUtil.h"
#include "core/tables/ShapeProperties.h"
#include "core/tables/kEditTable.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"

#include <cstdio>

namespace {
constexpr const char* kFormEntryLayerName = "Form Entry";
constexpr WORD kEntryPropComboValueCode = 68;
constexpr WORD kEntryPropLinkItem = 84;
constexpr WORD kEntryPropEvidPlacement = 95;
constexpr WORD kEntryPropEnableRule = 1107;

// Appends to items without clearing it, and a missing layer adds nothing. The pointers remain
// owned by the layer, so they are good only while the shapes stay in it.
void MembersOfClassNamed(const kLayer* layer, const char* className, std::vector<kShape*>& items)
{
  if (layer == nullptr)
    return;
  for (const auto& member : layer->Qry_Shapes().Qry_Members())
    if (IsOfClassNamed(*member, className))
      items.push_back(member.get());
}
}  // namespace

kShape* kDrawing::Qry_FormItemById(DWORD id)
{
  kLayer* layer = Qry_Layer(kFormEntryLayerName);
  kShape* shape = nullptr;
  // The order of the tests matters: shape is set only once the identifier is found. A shape that
  // exists but is no form item counts as not found.
  if (layer == nullptr || !layer->Qry_Shapes().Qry_FindById(id, shape) || !IsFormItem(*shape))
    return nullptr;
  return shape;
}

void kDrawing::Qry_FormEntryShapesOfClasses(const std::vector<const CRuntimeClass*>& classes,
                                            std::vector<kShape*>& shapes)
{
  if (kLayer* layer = Qry_Layer(kFormEntryLayerName))
    layer->Qry_ShapesOfClasses(classes, shapes);
}

void kDrawing::Qry_DrViews(std::vector<kShape*>& items)
{
  MembersOfClassNamed(Qry_Layer(kFormEntryLayerName), "fiDrView", items);
}

void kDrawing::Qry_EvidLinks(std::vector<kShape*>& items)
{
  // The links go into a list of their own first, so the placement test touches only what this call
  // found and not entries the caller already had.
  std::vector<kShape*> links;
  MembersOfClassNamed(Qry_Layer(kFormEntryLayerName), "fiEvidLink", links);
  for (kShape* link : links)
    if (link->Qry_Property(kEntryPropEvidPlacement).empty())
      items.push_back(link);
}

void kDrawing::Qry_RichTexts(std::vector<kShape*>& items)
{
  MembersOfClassNamed(Qry_Layer(kFormEntryLayerName), "fiRichText", items);
}

void kDrawing::Qry_FormItemsByProperty(WORD number, const std::string& text, std::vector<kShape*>& items)
{
  if (kLayer* layer = Qry_Layer(kFormEntryLayerName))
    layer->Qry_FormItemsByProperty(number, text, items);
}

void kDrawing::Qry_NameIdMap(std::map<std::string, DWORD>& ids)
{
  if (kLayer* layer = Qry_Layer(kFormEntryLayerName))
    layer->Qry_NameIds(ids);
}

// Unlike its neighbours it takes the layer's name from the caller and does not ask whether the
// shape is a form item.
kShape* kDrawing::Qry_LayerShapeByName(const std::string& layerName, const std::string& shapeName)
{
  kLayer* layer = Qry_Layer(layerName);
  return layer ? layer->Qry_ShapeByName(shapeName) : nullptr;
}

std::string kDrawing::Qry_ReferenceText(const std::string& reference)
{
  kLayer* layer = Qry_Layer(kFormEntryLayerName);
  return layer ? layer->Qry_ExpandWildcardRef(reference) : std::string();
}

// Builds one entry per form item that passes the filter and shows some text, coded by page, item
// and, where there is one, row. Returns null rather than an empty table when there is no layer or
// no item qualifies.
std::unique_ptr<kEditTable> kDrawing::Qry_RowItemTable(const std::string& filter)
{
  kLayer* layer = Qry_Layer(kFormEntryLayerName);
  if (layer == nullptr)
    return nullptr;
  std::unique_ptr<kEditTable> table;
  for (const auto& member : layer->Qry_Shapes().Qry_Members()) {
    kShape& item = *member;
    if (!IsFormItem(item) || !FormItemAcceptsFilter(item, filter))
      continue;
    const std::string text = FormItemDisplayText(item);
    // Text that is empty or holds nothing but spaces gives no entry.
    if (text.find_first_not_of(' ') == std::string::npos)
      continue;
    // Stays empty when the item has no row key or no row answers to it; the code then goes without
    // a row part.
    std::string rowGuid;
    if (const std::string key = item.Qry_Property(kShape::kPropRowPlacement); !key.empty())
      if (const kShape* row = layer->Qry_FormRowByKey(key))
        rowGuid = row->Qry_Property(kPropGuid);
    // Six digits each at least: identifiers beyond 999999 widen their part.
    char code[32];
    // Page 12 and item 345 give "000012000345", and a row adds "_" and its guid. Two values of ten
    // digits and the end mark need 21 characters, so the buffer holds the largest identifiers too.
    std::snprintf(code, sizeof code, "%06u%06u", static_cast<unsigned>(Qry_Id()), static_cast<unsigned>(item.Qry_Id()));
    std::string fullCode = code;
    if (!rowGuid.empty())
      fullCode += "_" + rowGuid;
    // Made at the first qualifying item, which is what keeps the null result for a page with
    // nothing to offer.
    if (!table)
      table = std::make_unique<kEditTable>();
    table->AddEntry(fullCode, text, item.Qry_Property(kEntryPropComboValueCode));
  }
  return table;
}

void kDrawing::Exec_ApplyEnableRules(kParentResources& resources)
{
  kLayer* layer = Qry_Layer(kFormEntryLayerName);
  if (layer == nullptr)
    return;
  for (const auto& member : layer->Qry_Shapes().Qry_Members())
    if (IsFormItem(*member) && !member->Qry_Property(kEntryPropEnableRule).empty())
      ApplyFormItemEnableRule(*member, resources);
}

void kDrawing::Exec_RemovePrintItems()
{
  if (kLayer* layer = Qry_Layer(kFormEntryLayerName)) {
    // Identifiers are gathered first and the shapes removed afterwards, because removing one
    // inside the loop would change the list being walked.
    std::vector<DWORD> printed;
    for (const auto& member : layer->Qry_Shapes().Qry_Members()) {
      const std::string link = member->Qry_Property(kEntryPropLinkItem);
      if (IsFormItem(*member) && (link == "PrintPageNumber" || link == "PrintCustomerName"))
        printed.push_back(member->Qry_Id());
    }
    for (DWORD id : printed)
      layer->Exec_RemoveShape(id);
  }
  if (kLayer* lines = Qry_Layer("Form Lines")) {
    for (const auto& member : lines->Qry_Shapes().Qry_Members()) {
      const std::string name = member->Qry_Property(17);
      if (name.size() >= 4 && TextUtil::EqualsNoCase(name.substr(0, 4), "www.")) {
        lines->Exec_RemoveShape(member->Qry_Id());
        // Only the first match goes. The loop must end here, since the removal has just changed
        // the list it walks.
        break;
      }
    }
  }
}
