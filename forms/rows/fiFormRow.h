#pragma once
// The form row: the form item standing for one instance of a band of a form page. Items and form
// lines belong to the row whose key (508) equals theirs; rows nest by key, and a repeating row
// (FormRowType 10) has one instance per entry the user adds. Besides the item flag word (set 6) it
// keeps the row flag word (set 13).

#include "forms/items/formItem.h"

#include <climits>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

class fiText;
class kDrawing;
struct PrintRowLayout;
struct kParentResources;

class fiFormRow : public formItem {
  DECLARE_SERIAL(fiFormRow)

public:
  // The member schema of the archive record.
  static constexpr BYTE kRowSchema = 3;
  // The row flag word is flag set 13.
  static constexpr int kRowFlagSet = 13;
  // Bits of flag set 13; kLegacyAutoAdd is the old form of FormRowAutoAdd 20.
  static constexpr DWORD kRowGuidInXml = 0x1;
  static constexpr DWORD kLegacyAutoAdd = 0x2;
  static constexpr DWORD kRowSupPrint = 0x8;
  // The shape flag (set 1) of a row the form entry window highlights.
  static constexpr DWORD kHighlighted = 0x40000;
  // The highlight outline: its colour and its width in device pixels.
  static constexpr COLORREF kHighlightColour = 0x99FFFF;
  static constexpr int kHighlightWidth = 6;
  // The classification outline's width without one in RowClassRect, in twips.
  static constexpr double kClassRectTwips = 50.0;
  // Properties of the row.
  static constexpr WORD kPropGuid = 60;
  static constexpr WORD kPropOccursMax = 1902;
  static constexpr WORD kPropPageBreak = 1903;
  static constexpr WORD kPropAffinity = 1908;
  static constexpr WORD kPropAutoAdd = 1912;
  static constexpr WORD kPropClassRect = 1913;
  static constexpr WORD kPropRememberPath = 1914;
  static constexpr WORD kPropFirstEdit = 1910;
  static constexpr WORD kPropTimestampTargets = 1911;
  // What a time-stamp target's Format "%c" stands for: one fixed form, whatever the C library and
  // locale, which the date reader reads back.
  static constexpr const char* kDateTimeFormat = "%m/%d/%y %H:%M:%S";
  static constexpr WORD kPropFoldedHeight = 1905;
  // FormRowType values.
  static constexpr int kPlainRow = 0;
  static constexpr int kRepeatingRow = kRepeatingRowType;
  // The form entry row menu.
  static constexpr UINT kEntryRowMenu = 2612;

  fiFormRow();
  // A row over the rectangle.
  explicit fiFormRow(const cfRect& rect);
  // The form item copy with the same row flag word.
  fiFormRow(const fiFormRow& other);
  fiFormRow& operator=(const fiFormRow&) = delete;
  ~fiFormRow() override;

  // Schema 3, the row flag word as a presence byte (and the word when not 0), the form item record.
  // Schemas below 2 carry no word; below 3 the old auto-add bit becomes FormRowAutoAdd "20".
  void Serialize(CArchive& ar) override;

