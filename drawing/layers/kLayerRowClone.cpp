// The copies of a form row's members for a new repetition of the row, with copies of the scene
// drawings that its viewports show.

#include "afx/TextUtil.h"
#include "core/base/GuidText.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/WorkbookFacts.h"
#include "drawing/workbook/kWrkBk.h"

#include <cstdlib>

namespace layer_row_clone {

// The dotted key's elements as text, in order; none for an empty key.
std::vector<std::string> KeyParts(const std::string& key)
{
  std::vector<std::string> parts;
  if (key.empty())
    return parts;
  std::size_t start = 0;
  for (std::size_t dot = key.find('.'); dot != std::string::npos; dot = key.find('.', start)) {
    parts.push_back(key.substr(start, dot - start));
    start = dot + 1;
  }
  parts.push_back(key.substr(start));
  return parts;
}

// Whether the first `count` elements of both keys are the same integers.
bool SameElements(const std::vector<std::string>& a, const std::vector<std::string>& b, std::size_t count)
{
  for (std::size_t i = 0; i < count; ++i)
    if (std::strtol(a[i].c_str(), nullptr, 10) != std::strtol(b[i].c_str(), nullptr, 10))
      return false;
  return true;
}

// The key a copy of a member keyed `key` gets; empty when the member is outside the source row.
std::string CopyKey(const std::string& key, const std::string& sourceKey, const std::string& targetKey)
{
  const std::vector<std::string> parts = KeyParts(key);
  const std::vector<std::string> source = KeyParts(sourceKey);
  if (parts.empty() || parts.size() < source.size() || !SameElements(parts, source, source.size()))
    return {};
  if (parts.size() == source.size())
    return targetKey;
  // A descendant keeps its elements beyond the target key's length under the target key.
  std::string copyKey = targetKey;
  for (std::size_t i = KeyParts(targetKey).size(); i < parts.size(); ++i)
    copyKey += "." + parts[i];
  return copyKey;
}

// The drawing a new viewport copy shows: a copy of the one the source form's viewport `viewName`
// shows, or a web-editor drawing made from it; null when there is none to copy.
std::unique_ptr<kDrawing> ViewedDrawingCopy(const kWrkBk* workbook, kDrawing* sourceForm, const std::string& viewName)
{
  if (workbook == nullptr || sourceForm == nullptr)
    return nullptr;
  const bool webEditor = IniReadInt("WorkbookManager", "UseZarnikDgmEditor", 0) != 0;
  std::vector<kShape*> views;
  sourceForm->Qry_DrViews(views);
  const kDrawing* shown = nullptr;
  for (const kShape* view : views)
    if (TextUtil::EqualsNoCase(view->Qry_Property(kPropName), viewName)) {
      shown = workbook->Qry_DrawingByNameConst(view->Qry_Property(kPropLinkScene));
      break;
    }
  if (shown == nullptr)
    return nullptr;
  std::unique_ptr<kDrawing> copy = AsDrawing(shown->Clone());
  if (!webEditor || !copy)
    return copy;
  // The web-editor drawing takes over the whole copy, its layers included.
  return kDrawing::CreateWebEditorDrawing(*copy);
}
}  // namespace layer_row_clone

void kLayer::Qry_CloneRowItems(const std::string& sourceKey, const std::string& targetKey, const SPoint& offset,
                               const kWrkBk* workbook, kDrawing* sourceForm,
                               std::vector<std::unique_ptr<kShape>>& items,
                               std::vector<std::unique_ptr<kDrawing>>* newDrawings) const
{
  for (const auto& member : m_shapes.Qry_Members()) {
    const std::string key =
        layer_row_clone::CopyKey(member->Qry_SavedProperty(kPropRowPlacement), sourceKey, targetKey);
    if (key.empty())
      continue;
    std::unique_ptr<kShape> copy = member->Clone();
    if (!copy)
      continue;
    copy->SetProperty(kPropRowPlacement, key);
    if (IsFormRow(*copy))
      copy->SetProperty(kPropGuid, CreateGuidString());
    if (IsOfClassNamed(*copy, "fiDrView")) {
      copy->SetProperty(kPropLinkScene, "");
      if (newDrawings != nullptr) {
        std::unique_ptr<kDrawing> drawing =
            layer_row_clone::ViewedDrawingCopy(workbook, sourceForm, member->Qry_Property(kPropName));
        if (drawing) {
          drawing->Exec_SetName(CreateGuidString());
          copy->SetProperty(kPropLinkScene, drawing->GetLayerName());
          newDrawings->push_back(std::move(drawing));
        }
      }
    }
    copy->Exec_Offset(offset);
    items.push_back(std::move(copy));
  }
}
