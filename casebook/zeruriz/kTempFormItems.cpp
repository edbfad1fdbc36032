#include "casebook/zeruriz/kTempFormItems.h"

#include "core/tables/PropertyTables.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/kFormRowHelper.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"
#include "profile/ProfileFile.h"

#include <memory>
#include <optional>

namespace temp_form_items {

constexpr const char* kTextItemClass = "fiText";

// A new text item of that name; null without the forms' text item class.
std::unique_ptr<kShape> NewTextItem(const std::string& name)
{
  std::unique_ptr<kShape> item = NewShapeOfClass(kTextItemClass);
  if (item)
    item->SetProperty(kFormRowHelper::kPropName, name);
  return item;
}

// The properties and flags of one "Item" element (the cursor's main element) applied to the item.
void ApplyItemSettings(XmlCursor& xml, kShape& item)
{
  xml.ResetChild();
  while (xml.FindChild()) {
    const std::string kind = xml.ChildName();
    const std::string id = xml.ChildAttribute("ID");
    if (kind == "Property") {
      std::uint16_t number = 0;
      if (!id.empty() && GetPropertyKeyId(id, number) == 1)
        item.SetProperty(number, xml.ChildData());
    } else if (kind == "Flag") {
      int flagSet = 0;
      std::uint32_t bit = 0;
      if (!id.empty() && GetShapeFlagByName(id, flagSet, bit) == 1)
        item.SetFlag(flagSet, bit, profile::ParseInt(xml.ChildData()) != 0);
    }
  }
}

}  // namespace temp_form_items

int kTempFormItems::Build(const kParentResources& resources)
{
  auto* page = dynamic_cast<kDrawing*>(resources.drawing);
  kLayer* entry = page ? page->Qry_Layer(kFormRowHelper::kEntryLayer) : nullptr;
  if (entry == nullptr)
    return 0;
  // Adds the item to the layer and keeps its identifier; the added item.
  const auto add = [&](std::unique_ptr<kShape> item) -> kShape& {
    kShape& added = *item;
    m_ids.push_back(entry->Exec_AddShape(std::move(item), false));
    return added;
  };
  const auto setText = [&](kShape& item, const std::string& text) {
    item.SetText(page, {entry->Qry_Id(), item.Qry_Id()}, text);
  };

  if (const std::string path = page->Qry_Property(kPropFormGuidXml); !path.empty())
    if (std::unique_ptr<kShape> item = temp_form_items::NewTextItem(kFormGuidItemName)) {
      item->SetProperty(kFormRowHelper::kPropXmlPath, path);
      setText(add(std::move(item)), page->GetName());
    }

  XmlCursor xml;
  const std::string items = page->Qry_Property(kPropTempFormItems);
  if (items.empty() || !xml.Parse(items) || !xml.FindNext() || !xml.Enter())
    return static_cast<int>(m_ids.size());
  kParentResources formResources = resources;
  while (xml.FindNext("Item")) {
    std::unique_ptr<kShape> item = temp_form_items::NewTextItem(xml.Attribute("Name"));
    if (!item)
      break;
    temp_form_items::ApplyItemSettings(xml, *item);
    kShape& added = add(std::move(item));
    // The formula is evaluated on the page, where its references resolve.
    if (!added.Qry_Property(kFormRowHelper::kPropFormula).empty())
      if (const std::string value = FormItemFormulaValue(added, formResources).value_or(std::string()); !value.empty())
        setText(added, value);
  }
  return static_cast<int>(m_ids.size());
}

void kTempFormItems::Write(XmlCursor& xml, ICasebookDocument* document, kDrawing& page, const std::string& root,
                           XmlPathWriteState& state) const
{
  kLayer* entry = page.Qry_Layer(kFormRowHelper::kEntryLayer);
  if (entry == nullptr)
    return;
  for (const DWORD id : m_ids) {
    kShape* item = nullptr;
    if (entry->Qry_Shapes().Qry_FindById(id, item) && item != nullptr && IsFormItem(*item))
      StoreFormItemXmlByPath(*item, xml, document, page, root, state);
  }
}

void kTempFormItems::Remove(kDrawing& page)
{
  if (kLayer* entry = page.Qry_Layer(kFormRowHelper::kEntryLayer))
    for (const DWORD id : m_ids)
      entry->Exec_RemoveShape(id);
  m_ids.clear();
}