  // --- kShape and formItem ---
  // In the form editor a plain rectangle in the default style; elsewhere only a highlighted row
  // (set 1, kHighlighted) paints, as a wide yellow outline.
  void Draw(SDC& dc) override;
  // Outside the form editor, a row with RowClassRect and Classification outlines its bounds in its
  // line colour, as wide as RowClassRect's first value in twips (50 without one).
  void Draw_Overlay(SDC& dc) override;
  std::unique_ptr<kShape> Clone() const override;
  // The row flag word from a row source, then the form item copy.
  void Exec_CopyFrom(const kShape& other) override;
  // Set 13 is the row flag word; every other set as the form item.
  DWORD Qry_Flag(int flagSet, DWORD mask) const override;
  void SetFlag(int flagSet, DWORD mask, bool on) override;
  // "ZERURIZ_PRESAV" empties Guid; "GUIDS_PRE_REPLACE" and "GUIDS_NOW_REPLACE" renew a set Guid
  // through the broadcast's map; everything else as the form item.
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override;
  // The row's sheet: its properties (the repeating ones for a repeating row) and flags.
  void Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                     std::vector<ShapeFlagRow>& flags) const override;
  // The row writes its Guid as the current element's data.
  void Exec_StoreXmlValue(XmlCursor& xml, const std::vector<kDrawing*>& drawings, const std::string& basePath,
                          std::map<std::string, std::string>& errors) override;
  // A row is never hidden by a collapsed row.
  bool Qry_IsExpanded() const override;
  // Menu 2612 greyed by the row index (1906), count (1907) and maximum (1902).
  RowMenu Qry_RowMenu() const override;
  // The row of the parent key on the layer; null for an empty or top-level key.
  kShape* Qry_ParentRow(const kLayer& layer) const override;
  // The form item checks, then the row's: affinity with children, child names used twice, hidden in
  // the form editor.
  void Exec_ValidateProperties(kBroadcastResources& resources) override;
  // With a formula and a "Form Entry" layer on the resources' drawing: the formula's value goes to
  // its target ("prop(...)" or "flag(...)").
  void Exec_Recalc(kParentResources& resources) override;
  // Composes the name, then takes the parent's classification unless RowClassRect is set.
  void Exec_QualifyForRow(const kShape& parent, const std::string& indexText) override;
  // Only Name (17): the master name ("unnamed" when empty), "[index]" for a repeating row, under the
  // parent's name.
  void Exec_QualifyReference(WORD number, const kShape& parent, const std::string& indexText) override;
  // The master path ("[index]" for a repeating row; a repeating row without one keeps its path),
  // absolute as it is, else under the parent's path.
  void Exec_QualifyXmlPath(const kShape& parent, const std::string& indexText) override;

  // The clone, moved by the displacement and its right edge clipped to the bounding rectangle's,
  // added to the layer without being selected.
  void Exec_DuplicateAt(IEditingLayer* layer, const SPoint& displacement, const SRect& bounds) const;
  using formItem::Exec_DuplicateAt;

  // --- Row tree passes, from a temporary root row without a key ---
  // Index that marks an excluded subtree in the XML-path and briefing walks.
  static constexpr int kExcludedIndex = INT_MAX;
  // The form's row hierarchy from the layout: this row's direct children (centre inside, edges
  // included; smaller area; no third row of an area between) are keyed in reading order below this
  // row's key, brought to the front of the layer in that order, and arranged in turn. An empty Name
  // becomes "unnamed".
  void Exec_AssignDesignKeys(kLayer& layer, const std::vector<kShape*>& rows);
  // Left edge no further left than the area's, right edge no further right; the figure is rebuilt
  // only when it changes.
  void Exec_ClipToWidth(const SRect& area);
  // Names, instance indexes (1906), counts (1907) and GUIDs of the child rows, and the qualified
  // names of the leaf rows' items; `index` is this row's instance index (-1 for none).
  void Exec_RecalcRowTree(const std::vector<kShape*>& rows, const std::vector<kShape*>& items, int index);
  // The XML paths of the rows and items below this row; an empty later instance and everything in
  // it lose theirs.
  void Exec_AssignXmlPaths(const std::vector<kShape*>& rows, const std::vector<kShape*>& items, int index);
  // BriefingOutput (1115), its row number (1118) and LegacyName's bracketed index of the items below
  // this row.
  void Exec_NumberBriefingItems(const std::vector<kShape*>& rows, const std::vector<kShape*>& items, int index,
                                int parentIndex);

  // --- Row operations on the instances of a repeating row, in the form page of the resources ---
  // New instances are always copies of the template row on the zeruriz's form (the row keyed by this
  // row's master key, 34972, on the form named by the page's 1003); they change nothing and answer
  // null when it cannot be found. None checks a limit: callers ask Qry_CanAddRow.
  // Copies of the template row's lines (to `lines`), items and rows (to `items`) and, when asked, the
  // diagrams its viewports show, keyed `newKey` with the template's top at `top`; the height of the
  // new instance, 0 when nothing was copied.
  int Exec_InstantiateTemplate(kParentResources& resources, const std::string& newKey, std::int32_t top,
                               std::vector<std::unique_ptr<kShape>>& lines, std::vector<std::unique_ptr<kShape>>& items,
                               std::vector<std::unique_ptr<kDrawing>>* diagrams);
  // A new instance in this row's place; this row and the later ones move down.
  fiFormRow* Exec_InsertRow(kParentResources& resources);
  // A new instance after the last of this row's group (same master key and parent key).
  fiFormRow* Exec_AppendRow(kParentResources& resources);
  // A new instance right after this one holding this one's values, except RowCloneEmpty items.
  fiFormRow* Exec_CloneRow(kParentResources& resources);
  // Removes this instance with everything in it and takes the diagrams its viewports show out of the
  // workbook. This row is deleted.
  void Exec_DeleteRow(kParentResources& resources);
  // One place back (-1) or on (+1), or to the first (-32767) or last (+32767) place of the group;
  // any other step, or a row already at that end, changes nothing.
  void Exec_MoveRow(kParentResources& resources, int step);
  // Folds an unfolded row, unfolds a folded one; a summary row (type 20 keyed ".0" below) shows
  // while its parent is folded.
  void Exec_ToggleCollapse(kParentResources& resources);
  // New summary rows fold; new rows hidden in the form editor fold with their summary row shown;
  // every new shape receives "PREPARE_FIRSTUSE".
  static void Exec_PrepareFirstUse(const std::vector<kShape*>& newShapes, kParentResources& resources);

  // A new instance of this repeating row for a casebook XML load, keyed `newKey`: the template copied
  // below this row as Exec_InsertRow places it, then the item recalculation and the new items'
  // formulas. False when no new form shapes were made.
  bool Exec_AddLoadedInstance(kDrawing& form, const std::string& newKey, kParentResources& resources);

  // --- Output pages: the row flowed onto fixed-size pages (y up, top >= bottom) ---
  // Bookkeeping of a row's output: the output page it was placed on ("%d" of the page's id), empty
  // while unplaced.
  static constexpr WORD kPropPlacedOn = 1909;
  // FormRowType values and FormRowAffinity values the flow reads.
  static constexpr int kSummaryRow = 20;
  static constexpr int kReservedRow = 30;
  static constexpr int kAnchoredRow = 40;
  static constexpr int kPageHeader = 10;
  static constexpr int kBoundAbove = 20;
  static constexpr int kBoundSibling = 30;
  static constexpr int kBoundBelow = 40;
  static constexpr int kPageFooter = 50;
  // The room an auto-growing viewport leaves at the foot of the page: 0.1 in.
  static constexpr double kViewportMarginTwips = 144.0;
  // The pass on the output page: 0 forgets the last placement, 1 places page headers (affinity 10)
  // at the top and footers (50) at the bottom of the remaining rectangle, 2 flows the row with its
  // block. Pass 2 answers false when the page is full (start a new page and ask again); passes 0 and
  // 1 answer true.
  bool Exec_Paginate(const PrintRowLayout& layout);
  // Copies the row's lines and items onto the output page at the top or the bottom of the remaining
  // rectangle, frames its ancestors there and marks it placed; the remaining rectangle gives up the
  // row's height unless the row is anchored (type 40) or only reserves it (type 30).
  void Exec_PlaceOnPage(const PrintRowLayout& layout, bool atTop);
  // An anchored row: moved as its parent row would be placed there, the remaining rectangle kept.
  void Exec_PlaceAnchored(const PrintRowLayout& layout, bool atTop);
  // The form's "Form Lines" members keyed `key`, respectively the items keyed like this row (but a
  // "ContinuedFromPageNumber" item while the row was never placed), cloned onto the page moved by dy.
  static void Exec_CopyLinesToPage(kDrawing& form, kDrawing& page, const std::string& key, std::int32_t dy);
  void Exec_CopyItemsToPage(kDrawing& page, const std::vector<kShape*>& items, std::int32_t dy) const;
  // The rows bound to this one by their affinities, which go onto the same page, ordered top to
  // bottom (a type-30 row followed by its descendants); `pageId` is the current page's "%d".
  void Qry_PlacementBlock(const std::vector<kShape*>& rows, const std::vector<kShape*>& items,
                          const std::string& pageId, std::vector<fiFormRow*>& out) const;
  // Inserts the row before the first row of the list whose top is lower.
  static void Exec_InsertByTop(std::vector<fiFormRow*>& rows, fiFormRow& row);
  // The first text item, respectively drawing viewport, keyed like this row with RowTextAuto.
  fiText* Qry_AutoGrowText(const std::vector<kShape*>& items) const;
  kShape* Qry_AutoGrowViewport(const std::vector<kShape*>& items) const;
  // The auto-grow text fitted into `available`: what does not fit goes to `overflow`, with the
  // continuation mark set and Overflow Form (88) emptied; a change of height moves what follows
  // the row. On an empty page at least its first line stays. The item when text remains, else null.
  fiText* Exec_SplitAutoGrowText(SDC& dc, kDrawing& form, const std::vector<kShape*>& items, std::int32_t available,
                                 bool emptyPage, std::string& overflow);
  // The auto-grow viewport's bottom lowered by `extra` plus its distance above the row's bottom,
  // moving what follows the row; nothing when that is not above 0.
  void Exec_GrowViewport(kDrawing& form, const std::vector<kShape*>& items, std::int32_t extra);

  // --- First-edit time ---
  // Unless set already, the time (seconds since 1970) goes into 1910 and into every empty item named
  // in RowTimestampTgt (1911, "(gmt)" for universal time), formatted by the item's Format ("%c"
  // without one) and delivered as a final text entry when the resources have a view; then the same
  // for the parent rows up to the top.
  void Exec_StampFirstEdit(kParentResources& resources);
  void Exec_StampFirstEdit(kParentResources& resources, std::time_t now);

  // --- Row memory: the row's values in a file of their own ---
  // The questions before a save or a load (0 for none): saving an empty row erases (5376), else
  // remembers (5377); loading over a filled row replaces its values (5378).
  static constexpr UINT kAskErase = 5376;
  static constexpr UINT kAskRemember = 5377;
  static constexpr UINT kAskReplace = 5378;
  // RowRememberPath (1914, "&FldrUserData\&ZerurizName_&Formname_&Tagname.xml" when empty): the
  // folder macros, zeruriz stem, form name and master row name filled in. Empty when no valid file
  // name is left, or when the path leaves the per-user data folder (for reading also the system data
  // folder) or climbs with "..".
  std::string Qry_RememberPath(kParentResources& resources, bool forReading) const;
  UINT Qry_RememberQuestion(const std::vector<kShape*>& rows, const std::vector<kShape*>& items, bool saving) const;
  // Writes the row's values as its casebook XML element to the file; false when it cannot be written.
  bool Exec_RememberSave(const std::string& path, kParentResources& resources);
  // Reads them back: the later instances of the repeating rows inside go first, then the file's
  // element fills the row (growing instances as it needs). Nothing without a readable file with a root
  // element or without the zeruriz's form.
  void Exec_RememberLoad(const std::string& path, kParentResources& resources);
  // Removes every repeating row inside this row that is not the first of its group, with its lines
  // and items, and clears the load marks of this row and the rows inside.
  void Exec_RemoveExtraInstances(kDrawing& form);

  // --- Row queries ---
  // The instances of this row's group on the layer: the rows under the same parent key made from the
  // same master row, in the layer's order.
  std::vector<kShape*> Qry_InstanceGroup(const kLayer& entry) const;
  // A repeating row below its maximum (none when 0 or empty).
  bool Qry_CanAddRow() const;
  // FormRowAutoAdd of a repeating row, else 0.
  int Qry_AutoAddMode() const;
  // The rows of `rows`, in order, whose key is a child of this row's key.
  void Qry_ChildRows(const std::vector<kShape*>& rows, std::vector<kShape*>& out) const;
  bool Qry_HasChildRows(const std::vector<kShape*>& rows) const;
  // The items of `items`, in order, whose key equals this row's key.
  void Qry_DirectItems(const std::vector<kShape*>& items, std::vector<kShape*>& out) const;
  // With child rows: every child row empty; without: every direct item's value empty.
  bool Qry_IsRowEmpty(const std::vector<kShape*>& rows, const std::vector<kShape*>& items) const;
  // The ids of the rows on the drawing's "Form Entry" layer whose key descends from this row's key.
  void Qry_DescendantRowIds(kDrawing& drawing, std::vector<DWORD>& out) const;
  // The ids of the drawings of the resources' workbook named by the LinkScene (54) of the viewports
  // of this row and its descendants on the resources' form that have no LinkIntermed (93); names
  // that find no drawing are skipped.
  void Qry_LinkedSceneIds(kParentResources& resources, std::vector<DWORD>& out) const;
  // A temporary row without a key over the layer's rows and items: every top row empty, or without
  // rows every item outside them.
  static bool Qry_RowsEmpty(const std::vector<kShape*>& rows, const std::vector<kShape*>& items);
  // The id of the first item of this row on the "Form Entry" layer not hidden by a collapsed row; 0
  // for none.
  DWORD Qry_FirstEntryItemId(kDrawing& drawing) const;
  // From the last: the first such item that is neither read-only nor a button; 0 for none.
  DWORD Qry_LastEditableItemId(kDrawing& drawing) const;

  int Qry_RowType() const { return Qry_PropertyInt(kPropRowType); }
  bool Qry_IsRepeating() const { return Qry_RowType() == kRepeatingRow; }
  DWORD Qry_RowFlags() const { return m_rowFlags; }

private:
  // The items of this row on the "Form Entry" layer, in layer order, not hidden by a collapsed row.
  std::vector<formItem*> Qry_ShownDirectItems(kDrawing& drawing) const;

  DWORD m_rowFlags = 0;
};
