/*
 * Builds a casebook whose diagram form has one row per diagram, and replaces the repeating-row
 * services with operations that change rows and diagrams together. Rows, viewports and text items
 * are tied by a row key such as "R2", and a viewport names its diagram, so the helpers go from row
 * to viewport to diagram by property lookups. New rows are added at the end of the form layer,
 * while the order of the scenes is that of the workbook. A diagram must be in the workbook before
 * its row is added, or the row gets no dependency.
 */
#include "DiagramFormFake.h"

#include "drawing/drawings/kDep.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/FormRowFakes.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/kParentResources.h"

#include <algorithm>

namespace {

constexpr WORD kPropName = 17;
constexpr WORD kPropLinkScene = 54;
constexpr WORD kPropSceneType = 82;
constexpr WORD kPropFormRowType = 1901;
constexpr WORD kPropRowOccursMax = 1902;
constexpr WORD kPropMaxChars = 1401;
constexpr WORD kRowOfItem = 5001;
constexpr int kRepeatingRow = 10;
constexpr const char* kFormEntry = "Form Entry";
constexpr const char* kTitle = ":Title:DiagramTitle";
constexpr const char* kDescription = ":Thumbnail:DiagramDescription";

kLayer& EntryLayer(kDrawing& form)
{
  // The form must already have the entry layer; the result is dereferenced without a check.
  return *form.Qry_Layer(kFormEntry);
}

// Returns a separate list of pointers, so callers can change the layer without disturbing their
// loop. The layer keeps ownership of the shapes.
std::vector<kShape*> Members(kDrawing& form)
{
  std::vector<kShape*> members;
  for (const auto& member : EntryLayer(form).Qry_Shapes().Qry_Members())
    members.push_back(member.get());
  return members;
}

// The row, view or text item of the row with the key.
kShape* RowMember(kDrawing& form, const std::string& key, const std::string& name)
{
  // The row itself has no row-of-item property, so it is matched by its name alone; a view or text
  // item must also name the row it belongs to.
  for (kShape* member : Members(form))
    if (member->Qry_Property(kPropName) == name && (name == key || member->Qry_Property(kRowOfItem) == key))
      return member;
  return nullptr;
}

// Takes the highest row number plus one instead of the row count, so a gap is not refilled: R1 and
// R3 give 4, and a form without rows gives 1. Row names must be one letter followed by a number,
// or std::stoi throws.
int NextKey(kDrawing& form)
{
  int last = 0;
  for (kShape* member : Members(form))
    if (IsFormRow(*member))
      last = std::max(last, std::stoi(member->Qry_Property(kPropName).substr(1)));
  return last + 1;
}

// A row of that key with its viewport on the diagram and its two text items, shaped by the settings.
// The diagram, when there is one, depends on the viewport, as the forms' viewports make it.
void AddRow(kWrkBk& workbook, kDrawing& form, int number, const std::string& diagramName,
            const diagram_form_test::FormSettings& settings)
{
  const std::string key = "R" + std::to_string(number);
  auto row = std::make_unique<fiFormRow>();
  row->SetProperty(kPropName, key);
  row->SetPropertyInt(kPropFormRowType, kRepeatingRow);
  row->SetPropertyInt(kPropRowOccursMax, settings.rowOccursMax);
  form.Exec_AddShapeToLayer(kFormEntry, std::move(row));
  auto view = std::make_unique<fiDrView>();
  view->SetProperty(kPropName, key + ":View");
  view->SetProperty(kPropLinkScene, diagramName);
  view->SetProperty(kRowOfItem, key);
  // The viewport is added through the layer for the shape ID it returns, which the dependency
  // needs.
  const DWORD viewId = EntryLayer(form).Exec_AddShape(std::move(view), false);
  // A name without a drawing is allowed and leaves the row without a dependency; cloning without a
  // diagram relies on this.
  if (kDrawing* diagram = workbook.Qry_DrawingByName(diagramName))
    diagram->Exec_AddDependency(kDep{form.Qry_Id(), viewId});
  for (const char* suffix : {kTitle, kDescription}) {
    auto item = std::make_unique<fiText>();
    item->SetProperty(kPropName, key + suffix);
    item->SetProperty(kRowOfItem, key);
    item->SetPropertyInt(kPropMaxChars, settings.maxChars);
    // Setting empty text is what gives the item its text component; SettingsOf later tests for
    // that component.
    if (settings.textComponents)
      item->SetText(nullptr, {}, "");
    form.Exec_AddShapeToLayer(kFormEntry, std::move(item));
  }
}

// The settings the row was made with, for the rows added next to it.
diagram_form_test::FormSettings SettingsOf(kDrawing& form, kShape& row)
{
  const std::string key = row.Qry_Property(kPropName);
  kShape* title = RowMember(form, key, key + kTitle);
  diagram_form_test::FormSettings settings;
  settings.rowOccursMax = row.Qry_PropertyInt(kPropRowOccursMax);
  // Without a title item the settings fall back to 0 characters and no text component.
  settings.maxChars = title ? title->Qry_PropertyInt(kPropMaxChars) : 0;
  settings.textComponents = title && title->Qry_Style().Qry_Text();
  return settings;
}

// Null when the row has no viewport or its viewport names a diagram that is not in the workbook.
kDrawing* DiagramOfRow(kWrkBk& workbook, kDrawing& form, kShape& row)
{
  const std::string key = row.Qry_Property(kPropName);
  kShape* view = RowMember(form, key, key + ":View");
  return view ? workbook.Qry_DrawingByName(view->Qry_Property(kPropLinkScene)) : nullptr;
}

struct Context {
  kWrkBk& workbook;
  kDrawing& form;
};

// The context must carry a kWrkBk and a kDrawing; both casts are dereferenced unchecked.
Context Parts(const std::shared_ptr<kParentResources>& context)
{
  return {*dynamic_cast<kWrkBk*>(context->workbook), *dynamic_cast<kDrawing*>(context->drawing)};
}

int DrawingIndex(kWrkBk& workbook, DWORD id)
{
  for (int i = 0; i < workbook.Qry_DrawingCount(); ++i)
    if (workbook.Qry_DrawingAt(i)->Qry_Id() == id)
      return i;
  return -1;
}

// A new row with a new diagram placed by `place`.
template <class Place>
void AddRowWithDiagram(kShape& row, const std::shared_ptr<kParentResources>& context, Place place)
{
  const Context parts = Parts(context);
  const int number = NextKey(parts.form);
  const std::string name = "Scene " + std::to_string(number);
  // The diagram is placed first because AddRow finds it by name to register the dependency.
  place(parts, workbook_test::Diagram(name));
  AddRow(parts.workbook, parts.form, number, name, SettingsOf(parts.form, row));
}

}  // namespace

