/*
 * Writes form rows and their items as nested XML elements and reads them back. The hierarchy is
 * not held in pointers: dotted row keys give it, and each level is found by filtering the flat row
 * list. Storing goes down from StoreAllForm or StoreRow through StoreContent to the items of the
 * leaf rows. LoadRow walks the elements the same way, pairs each with a row not yet marked as
 * loaded, and has a further row instance inserted when the rows of that name are used up. The row
 * and item lists are shared by all levels of the recursion and refilled in place.
 */
#include "drawing/rows/FormRowXml.h"

#include "afx/TextUtil.h"
#include "core/base/GlobalUtil.h"
#include "core/base/Log.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormXmlServices.h"
#include "drawing/rows/IFormItemXml.h"
#include "drawing/rows/kFormRowHelper.h"
#include "markup/XmlCursor.h"
#include "shapes/shape/kShape.h"

#include <algorithm>

namespace FormRowXml {

namespace rowkeys {

// The components of a dotted key, each as its number ("01" and "1" are one component).
std::vector<long long> Components(const std::string& key)
{
  // An empty key gives no components and so stands for the level above the top rows, whereas "1."
  // gives 1 and 0, since an empty part reads as 0.
  std::vector<long long> parts;
  if (key.empty())
    return parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = key.find('.', start);
    const std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    parts.push_back(std::atoll(part.c_str()));
    if (dot == std::string::npos)
      return parts;
    start = dot + 1;
  }
}

bool SameKey(const std::string& a, const std::string& b)
{
  return Components(a) == Components(b);
}

bool IsDirectChild(const std::string& parent, const std::string& child)
{
  const std::vector<long long> parentParts = Components(parent);
  const std::vector<long long> childParts = Components(child);
  // The size test must come first, as std::equal reads as many child components as the parent has.
  // "1" is the parent of "1.02" but not of "1.2.3"; the empty key is the parent of "1".
  return childParts.size() == parentParts.size() + 1 &&
         std::equal(parentParts.begin(), parentParts.end(), childParts.begin());
}

std::string KeyOf(const kShape* row)
{
  return row != nullptr ? row->Qry_Property(kPropRowKey) : std::string();
}

bool IsRepeating(const kShape& row)
{
  return row.Qry_PropertyInt(kPropRowType) == kRepeatingRow;
}

std::string BaseName(const kShape& row)
{
  return GlobalUtil::MakeXmlName(row.Qry_SavedProperty(kPropName));
}

void WriteRowAttributes(XmlCursor& xml, const kShape& row)
{
  xml.SetAttribute("guid", row.Qry_Property(kPropItemGuid));
  xml.SetAttribute("qxIgnore", row.Qry_Flag(1, kIgnoredFlag) != 0 ? "yes" : "no");
}

// Enters the element just added, writes the child rows or else the items of the key, leaves.
void StoreContent(XmlCursor& xml, kParentResources& resources, const std::string& key, const std::vector<kShape*>& rows,
                  const std::vector<kShape*>& items)
{
  xml.Enter();
  const std::vector<kShape*> children = ChildRows(key, rows);
  // Rows and items exclude each other: items whose key belongs to a row with child rows are not
  // written. LoadRow makes the same choice when reading.
  if (!children.empty()) {
    for (kShape* child : children)
      StoreRow(xml, resources, *child, rows, children, items);
  } else {
    for (kShape* item : items)
      if (SameKey(item->Qry_Property(kPropRowKey), key))
        if (auto* value = dynamic_cast<IFormItemXml*>(item))
          value->CasebookStoreXmlImplicit(xml, resources);
  }
  xml.Leave();
}

kShape* FirstMatchingRow(const std::vector<kShape*>& children, const std::string& tag, bool unloadedOnly)
{
  for (kShape* child : children)
    if ((!unloadedOnly || child->Qry_StateFlag(kLoadedMark) == 0) && RowMatches(*child, tag))
      return child;
  return nullptr;
}

kShape* LastMatchingRow(const std::vector<kShape*>& children, const std::string& tag)
{
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (RowMatches(**it, tag))
      return *it;
  return nullptr;
}

void ReadEntryLayer(kDrawing& form, std::vector<kShape*>& rows, std::vector<kShape*>& items)
{
  rows.clear();
  items.clear();
  // Without an entry layer both lists stay empty, as they were cleared before.
  if (kLayer* layer = form.Qry_Layer(kFormRowHelper::kEntryLayer))
    layer->Qry_FormRowsAndItems(rows, items);
}

void LoadItems(XmlCursor& xml, kParentResources& resources, const std::string& key, const std::vector<kShape*>& items)
{
  xml.ResetMain();
  while (xml.FindNext()) {
    const std::string tag = xml.Name();
    // Items are found under the name their element was written with: an item without a saved Name
    // writes its Name.
    const auto found = std::find_if(items.begin(), items.end(), [&](const kShape* item) {
      const std::string name = ItemXmlName(*item);
      return !name.empty() && SameKey(item->Qry_Property(kPropRowKey), key) && TextUtil::EqualsNoCase(name, tag);
    });
    // An unknown element is passed over, so the rest of the level still loads.
    if (found == items.end())
      continue;
    const std::string datatype = xml.Attribute("datatype");
    const std::string className = (*found)->GetRuntimeClass()->m_lpszClassName;
    // The class name has to match exactly, case included; otherwise the item keeps its value and
    // only a warning is logged.
    if (datatype != className) {
      QLOG(kLogWarning) << "Xml/Form datatype mismatch for: " << tag << " Xml datatype is: " << datatype
                        << " and Form datatype is: " << className;
      continue;
    }
    if (auto* value = dynamic_cast<IFormItemXml*>(*found))
      value->CasebookLoadXmlImplicit(xml, resources);
  }
}

}  // namespace rowkeys

