/*
 * Writes the schema elements of a form by walking its "Form Entry" layer. A form with dynamic rows
 * is written region by region from its form helper; other forms are written as a recursive descent
 * over the dotted row keys, starting from "AllForm". Both paths end in WriteXsdElement, which
 * decides whether an item gets an element at all. The writers share one cursor, so each must leave
 * it on the element it added: the next sibling is placed after that one.
 */
#include "drawing/rows/FormXsd.h"

#include "afx/CRuntimeClass.h"
#include "afx/TextUtil.h"
#include "core/base/GlobalUtil.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowXml.h"
#include "drawing/rows/kFormHelper.h"
#include "drawing/rows/kFormRowHelper.h"
#include "markup/XmlCursor.h"

#include <algorithm>
#include <cstdlib>

namespace FormXsdRules {
constexpr WORD kPropCheckBoxGroup = 52;
constexpr WORD kPropButtonAction = 1301;
// The button action whose last choice the casebook XML keeps.
constexpr int kSelectionButton = 10;
constexpr char kFormEntryLayer[] = "Form Entry";

// 5 gives "5"; 0 and negative values give "unbounded", the schema's word for no upper limit.
std::string OccursMax(int value)
{
  return value > 0 ? std::to_string(value) : std::string("unbounded");
}

// Text that does not start with a number reads as 0, so an empty maximum ends up as "unbounded" in
// OccursMax.
int PropertyInt(const kShape& shape, WORD number)
{
  return std::atoi(shape.Qry_Property(number).c_str());
}

// Whether the check box is the first box of its group on the layer.
bool FirstOfGroup(const kShape& box, const kLayer& formEntry)
{
  const std::string group = box.Qry_Property(kPropCheckBoxGroup);
  // The first member of the same group settles the answer: with boxes A and B in one group, A
  // gives true, while B's search stops at A and gives false. The group so yields a single element.
  // A box that is not on the layer also gives false.
  for (const auto& member : formEntry.Qry_Shapes().Qry_Members())
    if (member && FormXsd::ItemKind(*member) == "fiCBox" && member->Qry_Property(kPropCheckBoxGroup) == group)
      return member.get() == &box;
  return false;
}

// The kind must come from ItemKind, so that derived item classes are judged by their base kind.
// "fiHighlightRgn" is a known kind but falls through to false, as does the empty kind of other
// shapes.
bool Written(const kShape& item, const std::string& kind, const kLayer& formEntry)
{
  if (kind == "fiText" || kind == "fiRichText" || kind == "fiCombo" || kind == "fiEvidLink" || kind == "fiDrView")
    return true;
  if (kind == "fiCBox")
    return item.Qry_Property(kPropCheckBoxGroup).empty() || FirstOfGroup(item, formEntry);
  if (kind == "fiBtn")
    return PropertyInt(item, kPropButtonAction) == kSelectionButton;
  return false;
}

// The region's element: named by its region shape's Name, "minOccurs" 1 and "maxOccurs" 1 (a row's
// MaxRows, 1110, when `row`), holding the region's items found on the layer in region order.
void WriteRegion(XmlCursor& xml, kDrawing& form, kFormRowHelper* region, bool row, const kLayer& formEntry);

// Enters a new "xs:complexType" > "xs:sequence" under the element just added.
void EnterSequence(XmlCursor& xml)
{
  // Enters three levels: the element, its complex type and the sequence. What is added next
  // becomes a member of the sequence. Each call needs one LeaveSequence.
  xml.Enter();
  xml.AddElement("xs:complexType");
  xml.Enter();
  xml.AddElement("xs:sequence");
  xml.Enter();
}

// Undoes the three Enter calls of EnterSequence, which makes the outer "xs:element" current again
// for a following sibling.
void LeaveSequence(XmlCursor& xml)
{
  xml.Leave();
  xml.Leave();
  xml.Leave();
}

void WriteRegion(XmlCursor& xml, kDrawing& form, kFormRowHelper* region, bool row, const kLayer& formEntry)
{
  // A null region is allowed, as is one without a shape on the form; both return before anything
  // is added, so the cursor has not moved.
  kShape* shape = region ? region->Qry_RegionShape(form) : nullptr;
  if (!shape)
    return;
  xml.AddElement("xs:element");
  xml.SetAttribute("name", shape->Qry_Property(kPropName));
  xml.SetAttribute("minOccurs", "1");
  xml.SetAttribute("maxOccurs", row ? OccursMax(PropertyInt(*shape, kFormRowHelper::kPropMaxRows)) : "1");
  EnterSequence(xml);
  // The ids give the order of the elements. An id that the layer does not hold is passed over.
  for (const DWORD id : region->Qry_EntryIds()) {
    kShape* item = nullptr;
    if (formEntry.Qry_Shapes().Lookup(id, item))
      FormXsd::WriteXsdElement(xml, *item, formEntry);
  }
  LeaveSequence(xml);
}
}  // namespace FormXsdRules

