// The form item's element of a briefing: what the presentation export shows of it, with its row and
// table column for form items shown in rows and tables.
#include "afx/TextUtil.h"
#include "core/base/StringHelpers.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/kFormHelper.h"
#include "forms/items/formItem.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {
constexpr std::string_view kTablePrefix = "table-";

// Whether the page instance at the position holds no entered value (a missing one holds none).
bool PageInstanceIsEmpty(IDrawing* page, int position)
{
  // The cast gives null both for a null page and for a drawing that is no kDrawing, so either one
  // counts as empty, just like a drawing without a form helper.
  auto* drawing = dynamic_cast<kDrawing*>(page);
  kFormHelper* helper = drawing != nullptr ? drawing->GetFormHelper() : nullptr;
  if (helper == nullptr)
    return true;
  std::vector<kFormRowHelper*> instances;
  helper->Qry_Rows(instances);
  // The negative test comes before the cast, which would turn -1 into a huge index. With three
  // rows, positions 0 to 2 are read and 3 counts as empty.
  if (position < 0 || static_cast<std::size_t>(position) >= instances.size())
    return true;
  return instances[static_cast<std::size_t>(position)]->Qry_IsEmpty(*drawing);
}

// "Row", then from a name such as "table-Vehicles[2]3" the column after "]" ("Column" 3) and the
// table's name ("TableName" Vehicles).
void AddRowAndColumn(XmlCursor& xml, int row, const std::string& name)
{
  xml.SetAttribute("Row", std::to_string(row));
  // For "table-Vehicles[2]3" the "]" is at 16, so the text after it is "3". The "[" is at 14, and
  // the 14 - 6 = 8 characters after the prefix give "Vehicles". A name without "]" gets only its
  // Row.
  const std::size_t close = name.find(']');
  if (close == std::string::npos)
    return;
  const std::string after = name.substr(close + 1);
  // A result that is not positive does not tell column 0 from text without a number, so the first
  // character decides: "]0" writes Column 0, while a name ending in "]" writes no Column.
  if (const int column = AtoiClamped(after); column > 0)
    xml.SetAttribute("Column", std::to_string(column));
  else if (!after.empty() && after.front() == '0')
    xml.SetAttribute("Column", "0");
  const std::size_t open = name.find('[');
  if (TextUtil::StartsWithNoCase(name, kTablePrefix) && open != std::string::npos && open >= kTablePrefix.size())
    xml.SetAttribute("TableName", name.substr(kTablePrefix.size(), open - kTablePrefix.size()));
}
}  // namespace

std::string formItem::Qry_BriefingText(kBroadcastResources& resources, std::string&) const
{
  // Without a layer the item's name stands in for its value. The second argument stays untouched,
  // so this implementation leads to no RichText attribute.
  auto* layer = dynamic_cast<kLayer*>(resources.layer);
  return layer != nullptr ? Qry_ValueInLayer(*layer) : GetName();
}

void formItem::Exec_AddBriefingLinks(XmlCursor&, kBroadcastResources&) const {}

void formItem::Exec_AddBriefingItem(XmlCursor& xml, kBroadcastResources& resources) const
{
  const std::string kindText = Qry_Property(kPropBriefingOutput);
  const int kind = AtoiClamped(kindText);
  if (kind <= 0)
    return;
  std::string richText;
  const std::string text = Qry_BriefingText(resources, richText);
  std::string label;
  if (IsOfClassNamed(*this, "fiCBox"))
    label = Qry_Property(kPropGroupLabel);
  if (label.empty())
    label = Qry_Property(kPropLabel);
  // The saved copy of the name serves twice: as the last choice for the label, and as the
  // element's name when the current one contains a colon.
  const std::string masterName = Qry_Property(SavedCopyNumber(kPropName));
  if (label.empty())
    label = masterName;
  const bool pageInstance = (Qry_EditState() & kPageInstanceState) != 0;
  // This test, like the one for missing label and text, has to come before AddElement, or a
  // skipped item would leave an empty Item behind.
  if (kind == kBriefingFormItem && pageInstance &&
      PageInstanceIsEmpty(resources.drawing, Qry_PropertyInt(kPropInstanceIndex)))
    return;
  if (label.empty() && text.empty())
    return;

  std::string name = Qry_Property(kPropLegacyName);
  if (name.empty()) {
    name = Qry_Property(kPropName);
    if (name.find(':') != std::string::npos)
      name = masterName;
  }
  xml.AddElement("Item");
  xml.SetAttribute("Name", name);
  xml.SetAttribute("Label", label);
  xml.SetAttribute("Text", text);
  xml.SetAttribute("ClassificationCode", Qry_Property(kPropClassCode));
  xml.SetAttribute("ClassificationText", Qry_Property(kPropClassification));
  if (!richText.empty())
    xml.SetAttribute("RichText", richText);
  xml.SetAttribute("OutputType", kindText);
  xml.SetAttribute("ItemType", GetRuntimeClass()->m_lpszClassName);

  if (kind == kBriefingFormItem) {
    int row = 0;
    // The stored index counts from 0 and the written Row from 1, so index 0 becomes Row 1. A row
    // left at 0 means that the item belongs to no row.
    if (pageInstance)
      row = Qry_PropertyInt(kPropInstanceIndex) + 1;
    else if (!Qry_Property(kPropRowKey).empty() && !Qry_Property(kPropBriefingRow).empty())
      row = Qry_PropertyInt(kPropBriefingRow) + 1;
    if (row > 0)
      AddRowAndColumn(xml, row, name);
  }
  if (IsOfClassNamed(*this, "fiEvidLink"))
    if (const std::string guid = Qry_Property(kPropLinkEvidGuid); !guid.empty())
      xml.SetAttribute("LinkId", guid);
  // Called last, while the Item element is the current one, so that an implementation can add its
  // links to it.
  Exec_AddBriefingLinks(xml, resources);
}
