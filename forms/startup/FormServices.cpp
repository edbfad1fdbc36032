/*
 * Connects the drawing and casebook code to the form items and rows through tables of functions.
 * InstallFormServices fills the tables, mainly from the functions in the unnamed namespace, and
 * FormServicesInstalled reads them back to tell whether the entries are there. The functions that
 * take a kShape share one pattern: they cast it to the kind they serve, pass the call on, and give
 * a neutral answer when the cast fails, so callers can hand over shapes of other kinds. No state
 * is kept here; the installed tables are what the callers share.
 */
#include "forms/startup/FormServices.h"

#include "casebook/document/CCasebookDoc.h"
#include "casebook/reports/GuidReport.h"
#include "core/seams/casebook/CasebookParts.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/ToolShapeServices.h"
#include "drawing/output/FormOutputServices.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/FormRows.h"
#include "drawing/rows/FormXmlServices.h"
#include "drawing/rows/IFormEntryControl.h"
#include "drawing/rows/RepeatingRowServices.h"
#include "forms/items/fiRichText.h"
#include "forms/items/fiText.h"
#include "forms/items/formItem.h"
#include "forms/rows/CRowKeyServices.h"
#include "forms/rows/SelectorName.h"
#include "forms/rows/fiFormRow.h"
#include "forms/scripts/CDocScriptMgr.h"
#include "forms/startup/CaseNameFormula.h"
#include "forms/startup/FormGuidItems.h"
#include "forms/startup/RowOperationServices.h"
#include "forms/startup/RowPassServices.h"
#include "geometry/figures/closed/cfRect.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace {
// No value means that the shape is no form item, while an empty string is the value of an item
// that has nothing in it. ItemDisplayText folds the two cases into one.
std::optional<std::string> FormItemValue(kShape& shape)
{
  const auto* item = dynamic_cast<const formItem*>(&shape);
  return item != nullptr ? std::optional<std::string>(item->Qry_Value()) : std::nullopt;
}

void BuildFormula(kShape& shape, kParentResources& resources, std::string& message)
{
  if (auto* item = dynamic_cast<formItem*>(&shape))
    item->Exec_BuildFormula(resources, message);
}

// Builds the formula anew on each call before evaluating it, so the value follows the item's
// present formula text. The construction message is dropped here; BuildFormula is the function
// that hands it to the caller. A failed build gives no value.
std::optional<std::string> FormulaValue(kShape& shape, kParentResources& resources)
{
  auto* item = dynamic_cast<formItem*>(&shape);
  std::string message;
  if (item == nullptr || !item->Exec_BuildFormula(resources, message))
    return std::nullopt;
  return item->Qry_FormulaValue(resources);
}

// After every formula of the workbook is built: the dependents its formula and its enablement rule
// register on their sources.
void RegisterDependents(kShape& shape, kParentResources& resources)
{
  if (auto* item = dynamic_cast<formItem*>(&shape)) {
    item->Exec_RegisterFormulaDeps(resources);
    item->Exec_RegisterRuleDependencies(resources);
  }
}

void ApplyEnableRules(kShape& shape, kParentResources& resources)
{
  if (auto* item = dynamic_cast<formItem*>(&shape))
    item->Exec_ApplyEnableRules(resources);
}

bool ItemMatchesWildcard(const kShape& shape, const std::string& pattern)
{
  const auto* item = dynamic_cast<const formItem*>(&shape);
  return item != nullptr && item->Qry_MatchesWildcard(pattern);
}

// The caller owns the new shape, which is on no layer yet. A class name that makes no shape, or
// one that is no form item, gives null, and a shape already made is then destroyed with its
// pointer.
std::unique_ptr<kShape> MakeFormItem(const std::string& className, const SRect& rect, const std::string& name)
{
  std::unique_ptr<kShape> shape = NewShapeOfClass(className.c_str());
  auto* item = dynamic_cast<formItem*>(shape.get());
  if (item == nullptr)
    return nullptr;
  item->Exec_SetFigure(cfRect(rect));
  item->SetProperty(formItem::kPropName, name);
  return shape;
}

// True when the text box reports text left over, which is then in `rest`. For a shape that is no
// text item `rest` is not touched, so it has meaning only after true.
bool TextOverflow(kShape& shape, SDC& dc, std::string& rest)
{
  auto* text = dynamic_cast<fiText*>(&shape);
  return text != nullptr && text->Exec_LayoutLines(dc, rest);
}

