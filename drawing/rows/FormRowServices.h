#pragma once
// What layers and drawings ask of the forms subsystem, which installs it at start-up. Headless (or
// before the forms are built) nothing is installed and the calls do nothing.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CObject;
class ICasebookDocument;
class IFormEntryControl;
class SDC;
class SRect;
class XmlCursor;
class kDrawing;
class kLayer;
class kShape;
class kWrkBk;
struct kBroadcastResources;
struct kParentResources;

// What a row's print layout works on; the rectangles are the page loop's own.
struct PrintRowLayout {
  int pass = 0;
  SDC& dc;
  kDrawing& form;
  kDrawing& host;
  SRect& page;
  SRect& current;
  const std::vector<kShape*>& rows;
  const std::vector<kShape*>& lineLayouts;
  const std::vector<kShape*>& entryLayouts;
  const std::vector<kShape*>& items;
};

// What the form items' casebook XML writes by XML path share for one document: the element
// instances made so far and the texts the items keep for one another. Its content is the forms'.
struct XmlPathWriteState {
  // The numbering of one selected element ("[n]") of the export: the lower-cased path up to the
  // element's name and the group number select it; it numbers from `base` (1-based among the children
  // from the first of that name) and has reached `highest`.
  struct Instance {
    std::string prefix;
    int group = 0;
    int base = 0;
    int highest = 0;
  };
  std::vector<Instance> instances;
  std::map<std::string, std::string> texts;
  // What the Save-as-XML export hands every item writer besides: the page's group number (drawing
  // property 78), by which the writers key their instances, the export's content selection, and
  // the error map, where a writer records its failure under its own key.
  int groupNumber = 0;
  std::string contentSelection;
  std::map<std::string, std::string> errors;
};