namespace diagram_form_test {

void FillDiagramForm(CCasebookDoc& document, int scenes, const FormSettings& settings, std::vector<std::string>* log,
                     bool withForm)
{
  document.DeleteContents();
  kWrkBk& workbook = WorkbookOf(document);
  kDrawing* form = nullptr;
  if (withForm) {
    std::unique_ptr<kDrawing> page;
    if (log)
      page = std::make_unique<NotedDrawing>("Diagram Form", *log);
    else
      page = workbook_test::Form("Diagram Form");
    page->SetPropertyInt(kPropSceneType, 1);
    // The layer has to exist before the first AddRow, which adds its shapes there.
    page->Exec_AddLayer(kFormEntry);
    page->Qry_ScriptHandlers()[9] = "OnRecalc";
    // The page is moved into the workbook, so the rows are added through the pointer handed back.
    form = workbook.Exec_AppendDrawing(std::move(page));
  }
  for (int i = 1; i <= scenes; ++i) {
    const std::string name = "Scene " + std::to_string(i);
    workbook.Exec_AppendDrawing(workbook_test::Diagram(name));
    if (form)
      AddRow(workbook, *form, i, name, settings);
  }
}

kWrkBk& WorkbookOf(CCasebookDoc& document)
{
  return *dynamic_cast<kWrkBk*>(document.GetWrkBk());
}

std::vector<std::string> SceneNames(CCasebookDoc& document)
{
  std::vector<std::string> names;
  WorkbookOf(document).Qry_DiagramNames(names);
  return names;
}

kShape* SceneItem(CCasebookDoc& document, const std::string& diagramName, const std::string& suffix)
{
  std::vector<kDrawing*> forms;
  // Needs a document filled with its form, since the first form is used without a check.
  WorkbookOf(document).Qry_Forms(forms);
  for (kShape* member : Members(*forms.front()))
    if (IsOfClassNamed(*member, "fiDrView") && member->Qry_Property(kPropLinkScene) == diagramName) {
      // The viewport leads to the row and the row key to the item: a view in R2 with the suffix
      // ":Title:DiagramTitle" gives "R2:Title:DiagramTitle".
      const std::string key = member->Qry_Property(kRowOfItem);
      return RowMember(*forms.front(), key, key + suffix);
    }
  return nullptr;
}

}  // namespace diagram_form_test