// An overflow page's text box takes the text that did not fit; false for a box without text.
bool SetTextItemText(kShape& shape, const std::string& value)
{
  auto* text = dynamic_cast<fiText*>(&shape);
  if (text == nullptr || text->Qry_Style().Qry_Text() == nullptr)
    return false;
  text->Exec_SetTextValue(value);
  return true;
}

// The rich-text box laid out for output from a character: the character where its text goes on (0
// when the rest fits) and the height it uses from its top. The layout is always made on the reference
// context, so the measuring context of the output plays no part.
int LayoutRichText(kShape& shape, const kDgmScale& scale, CDC&, int from, std::int32_t& height)
{
  auto* item = dynamic_cast<fiRichText*>(&shape);
  const SRect frame = FormRowFrame(shape);
  // Set before any early return, so a shape that is no rich-text box, or one whose layout fails,
  // counts with its full frame height.
  height = frame.Height();
  if (item == nullptr)
    return 0;
  std::string text;
  SRect used = frame;
  // A negative result is a failed layout and is answered with 0, the same as text that fits, so
  // the caller does not go on to another part. A negative start position is raised to 0 before it
  // becomes unsigned.
  if (item->Exec_Render(scale, text, 0, true, &used, static_cast<std::size_t>(std::max(from, 0))) < 0)
    return 0;
  // The vertical axis points up, so the used height is the top minus the lower edge of the text: a
  // frame top of 100 and a used bottom of 40 give 60. The subtraction is done in 64 bits and then
  // brought back into the coordinate range, as 32 bits could overflow.
  height = SaturateCoordinate(std::int64_t{frame.top} - used.bottom);
  return static_cast<int>(std::min<std::size_t>(item->Qry_ContinueAt(), INT32_MAX));
}

// The item's frame becomes the rectangle; the output marks it carries stay.
void SetItemFrame(kShape& shape, const SRect& frame)
{
  auto* item = dynamic_cast<formItem*>(&shape);
  if (item == nullptr)
    return;
  // Read before the figure is replaced and merged in afterwards, so these four marks survive
  // whatever Exec_SetFigure does to the edit state. Other bits are not carried over.
  const DWORD marks = item->Qry_EditState() & (kOutputOverflowed | kOutputSplit | kOutputLaidOut | kOutputPlaced);
  item->Exec_SetFigure(cfRect(frame));
  item->SetEditState(item->Qry_EditState() | marks);
}

std::optional<std::string> RichTextOf(kShape& shape)
{
  const auto* item = dynamic_cast<const fiRichText*>(&shape);
  if (item == nullptr || item->Qry_Style().Qry_Text() == nullptr)
    return std::nullopt;
  // The item's name is where its rich text is read from; the check above limits this to items
  // whose style has a text part.
  return item->GetName();
}

void SetRichTextOf(kShape& shape, const std::string& richText)
{
  if (auto* item = dynamic_cast<fiRichText*>(&shape))
    item->Exec_SetRichText(richText);
}

kShape* RepeatRowAnchorOf(kShape& shape, kLayer& layer)
{
  const auto* item = dynamic_cast<const formItem*>(&shape);
  return item != nullptr ? item->Qry_RepeatRowAnchor(layer) : nullptr;
}

bool RowCanAdd(kShape& shape)
{
  const auto* row = dynamic_cast<const fiFormRow*>(&shape);
  return row != nullptr && row->Qry_CanAddRow();
}

int RowAutoAddMode(kShape& shape)
{
  const auto* row = dynamic_cast<const fiFormRow*>(&shape);
  return row != nullptr ? row->Qry_AutoAddMode() : 0;
}

std::vector<DWORD> RowLinkedScenes(kShape& shape, kParentResources& resources)
{
  std::vector<DWORD> scenes;
  if (const auto* row = dynamic_cast<const fiFormRow*>(&shape))
    row->Qry_LinkedSceneIds(resources, scenes);
  return scenes;
}

// The id of the last editable item of the row, as the row finds it in the drawing; 0 when the
// shape is no form row.
DWORD RowTriggerItem(kShape& shape, kDrawing& drawing)
{
  const auto* row = dynamic_cast<const fiFormRow*>(&shape);
  return row != nullptr ? row->Qry_LastEditableItemId(drawing) : 0;
}