struct FormRowServices {
  // "BRIEFING_ITEMS_GET": a temporary, unnamed form row laid over the layer's rows and items collects
  // their briefing items into the record.
  std::function<void(const std::vector<kShape*>& rows, const std::vector<kShape*>& items,
                     kBroadcastResources& resources)>
      collectBriefingItems;
  // The text of a rich-text item (fiRichText); nullopt when it has none.
  std::function<std::optional<std::string>(kShape& item)> richTextItemText;
  // Replaces the rich text of a rich-text item.
  std::function<void(kShape& item, const std::string& richText)> setRichTextItemText;
  // The current value text of a form item; nullopt when it has none.
  std::function<std::optional<std::string>(kShape& item)> formItemValueText;
  // The form item's classification test for a row item table filter, and its display text.
  std::function<bool(kShape& item, const std::string& filter)> acceptsFilter;
  std::function<std::string(kShape& item)> displayText;
  // Whether the form item's name matches the pattern, "[*]" standing for any bracketed index.
  std::function<bool(const kShape& item, const std::string& pattern)> matchesWildcard;
  // The name a selector's "name" asks for, seen from the item on whose behalf a script runs: for an
  // item of a row a name without ":" names its sibling and ":" or "-" names are resolved against its
  // row, for an item of a dynamic row the first "[...]" becomes its row index; else the name as given.
  std::function<std::string(const kShape& current, const std::string& name)> selectorName;
  // The form item applies its enable rule (property 1107).
  std::function<void(kShape& item, kParentResources& resources)> applyEnableRule;
  // The form entry control the item makes for the layer (formItem::Exec_CreateEntryItem); null when
  // it makes none.
  std::function<std::unique_ptr<IFormEntryControl>(kShape& item, kLayer& layer)> createEntryControl;
  // The form row check over the layer's rows and items (fiFormRow::Qry_RowsEmpty: every top row
  // empty); `object` is handed through unchanged.
  std::function<bool(CObject* object, const std::vector<kShape*>& rows, const std::vector<kShape*>& items)> rowsEmpty;
  // The temporary form row `root` lays out the rows and items with the repetition index: names,
  // instance indexes, counts and GUIDs (fiFormRow::Exec_RecalcRowTree), or the XML paths under the
  // root's XML path, 1101 (fiFormRow::Exec_AssignXmlPaths).
  std::function<void(kShape& root, kLayer& layer, const std::vector<kShape*>& rows, const std::vector<kShape*>& items,
                     int repetition)>
      layoutRows;
  std::function<void(kShape& root, const std::vector<kShape*>& rows, const std::vector<kShape*>& items, int repetition)>
      layoutRowsXml;
  // The temporary row `root` loads its values from the implicit casebook XML inside the reader's
  // current element (fiFormRow::LoadCasebookFromXmlImplicit), rebuilding the row and item lists in
  // place when it makes new row instances. Without it the drawing library's row walker
  // (FormRowXml::LoadRow) reads them.
  std::function<void(kShape& root, XmlCursor& xml, kWrkBk* workbook, kDrawing& form, kParentResources& resources,
                     std::vector<kShape*>& rows, std::vector<kShape*>& items)>
      loadRowsXmlImplicit;
  // The item rebuilds its formula (1103) with a text buffer every item of a pass shares, and passes
  // its value into its formula.
  std::function<void(kShape& item, kParentResources& resources, std::string& buffer)> buildFormula;
  std::function<void(kShape& item, kParentResources& resources)> pushValueToFormula;
  // The item's formula (1103) built with the resources and evaluated (formItem::Exec_BuildFormula,
  // then Qry_FormulaValue): its result text; nullopt when it gives none.
  std::function<std::optional<std::string>(kShape& item, kParentResources& resources)> formulaValue;
  // Whether the item shows its label in front of its value.
  std::function<bool(const kShape& item)> showsLabel;
  // The form row's own emptiness among the layer's rows and items (fiFormRow::Qry_IsRowEmpty: every
  // child row empty, or every item of a leaf row), and whether it heads a group of rows: whether
  // one of the rows has its key as parent key (fiFormRow::Qry_HasChildRows); a row without is a leaf.
  std::function<bool(kShape& row, const std::vector<kShape*>& rows, const std::vector<kShape*>& items)> rowIsEmpty;
  std::function<bool(kShape& row, const std::vector<kShape*>& rows)> hasSiblingRows;
  // The row's placement of the pass (0, 1, 2) onto the output page within the page rectangle and the
  // remaining rectangle, which it shrinks (fiFormRow::Exec_Paginate); pass 2 answers 0 when the page
  // is full.
  std::function<int(kShape& row, const PrintRowLayout& layout)> printLayout;
  // A temporary, unnamed root row over the rectangle arranges the layer's rows into their hierarchy
  // (fiFormRow::Exec_AssignDesignKeys: keys in reading order, the layer in key order) and is discarded.
  std::function<void(const SRect& over, kLayer& layer, const std::vector<kShape*>& rows)> arrangeRows;
  // The row's rectangle clipped horizontally to the area (fiFormRow::Exec_ClipToWidth).
  std::function<void(kShape& row, const SRect& area)> clipToArea;
  // The form item writes its value into the casebook XML at its XML path (1101), whose first
  // element is the root name, and reads it back from there (formItem's casebook XML write and read).
  std::function<void(kShape& item, XmlCursor& xml, ICasebookDocument* document, kDrawing& drawing,
                     const std::string& root, XmlPathWriteState& state)>
      storeXmlByPath;
  std::function<void(kShape& item, XmlCursor& xml, kParentResources& resources, const std::string& root)> loadXmlByPath;
};

// The zeruriz master's template of the casebook: on the master form named `masterName`, clones of
// the template `templateName`'s line shapes and form items and its region shape, placed with their
// top at `anchorY` (kFormHelper::Qry_TemplateClone there). False when a step fails. Installed by the
// drawing's zeruriz row source.
using RowTemplateSource =
    std::function<bool(ICasebookDocument* document, const std::string& masterName, const std::string& templateName,
                       std::int32_t anchorY, std::vector<std::unique_ptr<kShape>>& lines,
                       std::vector<std::unique_ptr<kShape>>& entries, std::unique_ptr<kShape>& region)>;
