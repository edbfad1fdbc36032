// A form page's items by reference across the earlier pages of its form, its entry controls, the
// formula passes, the exchange of XML path values, the row layout for case data, and the zeruriz
// form the page was made from.

#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/tables/ShapeProperties.h"
#include "core/tables/ZerurizCache.h"
#include "core/xml/XmlUtil.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/IFormEntryControl.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"

#include <cstdlib>

namespace drawing_form_values {
constexpr const char* kFormEntry = "Form Entry";

// Moves the cursor from the document start along the path ("/Case/Item[2]/Weight", one-based
// indexes, 1 when none is given) onto its element; false when a step is missing.
bool FindIndexedPath(XmlCursor& xml, const std::string& path)
{
  xml.Reset();
  bool first = true;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos)
      slash = path.size();
    std::string step = path.substr(start, slash - start);
    start = slash + 1;
    if (step.empty())
      continue;
    long index = 1;
    if (const std::size_t bracket = step.find('['); bracket != std::string::npos) {
      index = std::strtol(step.c_str() + bracket + 1, nullptr, 10);
      step.erase(bracket);
    }
    if (index < 1 || (!first && !xml.Enter()))
      return false;
    first = false;
    for (long i = 0; i < index; ++i)
      if (!xml.FindNext(step))
        return false;
  }
  return !first;
}

// The form items of the layer that carry an XML path, in layer order.
std::vector<kShape*> ItemsWithXmlPath(const kLayer& layer)
{
  std::vector<kShape*> items;
  for (const auto& member : layer.Qry_Shapes().Qry_Members())
    if (IsFormItem(*member) && !member->Qry_Property(kPropXmlPath).empty())
      items.push_back(member.get());
  return items;
}
}  // namespace drawing_form_values

kShape* kDrawing::Qry_FormItemValue(const std::string& reference, const kParentResources& resources, bool useSnapshots)
{
  auto* workbook = dynamic_cast<kWrkBk*>(resources.workbook);
  for (kDrawing* page = this;;) {
    kLayer* layer = page->Qry_Layer(drawing_form_values::kFormEntry);
    if (layer == nullptr)
      return nullptr;
    if (kShape* item = layer->Qry_FormItemByName(reference, useSnapshots))
      return item;
    std::int16_t index = 0;
    if (workbook == nullptr || !workbook->Qry_DrawingIndexById(page->Qry_Id(), index).m_ok || index <= 0)
      return nullptr;
    // The page before, while it was made from the same zeruriz form: the nearest earlier page first.
    kDrawing* previous = nullptr;
    if (!workbook->Qry_DrawingByIndex(static_cast<std::int16_t>(index - 1), previous).m_ok || previous == nullptr ||
        previous->Qry_Property(kPropZerurizName) != page->Qry_Property(kPropZerurizName))
      return nullptr;
    page = previous;
  }
}

void kDrawing::Qry_EntryControls(std::vector<std::unique_ptr<IFormEntryControl>>& controls)
{
  if (kLayer* layer = Qry_Layer(drawing_form_values::kFormEntry))
    layer->Qry_FormEntryItems(controls);
}

void kDrawing::Exec_BuildFormulas(ICasebookDocument* document, IWorkbook* workbook)
{
  kLayer* layer = Qry_Layer(drawing_form_values::kFormEntry);
  if (layer == nullptr)
    return;
  kParentResources resources(document, workbook, Qry_CoreDrawing(), nullptr, nullptr);
  std::string buffer;
  for (const auto& member : layer->Qry_Shapes().Qry_Members())
    if (IsFormItem(*member))
      BuildFormItemFormula(*member, resources, buffer);
}

void kDrawing::Exec_PushValuesToFormulas(ICasebookDocument* document, IWorkbook* workbook)
{
  kLayer* layer = Qry_Layer(drawing_form_values::kFormEntry);
  if (layer == nullptr)
    return;
  kParentResources resources(document, workbook, Qry_CoreDrawing(), nullptr, nullptr);
  for (const auto& member : layer->Qry_Shapes().Qry_Members())
    if (IsFormItem(*member))
      PushFormItemValueToFormula(*member, resources);
}

void kDrawing::Exec_ExchangeXmlPathValues(XmlCursor& xml, int direction)
{
  kLayer* layer = Qry_Layer(drawing_form_values::kFormEntry);
  if (layer == nullptr)
    return;
  const std::vector<kShape*> items = drawing_form_values::ItemsWithXmlPath(*layer);
  if (direction != 0) {
    std::string root;
    for (kShape* item : items) {
      const std::string path = item->Qry_Property(kPropXmlPath);
      if (root.empty()) {
        // The first path with a '/' after its first character names the root.
        const std::size_t slash = path.find('/', 1);
        if (slash == std::string::npos)
          continue;
        root = path.substr(1, slash - 1);
        if (root.empty() || !xml.AddElement(root) || !xml.Enter()) {
          root.clear();
          continue;
        }
      }
      if (path.size() > root.size() + 2)
        xml.AddElement(path.substr(root.size() + 2), FormItemDisplayText(*item));
    }
    return;
  }
  for (kShape* item : items) {
    const std::string path = XmlUtil::IncrementPathIndices(item->Qry_Property(kPropXmlPath));
    if (!drawing_form_values::FindIndexedPath(xml, path))
      continue;
    std::string text = xml.Data();
    const std::string label = item->Qry_Property(kPropLabel);
    if (FormItemShowsLabel(*item) && !label.empty())
      text = label + text;
    item->SetText(Qry_CoreDrawing(), {layer->Qry_Id(), item->Qry_Id()}, text);
  }
}

void kDrawing::Exec_UpdateFormEntry(const kParentResources& resources)
{
  if (kLayer* layer = Qry_Layer(drawing_form_values::kFormEntry))
    layer->Exec_RecalcFormRowsXml(dynamic_cast<const kWrkBk*>(resources.workbook), *this);
}

bool kDrawing::Qry_ZerurizFormDrawing(ICasebookDocument& document, kWrkBk*& workbook, kDrawing*& drawing)
{
  workbook = nullptr;
  drawing = nullptr;
  kGlobals* globals = GetCurrentGlobals();
  if (globals == nullptr)
    return false;
  // The cache keeps the zeruriz it hands out (or the document is the zeruriz itself).
  const ZerurizCache::ZerurizPtr zeruriz = globals->GetZerurizCache().Qry_ZerurizForDoc(document);
  if (!zeruriz)
    return false;
  workbook = dynamic_cast<kWrkBk*>(zeruriz->GetWrkBk());
  if (workbook == nullptr)
    return false;
  drawing = workbook->Qry_DrawingByName(Qry_Property(kPropZerurizName));
  return drawing != nullptr;
}