bool RowIsEmpty(kShape& shape, const std::vector<kShape*>& rows, const std::vector<kShape*>& items)
{
  const auto* row = dynamic_cast<const fiFormRow*>(&shape);
  return row != nullptr && row->Qry_IsRowEmpty(rows, items);
}

bool RowHasChildRows(kShape& shape, const std::vector<kShape*>& rows)
{
  const auto* row = dynamic_cast<const fiFormRow*>(&shape);
  return row != nullptr && row->Qry_HasChildRows(rows);
}

// Returns 1 or 0 instead of a bool. A shape that is no form row counts as done and gives 1, unlike
// the other row functions, whose answer for such a shape is false or 0.
int RowPaginate(kShape& shape, const PrintRowLayout& layout)
{
  auto* row = dynamic_cast<fiFormRow*>(&shape);
  return row == nullptr || row->Exec_Paginate(layout) ? 1 : 0;
}

// Asks about a whole list of rows, so there is no single shape to cast; the first parameter is
// there for the signature and is ignored.
bool RowsEmpty(CObject*, const std::vector<kShape*>& rows, const std::vector<kShape*>& items)
{
  return fiFormRow::Qry_RowsEmpty(rows, items);
}

// A row item table lists the items whose name the reference's pattern matches ("[*]" any instance).
bool ItemAcceptsFilter(kShape& shape, const std::string& filter)
{
  return ItemMatchesWildcard(shape, filter);
}

std::string ItemDisplayText(kShape& shape)
{
  return FormItemValue(shape).value_or(std::string());
}

// The entry item the form item makes for the form entry window; none for other shapes.
std::unique_ptr<IFormEntryControl> CreateEntryItem(kShape& shape, kLayer& layer)
{
  auto* item = dynamic_cast<formItem*>(&shape);
  return item != nullptr ? item->Qry_CreateEntryItem(layer) : nullptr;
}

void StoreXmlByPath(kShape& shape, XmlCursor& xml, ICasebookDocument* document, kDrawing& drawing,
                    const std::string& root, XmlPathWriteState& state)
{
  if (auto* item = dynamic_cast<formItem*>(&shape))
    item->Exec_SetXmlPath(xml, document, drawing, root, state);
}

// A casebook's script manager with its own sandboxed state.
std::unique_ptr<IDocScriptMgr> NewScriptMgr(ICasebookDocument& casebook)
{
  return std::make_unique<CDocScriptMgr>(casebook);
}

// Whether the casebooks get a script manager that runs scripts.
bool ScriptMgrInstalled()
{
  // A temporary casebook is run through the installed maker, so the test covers what real
  // casebooks would get. It is declared before the manager because the manager is built on it and
  // must be destroyed first. A manager without a Lua state counts as not installed.
  CCasebookDoc casebook;
  const std::unique_ptr<IDocScriptMgr> made = MakeScriptMgrFor(casebook);
  const auto* manager = dynamic_cast<const CDocScriptMgr*>(made.get());
  return manager != nullptr && manager->Qry_State() != nullptr;
}

// Case data reaches a form's items by their XML paths, as the form editor's values do.
void ReadCaseDataByPath(kDrawing& form, XmlCursor& caseData)
{
  form.Exec_ExchangeXmlPathValues(caseData, 0);
}

void LoadXmlByPath(kShape& shape, XmlCursor& xml, kParentResources& resources, const std::string& root)
{
  if (auto* item = dynamic_cast<formItem*>(&shape))
    item->Exec_GetXmlPath(xml, resources, root);
}
}  // namespace

