/*
 * Writes a row's form items to casebook XML and reads them back, each item's path property going
 * with it to the store or load call. Writing first collects the items to store, then stores each
 * under the requested row number, lending its path a different index where needed. Reading leaves
 * the paths as they stand.
 */
#include "afx/TextUtil.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/kFormRowHelper.h"
#include "geometry/figures/input/kParentResources.h"

#include <algorithm>

namespace form_row_values_xml {
constexpr const char* kTempItemName = "_TEMP_";
constexpr const char* kRowGuidElement = "RowGuid";
// Flag set 1, bit 28: only a remember group writes the item.
constexpr int kGroupOnlyFlagSet = 1;
constexpr DWORD kGroupOnlyFlag = DWORD{1} << 28;

// "+n" as the path index of row n.
std::string RowIndex(int row)
{
  return "+" + std::to_string(row);
}

bool InGroup(const kShape& item, const std::string& group)
{
  return TextUtil::EqualsNoCase(item.Qry_Property(kFormRowHelper::kPropRememberGroup), group);
}
}  // namespace form_row_values_xml

void kFormRowHelper::Exec_XmlWrite(XmlCursor& xml, const std::string& group, ICasebookDocument* document,
                                   kDrawing& drawing, const std::string& root, int rowNumber, XmlPathWriteState& state)
{
  kLayer* entry = drawing.Qry_Layer(kEntryLayer);
  if (entry == nullptr)
    return;
  const std::vector<kShape*> items = Found(drawing, kEntryLayer, m_entryIds);
  std::vector<kShape*> written;
  DWORD tempId = 0;
  const std::string guid = group.empty() ? Qry_RowGuid(drawing) : std::string();
  if (!guid.empty()) {
    const auto withPath = std::find_if(items.begin(), items.end(),
                                       [](const kShape* item) { return !item->Qry_Property(kPropXmlPath).empty(); });
    // The identity goes beside the first item that has a path: "a\b[+2]\c" gives
    // "a/b[+2]/RowGuid". The bracket index comes along, so the write loop renumbers it like that
    // of any other item. A path without a slash gives no identity item.
    std::string path = withPath != items.end() ? (*withPath)->Qry_Property(kPropXmlPath) : std::string();
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::size_t slash = path.rfind('/');
    std::unique_ptr<kShape> temp = slash != std::string::npos ? NewShapeOfClass("fiText") : nullptr;
    if (temp) {
      temp->SetProperty(kPropName, form_row_values_xml::kTempItemName);
      temp->SetProperty(kPropXmlPath, path.substr(0, slash + 1) + form_row_values_xml::kRowGuidElement);
      // Take the reference before the move: `temp` gives up the shape to the layer, while `added`
      // is still needed for the text and the write loop, so the removal has to come last.
      kShape& added = *temp;
      tempId = entry->Exec_AddShape(std::move(temp), false);
      added.SetText(&drawing, {entry->Qry_Id(), tempId}, guid);
      written.push_back(&added);
    }
  }
  for (kShape* item : items) {
    if (!IsFormItem(*item))
      continue;
    const bool groupOnly =
        item->Qry_Flag(form_row_values_xml::kGroupOnlyFlagSet, form_row_values_xml::kGroupOnlyFlag) != 0;
    // With an empty group a flagged item passes only when its own group is empty too.
    if ((!group.empty() || groupOnly) && !form_row_values_xml::InGroup(*item, group))
      continue;
    written.push_back(item);
  }
  for (kShape* item : written) {
    if (rowNumber == m_position) {
      StoreFormItemXmlByPath(*item, xml, document, drawing, root, state);
      continue;
    }
    ReplaceBracketIndex(*item, kPropXmlPath, form_row_values_xml::RowIndex(rowNumber));
    StoreFormItemXmlByPath(*item, xml, document, drawing, root, state);
    // The old index is rebuilt from m_position, not from a saved copy, so the path has to carry
    // the row's own position on entry.
    ReplaceBracketIndex(*item, kPropXmlPath, form_row_values_xml::RowIndex(m_position));
  }
  if (tempId != 0)
    entry->Exec_RemoveShape(tempId);
}

// Does not test the group-only flag, so an empty group reads flagged items as well.
void kFormRowHelper::Exec_XmlRead(XmlCursor& xml, const std::string& group, kParentResources& resources,
                                  const std::string& root)
{
  auto* drawing = dynamic_cast<kDrawing*>(resources.drawing);
  if (drawing == nullptr)
    return;
  for (kShape* item : Found(*drawing, kEntryLayer, m_entryIds))
    if (IsFormItem(*item) && (group.empty() || form_row_values_xml::InGroup(*item, group)))
      LoadFormItemXmlByPath(*item, xml, resources, root);
}
