#include "core/base/GuidText.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/RepeatingRowServices.h"
#include "drawing/workbook/WorkbookFacts.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/events/kBroadcastResources.h"

#include <algorithm>
#include <map>

namespace wrkbk_guid_names {
constexpr const char* kRenameKey = "SCNMCHANGE";
constexpr const char* kDefaultDiagramPattern = "Diagram";
constexpr const char* kFormLinesLayer = "Form Lines";
constexpr const char* kFormEntryLayer = "Form Entry";
constexpr const char* kNavLabelShape = "NAVLABEL";

bool IsGuidNamed(const kDrawing& drawing)
{
  return (drawing.Qry_DrawingFlags() & kDrawing::kNameIsGuid) != 0;
}

// Every occurrence of `from` in the text replaced by `to`.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The number put into the pattern: appended after a blank when the pattern has no "#" and
// `appendWithout` allows it, else in place of every "#".
std::string Numbered(const std::string& pattern, int number, bool appendWithout)
{
  if (pattern.find('#') != std::string::npos)
    return ReplaceAll(pattern, "#", std::to_string(number));
  return appendWithout ? pattern + " " + std::to_string(number) : pattern;
}

// The label without its number marks: every " #", then every remaining "#", removed.
std::string WithoutMarks(const std::string& label)
{
  return ReplaceAll(ReplaceAll(label, " #", ""), "#", "");
}

// Writes the label (an empty one removes it) when it differs; true when it was written.
bool SetLabel(kDrawing& drawing, const std::string& label)
{
  if (drawing.Qry_Property(kPropLabel) == label)
    return false;
  drawing.SetProperty(kPropLabel, label);
  return true;
}

// The repetition number (row index + 1) of the repeating row enclosing the item when that row has
// more than one row; 0 otherwise.
int RowNumber(kShape& item, kLayer* entry)
{
  kShape* row = entry != nullptr ? RepeatRowAnchor(item, *entry) : nullptr;
  if (row == nullptr || row->Qry_PropertyInt(kPropRowCount) <= 1)
    return 0;
  return row->Qry_PropertyInt(kPropRowIndex) + 1;
}
}  // namespace wrkbk_guid_names

void kWrkBk::Exec_AssignDrawingNames(ICasebookDocument* document)
{
  if (CasebookDocType(document) != kDocTypeFormCasebook)
    return;
  bool modified = false;

  // GUID names; a failed GUID leaves the name as it was.
  for (int i = 0; i < Qry_DrawingCount(); ++i) {
    kDrawing& drawing = *Qry_DrawingAt(i);
    if (wrkbk_guid_names::IsGuidNamed(drawing))
      continue;
    const std::string guid = CreateGuidString();
    if (guid.empty())
      continue;
    const std::string old = drawing.GetName();
    drawing.Exec_SetName(guid);
    kBroadcastResources fresh;
    Ntfy_broadcast(wrkbk_guid_names::kRenameKey, old + "=" + guid, fresh);
    modified = true;
  }

  // The group ids of each group name, in the order of first appearance.
  std::vector<kDrawing*> forms;
  Qry_Forms(forms);
  std::map<std::string, std::vector<int>> groups;
  for (const kDrawing* form : forms) {
    const std::string group = form->Qry_Property(WorkbookProp::kFormGroupName);
    const int id = form->Qry_PropertyInt(WorkbookProp::kFormGroupId);
    if (group.empty() || id == 0)
      continue;
    std::vector<int>& ids = groups[group];
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
      ids.push_back(id);
  }

  for (kDrawing* form : forms) {
    // The labels of the diagrams the form's drawing-view items show.
    kLayer* entry = form->Qry_Layer(wrkbk_guid_names::kFormEntryLayer);
    std::vector<kShape*> views;
    form->Qry_DrViews(views);
    for (kShape* view : views) {
      if (!view->Qry_Property(WorkbookProp::kLinkIntermed).empty())
        continue;
      kDrawing* shown = Qry_DrawingByName(view->Qry_Property(WorkbookProp::kLinkScene));
      if (shown == nullptr)
        continue;
      std::string pattern = view->Qry_Property(kPropFormNavLabel);
      if (pattern.empty()) {
        pattern = shown->Qry_Property(WorkbookProp::kZerurizName);
        if (pattern.empty() && !wrkbk_guid_names::IsGuidNamed(*shown))
          pattern = shown->GetName();
        if (pattern.empty())
          pattern = wrkbk_guid_names::kDefaultDiagramPattern;
        pattern += " #";
      }
      const int row = wrkbk_guid_names::RowNumber(*view, entry);
      const std::string label =
          wrkbk_guid_names::WithoutMarks(row > 0 ? wrkbk_guid_names::Numbered(pattern, row, true) : pattern);
      modified |= wrkbk_guid_names::SetLabel(*shown, label);
    }

    // The form's own label.
    std::string pattern = form->Qry_Property(kPropFormNavLabel);
    if (pattern.empty())
      pattern = form->Qry_Property(WorkbookProp::kZerurizName);
    if (pattern.empty())
      pattern = form->GetName();
    const std::string group = form->Qry_Property(WorkbookProp::kFormGroupName);
    const int id = form->Qry_PropertyInt(WorkbookProp::kFormGroupId);
    if (group.empty() || id == 0)
      continue;
    std::string label = pattern;
    const std::vector<int>& ids = groups[group];
    if (ids.size() > 1) {
      const int instance = static_cast<int>(std::find(ids.begin(), ids.end(), id) - ids.begin()) + 1;
      label = wrkbk_guid_names::Numbered(pattern, instance, form->Qry_Property(WorkbookProp::kParentForm).empty());
    }
    label = wrkbk_guid_names::WithoutMarks(label);
    modified |= wrkbk_guid_names::SetLabel(*form, label);
    kLayer* lines = form->Qry_Layer(wrkbk_guid_names::kFormLinesLayer);
    kShape* navLabel = lines != nullptr ? lines->Qry_Shapes().Qry_FindByProperty(WorkbookProp::kItemName,
                                                                                 wrkbk_guid_names::kNavLabelShape)
                                        : nullptr;
    if (navLabel != nullptr && navLabel->GetName() != label) {
      navLabel->SetText(form, {lines->Qry_Id(), navLabel->Qry_Id()}, label);
      navLabel->Exec_DropHandleCache();
      modified = true;
    }
  }
  if (modified && document != nullptr)
    document->Exec_MarkEdited();
}