// Each table is filled as a local and then handed over whole, so an entry must be set before its
// Set call; after the move the local no longer holds the table. A new entry also needs its test in
// FormServicesInstalled.
void InstallFormServices()
{
  SetRowKeyServices(CRowKeyServices());
  FormRowServices rows;
  rows.formItemValueText = FormItemValue;
  rows.buildFormula = BuildFormula;
  // Despite the entry's name, the function behind it pushes no value: it registers the item as a
  // dependent on the sources of its formula and rule.
  rows.pushValueToFormula = RegisterDependents;
  rows.formulaValue = FormulaValue;
  rows.matchesWildcard = ItemMatchesWildcard;
  rows.applyEnableRule = ApplyEnableRules;
  rows.storeXmlByPath = StoreXmlByPath;
  rows.loadXmlByPath = LoadXmlByPath;
  rows.acceptsFilter = ItemAcceptsFilter;
  rows.displayText = ItemDisplayText;
  rows.rowsEmpty = RowsEmpty;
  rows.rowIsEmpty = RowIsEmpty;
  // Answered by the test for child rows, so read this entry as asking about rows below the given
  // one.
  rows.hasSiblingRows = RowHasChildRows;
  rows.printLayout = RowPaginate;
  rows.selectorName = SelectorLookupName;
  rows.createEntryControl = CreateEntryItem;
  rows.richTextItemText = RichTextOf;
  rows.setRichTextItemText = SetRichTextOf;
  FillRowPassServices(rows);
  SetFormRowServices(std::move(rows));
  SetFormGuidItemsSource(FormGuidItems);
  InstallCaseNameFormula(std::make_shared<CaseNameFormula>());

  RepeatingRowServices repeating;
  repeating.repeatRowAnchor = RepeatRowAnchorOf;
  repeating.canAddRow = RowCanAdd;
  repeating.autoGrowMode = RowAutoAddMode;
  repeating.viewedSceneIds = RowLinkedScenes;
  repeating.triggerItemId = RowTriggerItem;
  FillRowOperationServices(repeating);
  SetRepeatingRowServices(std::move(repeating));
  // Setting an empty table returns the one installed before. Filling that one and putting it back
  // keeps entries set elsewhere, which a fresh table would lose. Until the second call the
  // installed table is empty, so nothing may use the XML services in between.
  FormXmlServices xml = SetFormXmlServices({});
  FillRowInstanceServices(xml);
  // This entry reads values into the form's items by their XML paths.
  xml.validateFormItems = ReadCaseDataByPath;
  SetFormXmlServices(std::move(xml));
  InstallFormItemToolMaker(MakeFormItem);
  FormOutputServices output;
  output.textOverflow = TextOverflow;
  output.setItemText = SetTextItemText;
  output.layoutRichText = LayoutRichText;
  output.setFrame = SetItemFrame;
  SetFormOutputServices(std::move(output));
  InstallScriptMgrMaker(NewScriptMgr);
}

bool FormServicesInstalled()
{
  const RowKeyServices keys = GetRowKeyServices();
  // The entries are tested before two of them are called, so an unfilled table gives false instead
  // of a call through an empty entry. The samples check the behaviour too: an empty part becomes
  // 0, so "1..2" gives "1.0.2", and renumbering "2.4.7" to 5 changes its second part and keeps the
  // tail, giving "2.5.7".
  const bool keysInstalled = keys.normalize && keys.order && keys.relation && keys.renumber && keys.isFormItem &&
                             keys.isFormRow && keys.normalize("1..2") == "1.0.2" &&
                             keys.renumber(5, "2.3", "2.4.7") == "2.5.7";
  const FormRowServices rows = GetFormRowServices();
  const RepeatingRowServices repeating = GetRepeatingRowServices();
  // The table is read by swapping in an empty one, so the next line must put it back; otherwise
  // the question itself would remove the XML services.
  const FormXmlServices xml = SetFormXmlServices({});
  SetFormXmlServices(xml);
  const FormOutputServices output = GetFormOutputServices();
  // ScriptMgrInstalled stands last because it builds a casebook and a manager; the chain stops at
  // the first missing entry and spares that work.
  return keysInstalled && rows.formItemValueText && rows.buildFormula && rows.pushValueToFormula && rows.formulaValue &&
         rows.matchesWildcard && rows.applyEnableRule && rows.storeXmlByPath && rows.loadXmlByPath &&
         rows.acceptsFilter && rows.displayText && rows.rowsEmpty && rows.rowIsEmpty && rows.selectorName &&
         rows.hasSiblingRows && rows.printLayout && rows.createEntryControl && rows.richTextItemText &&
         rows.setRichTextItemText && RowPassServicesFilled(rows) && GetFormGuidItemsSource() &&
         std::dynamic_pointer_cast<CaseNameFormula>(GetCaseNameFormula()) != nullptr && GetFormItemToolMaker() &&
         repeating.repeatRowAnchor && repeating.canAddRow && repeating.autoGrowMode && repeating.viewedSceneIds &&
         repeating.triggerItemId && RowOperationServicesFilled(repeating) && RowInstanceServicesFilled(xml) &&
         xml.validateFormItems && output.textOverflow && output.setItemText && output.layoutRichText &&
         output.setFrame && ScriptMgrInstalled();
}