// The installed functions capture this object, so they must not outlive it; the destructor takes
// them out again.
FakeRepeatingRows::FakeRepeatingRows()
{
  RepeatingRowServices services;
  services.repeatRowAnchor = [this](kShape& item, kLayer& layer) -> kShape* {
    // Remembered for canAddRow, which receives no layer and therefore needs an anchor lookup
    // before it.
    m_layer = &layer;
    const std::string key = item.Qry_Property(kRowOfItem);
    for (const auto& member : layer.Qry_Shapes().Qry_Members())
      if (IsFormRow(*member) && member->Qry_PropertyInt(kPropFormRowType) == kRepeatingRow &&
          member->Qry_Property(kPropName) == key)
        return member.get();
    return nullptr;
  };
  services.canAddRow = [this](kShape& row) {
    // The stand-in form has one group: every row of the layer the row was found on.
    std::vector<kShape*> rows;
    m_layer->Qry_FormRows(rows);
    const int maximum = row.Qry_PropertyInt(kPropRowOccursMax);
    // A maximum of 0 means no limit. With a maximum of 3, a third row may be added while there are
    // two, but not a fourth.
    return maximum == 0 || static_cast<int>(rows.size()) < maximum;
  };
  services.appendRow = [this](kShape& row, const std::shared_ptr<kParentResources>& context) {
    calls.push_back("append " + row.Qry_Property(kPropName));
    AddRowWithDiagram(row, context, [](const Context& parts, std::unique_ptr<kDrawing> diagram) {
      parts.workbook.Exec_AppendDrawing(std::move(diagram));
    });
  };
  services.insertRow = [this](kShape& row, const std::shared_ptr<kParentResources>& context) {
    calls.push_back("insert " + row.Qry_Property(kPropName));
    kDrawing* anchor =
        DiagramOfRow(*dynamic_cast<kWrkBk*>(context->workbook), *dynamic_cast<kDrawing*>(context->drawing), row);
    // The diagram is named by ID because the ID does not depend on its position. Inserting at R2
    // with two scenes gives the order Scene 1, Scene 3, Scene 2, although row R3 is last in the
    // layer.
    const DWORD before = anchor->Qry_Id();
    AddRowWithDiagram(row, context, [before](const Context& parts, std::unique_ptr<kDrawing> diagram) {
      parts.workbook.Exec_InsertDrawingBefore(std::move(diagram), before);
    });
  };
  services.cloneRow = [this](kShape& row, const std::shared_ptr<kParentResources>& context) {
    calls.push_back("clone " + row.Qry_Property(kPropName));
    const Context parts = Parts(context);
    kDrawing* source = DiagramOfRow(parts.workbook, parts.form, row);
    const int number = NextKey(parts.form);
    const std::string name = "Scene " + std::to_string(number);
    if (cloneMakesDiagram) {
      auto copy = std::make_unique<kDrawing>(*source);
      // The copy is renamed before AddRow looks the name up, so the new row depends on the copy
      // and not on the source.
      copy->Exec_SetName(name);
      parts.workbook.Exec_InsertDrawingAfter(std::move(copy), source->Qry_Id());
    }
    AddRow(parts.workbook, parts.form, number, name, SettingsOf(parts.form, row));
  };
  services.deleteRow = [this](kShape& row, const std::shared_ptr<kParentResources>& context) {
    const std::string key = row.Qry_Property(kPropName);
    calls.push_back("delete " + key);
    const Context parts = Parts(context);
    // The diagram is found through the row's viewport, so it must be looked up before the shapes
    // are removed.
    kDrawing* diagram = DiagramOfRow(parts.workbook, parts.form, row);
    // The IDs are collected before anything is removed. The row itself is among them, so its key
    // and diagram are read beforehand and it is not touched after the removal.
    std::vector<DWORD> ids;
    for (kShape* member : Members(parts.form))
      if (member->Qry_Property(kPropName) == key || member->Qry_Property(kRowOfItem) == key)
        ids.push_back(member->Qry_Id());
    for (DWORD id : ids)
      EntryLayer(parts.form).Exec_RemoveShape(id);
    parts.workbook.Exec_DetachDrawing(diagram->Qry_Id());
  };
  services.moveRow = [this](kShape& row, const std::shared_ptr<kParentResources>& context, int step) {
    calls.push_back("move " + row.Qry_Property(kPropName) + " " + std::to_string(step));
    const Context parts = Parts(context);
    const DWORD id = DiagramOfRow(parts.workbook, parts.form, row)->Qry_Id();
    std::vector<DWORD> diagrams;
    parts.workbook.Qry_DiagramIds(diagrams);
    const int last = static_cast<int>(diagrams.size()) - 1;
    // This is the position among the diagrams only, not in the whole drawing list.
    const int from = static_cast<int>(std::find(diagrams.begin(), diagrams.end(), id) - diagrams.begin());
    // Steps of 32767 and -32767 mean the last and the first place; other steps stop at the ends.
    // With three diagrams, a step of 5 from position 1 is clamped from 6 to 2 and becomes one move
    // down.
    const int to = step == 32767 ? last : step == -32767 ? 0 : std::clamp(from + step, 0, last);
    // The form page comes first, so the diagrams are neighbours in the drawing list.
    for (int at = from; at < to; ++at)
      parts.workbook.Exec_MoveDrawingDown(DrawingIndex(parts.workbook, id));
    // At most one of the two loops runs. The index is looked up again each time, because every
    // move changes it.
    for (int at = from; at > to; --at)
      parts.workbook.Exec_MoveDrawingUp(DrawingIndex(parts.workbook, id));
  };
  // The services installed before are kept, so nested instances must be destroyed in reverse order
  // of their making.
  m_previous = SetRepeatingRowServices(std::move(services));
}

FakeRepeatingRows::~FakeRepeatingRows()
{
  SetRepeatingRowServices(std::move(m_previous));
}