namespace FormXsd {

const std::vector<std::string>& ItemKinds()
{
  static const std::vector<std::string> kinds{"fiText", "fiRichText", "fiCombo",  "fiCBox",
                                              "fiBtn",  "fiEvidLink", "fiDrView", "fiHighlightRgn"};
  return kinds;
}

std::string ItemKind(const kShape& item)
{
  // The walk starts at the item's own class and goes up through its bases, so the first hit is the
  // nearest kind.
  for (const CRuntimeClass* cls = item.GetRuntimeClass(); cls; cls = cls->m_pBaseClass)
    if (std::find(ItemKinds().begin(), ItemKinds().end(), cls->m_lpszClassName) != ItemKinds().end())
      return cls->m_lpszClassName;
  return {};
}

void WriteXsdElement(XmlCursor& xml, const kShape& item, const kLayer& formEntry)
{
  const std::string name = GlobalUtil::MakeXmlName(item.Qry_Property(kPropName));
  const std::string kind = ItemKind(item);
  if (name.empty() || !FormXsdRules::Written(item, kind, formEntry))
    return;
  xml.AddElement("xs:element");
  xml.SetAttribute("name", name);
  xml.SetAttribute("type", kind);
}

std::string RowXsdName(const kShape& row, const std::vector<kShape*>& siblings)
{
  const auto nameOf = [](const kShape& shape) { return GlobalUtil::MakeXmlName(shape.Qry_Property(kPropName)); };
  const std::string name = nameOf(row);
  // The row itself is left out of the comparison by address. Two siblings named "Line" with keys
  // "1.0" and "1.1" become "Line1.0" and "Line1.1".
  const bool shared = std::any_of(siblings.begin(), siblings.end(), [&](const kShape* other) {
    return other && other != &row && nameOf(*other) == name;
  });
  return shared ? name + row.Qry_Property(FormRowXml::kPropRowKey) : name;
}

// Calls itself for each child row. The recursion ends because child keys are one component longer
// at every level. `siblings` serves only to name `row`, so it goes unused for "AllForm".
void WriteXsdRow(XmlCursor& xml, const kShape* row, const std::vector<kShape*>& rows,
                 const std::vector<kShape*>& siblings, const std::vector<kShape*>& items, const kLayer& formEntry)
{
  const std::string name = row ? RowXsdName(*row, siblings) : std::string(FormRowXml::kAllForm);
  // A row without a name is dropped together with everything below it, since its child rows are
  // reached only from here.
  if (name.empty())
    return;
  xml.AddElement("xs:element");
  xml.SetAttribute("name", name);
  // Other rows get no occurrence attributes; the schema default for both is 1.
  if (row && FormXsdRules::PropertyInt(*row, FormRowXml::kPropRowType) == FormRowXml::kRepeatingRow) {
    xml.SetAttribute("minOccurs", "1");
    xml.SetAttribute("maxOccurs", FormXsdRules::OccursMax(FormXsdRules::PropertyInt(*row, kPropRowOccursMax)));
  }
  // XML Schema wants the annotation ahead of the complex type, so it is written before
  // EnterSequence. The two Leave calls return to the row's element, where EnterSequence must
  // start.
  if (row && TextUtil::EqualsNoCase(row->Qry_Property(kPropName), "row") &&
      !row->Qry_Property(kPropDescription).empty()) {
    xml.Enter();
    xml.AddElement("xs:annotation");
    xml.Enter();
    xml.AddElement("xs:documentation", row->Qry_Property(kPropDescription));
    xml.Leave();
    xml.Leave();
  }
  const std::string key = row ? row->Qry_Property(FormRowXml::kPropRowKey) : std::string();
  FormXsdRules::EnterSequence(xml);
  // Child rows win over items: if row "1" has a child row "1.0", items keyed "1" get no element.
  // Without child rows, the items are those whose key equals the row's exactly.
  const std::vector<kShape*> children = FormRowXml::ChildRows(key, rows);
  if (!children.empty()) {
    for (const kShape* child : children)
      WriteXsdRow(xml, child, rows, children, items, formEntry);
  } else {
    for (const kShape* item : items)
      if (item && item->Qry_Property(FormRowXml::kPropRowKey) == key)
        WriteXsdElement(xml, *item, formEntry);
  }
  FormXsdRules::LeaveSequence(xml);
}

void WriteXsdFormContent(XmlCursor& xml, kDrawing& form)
{
  const kLayer* formEntry = form.Qry_Layer(FormXsdRules::kFormEntryLayer);
  if (!formEntry)
    return;
  if (form.Qry_HasDynamicRows()) {
    kFormHelper* helper = form.GetFormHelper();
    if (!helper)
      return;
    // The rows and blocks are read from the helper below, so they have to be built first.
    helper->Exec_EnsureRowsBuilt();
    std::vector<kFormRowHelper*> rows;
    helper->Qry_Rows(rows);
    for (const std::int32_t block :
         {kFormRowHelper::kPageHeader, kFormRowHelper::kInitialHeader, kFormRowHelper::kRowHeader})
    {
      FormXsdRules::WriteRegion(xml, form, helper->Qry_Block(block), false, *formEntry);
    }
    // With no row or several, no row element is written; the header and footer blocks still are.
    if (rows.size() == 1)
      FormXsdRules::WriteRegion(xml, form, rows.front(), true, *formEntry);
    for (const std::int32_t block : {kFormRowHelper::kRowFooter, kFormRowHelper::kPageFooter})
      FormXsdRules::WriteRegion(xml, form, helper->Qry_Block(block), false, *formEntry);
    return;
  }
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  formEntry->Qry_FormRowsAndItems(rows, items);
  // The sibling list can be empty because "AllForm" is a fixed name.
  WriteXsdRow(xml, nullptr, rows, {}, items, *formEntry);
}

}  // namespace FormXsd