std::string ItemXmlName(const kShape& item)
{
  std::string name;
  // The mark rules out the saved name; the current name then serves, as it does when the saved one
  // gives no XML name.
  if (item.Qry_StateFlag(kNoSavedNameMark) == 0)
    name = GlobalUtil::MakeXmlName(item.Qry_SavedProperty(kPropName));
  if (name.empty())
    name = GlobalUtil::MakeXmlName(item.Qry_Property(kPropName));
  return name;
}

std::string RowXmlName(const kShape& row, const std::vector<kShape*>& siblings)
{
  const std::string name = rowkeys::BaseName(row);
  if (rowkeys::IsRepeating(row))
    return name;
  // Siblings of one name are told apart by the saved key: two fixed rows "Part" with keys 1.1 and
  // 1.2 become "Part1.1" and "Part1.2". Repeating rows share the plain name, and their order tells
  // them apart on loading.
  for (const kShape* sibling : siblings)
    if (sibling != &row && rowkeys::BaseName(*sibling) == name)
      return name + row.Qry_SavedProperty(kPropRowKey);
  return name;
}

bool RowMatches(const kShape& row, const std::string& tag)
{
  const std::string name = rowkeys::BaseName(row);
  if (name.empty())
    return false;
  if (TextUtil::EqualsNoCase(name, tag))
    return true;
  // Both spellings are accepted because the row alone does not show whether a sibling of the same
  // name made the writer add the key.
  return !rowkeys::IsRepeating(row) && TextUtil::EqualsNoCase(name + row.Qry_SavedProperty(kPropRowKey), tag);
}

std::vector<kShape*> ChildRows(const std::string& key, const std::vector<kShape*>& rows)
{
  std::vector<kShape*> children;
  for (kShape* row : rows)
    if (rowkeys::IsDirectChild(key, row->Qry_Property(kPropRowKey)))
      children.push_back(row);
  return children;
}

std::string NextInstanceKey(const std::string& key)
{
  if (key.empty())
    return {};
  const std::size_t dot = key.rfind('.');
  const std::size_t start = dot == std::string::npos ? 0 : dot + 1;
  // Only the last component counts up, and its leading zeros go: "1.03" becomes "1.4", which still
  // compares by number.
  return key.substr(0, start) + std::to_string(std::atoll(key.c_str() + start) + 1);
}

void StoreRow(XmlCursor& xml, kParentResources& resources, const kShape& row, const std::vector<kShape*>& rows,
              const std::vector<kShape*>& siblings, const std::vector<kShape*>& items)
{
  const std::string name = RowXmlName(row, siblings);
  if (name.empty() || !xml.AddElement(name))
    return;
  // The attributes must be set before StoreContent enters the element and moves the cursor to its
  // children.
  if (name != kAllForm)
    rowkeys::WriteRowAttributes(xml, row);
  rowkeys::StoreContent(xml, resources, row.Qry_Property(kPropRowKey), rows, items);
}

void StoreAllForm(XmlCursor& xml, kParentResources& resources, const std::vector<kShape*>& rows,
                  const std::vector<kShape*>& items)
{
  if (xml.AddElement(kAllForm))
    rowkeys::StoreContent(xml, resources, {}, rows, items);
}

void LoadRow(XmlCursor& xml, kDrawing& form, kParentResources& resources, kShape* row, std::vector<kShape*>& rows,
             std::vector<kShape*>& items)
{
  // A null row gives the empty key, so loading starts at the top rows.
  const std::string key = rowkeys::KeyOf(row);
  std::vector<kShape*> children = ChildRows(key, rows);
  if (children.empty()) {
    rowkeys::LoadItems(xml, resources, key, items);
    return;
  }
  xml.ResetMain();
  while (xml.FindNext()) {
    const std::string tag = xml.Name();
    // With two rows "Part", the first two "Part" elements take them in list order and a third
    // finds none left. Rows must therefore arrive without the loaded mark, which is not cleared
    // here.
    kShape* target = rowkeys::FirstMatchingRow(children, tag, true);
    if (target == nullptr) {
      kShape* last = rowkeys::LastMatchingRow(children, tag);
      if (last == nullptr ||
          !InsertRowInstance(form, *last, NextInstanceKey(last->Qry_Property(kPropRowKey)), resources))
        continue;
      // The inserted row is not in the lists yet; without reading the layer again and filtering
      // anew, the search below could not find it.
      rowkeys::ReadEntryLayer(form, rows, items);
      children = ChildRows(key, rows);
      target = rowkeys::FirstMatchingRow(children, tag, true);
      if (target == nullptr)
        continue;
    }
    xml.Enter();
    LoadRow(xml, form, resources, target, rows, items);
    // Added to the other edit state bits, the mark keeps the next element of this name from
    // loading into the same row.
    target->SetEditState(target->Qry_EditState() | kLoadedMark);
    xml.Leave();
  }
}

}  // namespace FormRowXml