// The row items of a form layout's lines and tags (kFormLayout::Qry_BuildRowItems), for the caller.
// Installed by the form layouts.
using LayoutRowBuilder = std::function<void(kShape& layout, std::vector<std::unique_ptr<kShape>>& rows)>;

// Each installs its part (the forms the services, the others their one function) and returns the one
// it replaces; each Get reads what is installed, empty while nothing is.
FormRowServices SetFormRowServices(FormRowServices services);
FormRowServices GetFormRowServices();
RowTemplateSource InstallRowTemplateSource(RowTemplateSource source);
RowTemplateSource GetRowTemplateSource();
LayoutRowBuilder InstallLayoutRowBuilder(LayoutRowBuilder builder);
LayoutRowBuilder GetLayoutRowBuilder();
void CollectBriefingItems(const std::vector<kShape*>& rows, const std::vector<kShape*>& items,
                          kBroadcastResources& resources);
// The installed answers; nullopt while none is installed.
std::optional<std::string> RichTextItemText(kShape& item);
// Nothing without an installed service.
void SetRichTextItemText(kShape& item, const std::string& richText);
std::optional<std::string> FormItemValueText(kShape& item);
// False, and empty, without an installed service.
bool FormItemAcceptsFilter(kShape& item, const std::string& filter);
std::string FormItemDisplayText(kShape& item);
// False without an installed service.
bool FormItemMatchesWildcard(const kShape& item, const std::string& pattern);
// The name unchanged without an installed service.
std::string FormItemSelectorName(const kShape& current, const std::string& name);
void ApplyFormItemEnableRule(kShape& item, kParentResources& resources);
// Null, true, nothing and false without an installed service.
std::unique_ptr<IFormEntryControl> CreateFormEntryControl(kShape& item, kLayer& layer);
bool FormRowsEmpty(CObject* object, const std::vector<kShape*>& rows, const std::vector<kShape*>& items);
void LayoutFormRows(kShape& root, kLayer& layer, const std::vector<kShape*>& rows, const std::vector<kShape*>& items,
                    int repetition);
void LayoutFormRowsXml(kShape& root, const std::vector<kShape*>& rows, const std::vector<kShape*>& items,
                       int repetition);
void LoadFormRowsXmlImplicit(kShape& root, XmlCursor& xml, kWrkBk* workbook, kDrawing& form,
                             kParentResources& resources, std::vector<kShape*>& rows, std::vector<kShape*>& items);
void BuildFormItemFormula(kShape& item, kParentResources& resources, std::string& buffer);
void PushFormItemValueToFormula(kShape& item, kParentResources& resources);
// Nullopt without an installed service.
std::optional<std::string> FormItemFormulaValue(kShape& item, kParentResources& resources);
bool FormItemShowsLabel(const kShape& item);
// False, false, 1 (placed), nothing, nothing and nothing without an installed service.
bool FormRowIsEmpty(kShape& row, const std::vector<kShape*>& rows, const std::vector<kShape*>& items);
bool FormRowHasSiblings(kShape& row, const std::vector<kShape*>& rows);
int FormRowPrintLayout(kShape& row, const PrintRowLayout& layout);
void ArrangeFormRows(const SRect& over, kLayer& layer, const std::vector<kShape*>& rows);
void ClipFormRowToArea(kShape& row, const SRect& area);
void BuildFormLayoutRows(kShape& layout, std::vector<std::unique_ptr<kShape>>& rows);
// Nothing without an installed service.
void StoreFormItemXmlByPath(kShape& item, XmlCursor& xml, ICasebookDocument* document, kDrawing& drawing,
                            const std::string& root, XmlPathWriteState& state);
void LoadFormItemXmlByPath(kShape& item, XmlCursor& xml, kParentResources& resources, const std::string& root);
// False (the outputs untouched) without an installed service.
bool ZerurizRowTemplate(ICasebookDocument* document, const std::string& masterName, const std::string& templateName,
                        std::int32_t anchorY, std::vector<std::unique_ptr<kShape>>& lines,
                        std::vector<std::unique_ptr<kShape>>& entries, std::unique_ptr<kShape>& region);
