#pragma once
// The dynamic rows of one form page: the row records read from its regions (kFormRowHelper), kept
// stacked under the header blocks with the footer blocks following the last row while rows are
// added from the zeruriz master's template, inserted, moved and deleted. Drawing property 1017
// holds the row count. The drawing owns its helper (kDrawing::GetFormHelper).

#include "afx/CObject.h"
#include "core/seams/model/IFormHelper.h"
#include "drawing/rows/kFormRowHelper.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ICasebookDocument;
class SPoint;
class kDrawWndContext;
struct kParentResources;
class kDrawing;
class kShape;

// A template clone as the form helper hands it out through IFormHelper::Qry_DynRowPart.
struct kDynRowTemplate : IDynRowPart {
  std::vector<std::unique_ptr<kShape>> lines;
  std::vector<std::unique_ptr<kShape>> entries;
  std::unique_ptr<kShape> region;
};

class kFormHelper : public CObject, public IFormHelper {
  DECLARE_DYNAMIC(kFormHelper)

public:
  explicit kFormHelper(kDrawing& drawing);
  ~kFormHelper() override;
  kFormHelper(const kFormHelper&) = delete;
  kFormHelper& operator=(const kFormHelper&) = delete;

  void Exec_Clear();
  // The records from the layers: rows and blocks from the regions of "Form Rows", then each shape of
  // "Form Lines" and "Form Entry" to the first record holding the centre of its bounds (page header,
  // initial header, row header, rows, row footer, page footer; edges included).
  void Exec_Build();
  // The drawing has a "Form Rows" layer without a form layout: dynamic rows are in use.
  bool Qry_HasNoFormRows() const;
  // The row records (still the helper's), built first when needed; Qry_BuiltRows never builds.
  void Qry_Rows(std::vector<kFormRowHelper*>& rows);
  void Qry_BuiltRows(std::vector<kFormRowHelper*>& rows) const;
  // The index of the first row whose rectangle holds the point (edges included); -1 when none does.
  int Qry_RowIndexAt(const SPoint& point) const;
  // Rows are in use, there is one, the maximum of row 0 (11005) is not reached and row 0 has a row
  // button.
  bool Qry_CanAddRow();
  // Appends a row cloned from the zeruriz master's template at the bottom of the rows (or of the
  // header blocks), moves the footers below it and sets 1017.
  void Exec_AddRow(ICasebookDocument* document, bool force);
  // Appends a row and moves it to the position.
  void Exec_InsertRow(ICasebookDocument* document, int position);
  // Moves the row, the rows between shifting by its height; positions follow the order, property
  // values are not renumbered. Indexes outside the rows change nothing.
  void Exec_MoveRow(int from, int to);
  // Deletes the row (never the last one), closes the gap and re-aligns the footers; sets 1017. True
  // when a row was deleted.
  bool Exec_DeleteRow(int index);
  // With the context's document and workbook: when there is no row, or the last row holds data and
  // a row may be added, a row is added (not forced) and the workbook's form pages recalculated, so
  // that the form offers one empty row at its end.
  void Exec_EnsureEmptyLastRow(kDrawWndContext& context);
  // A new Guid (60) for every row's region shape.
  void Exec_NewRowGuids();
  // On the zeruriz master: clones of the template (a row or a block by name, without regard to case)
  // with their top at `anchorY`, the region named `templateName`. False without such a template.
  bool Qry_TemplateClone(const std::string& templateName, std::int32_t anchorY,
                         std::vector<std::unique_ptr<kShape>>& lines, std::vector<std::unique_ptr<kShape>>& entries,
                         std::unique_ptr<kShape>& region);

  // --- Row values (kFormHelperRemember.cpp, kFormHelperValueTable.cpp) ---
  // Remembers (direction 1) or reloads (0) the values of the remember group's items in the rows, in
  // the file group + ".xml" of the work folder (kAppdataPath::GetAppDataFolder) under the zeruriz's
  // FsXmlRoot (document property 5; "CASE" when empty). Writing numbers the filled rows without
  // gaps and deletes the file when every row is empty. Reading leaves one fresh row, then fills it
  // and adds the next while rows come back filled and may be added, and numbers the rows (1017).
  // Nothing for an empty group, a form without dynamic rows, no work folder, or a group name that
  // is no plain file name (refused with a warning: "/", "\", ":", NUL, "." and "..").
  void Exec_RememberRows(kParentResources& resources, const std::string& group, int direction);
  // The value table of a reference: with ":" the drawing's row item table (kDrawing::Qry_RowItemTable);
  // else over the 1017 rows the items named by the reference with the text of its last bracket pair
  // made the row index (the reference itself without brackets), their non-blank values as entries:
  // code "%06d%06d" of the drawing's and the item's identifiers with "_" and the row's GUID, the
  // value, modifier 68. Named 1003 + "_" + the reference without that pair (no name without
  // brackets). Null without values or rows. The caller owns it.
  std::unique_ptr<kEditTable> Qry_RowValueTable(const std::string& reference);

  kFormRowHelper* Qry_Block(std::int32_t position) const;

  // --- IFormHelper ---
  // `args.first` holds the anchor y (std::int32_t); the part is a kDynRowTemplate.
  int Qry_DynRowPart(const std::string& partName, const DynRowPartArgs& args,
                     std::unique_ptr<IDynRowPart>& part) override;
  // Qry_RowValueTable.
  std::unique_ptr<kEditTable> Qry_RowItem(const std::string& key) override;
  void Exec_EnsureRowsBuilt() override;
  int Qry_RowCount() const override { return static_cast<int>(m_rows.size()); }
  bool Qry_RowIsEmpty(int row) override;
  std::vector<std::uint32_t> Qry_RowItemIds(int row) override;

private:
  // The block records in the test order of Exec_Build, each slot possibly null.
  enum Block { kPageHeader, kInitialHeader, kRowHeader, kRowFooter, kPageFooter, kBlockCount };
  std::unique_ptr<kFormRowHelper>& BlockSlot(std::int32_t position);
  void AssignShapes(const char* layerName, bool entries);
  // Moves the footers below `bottom`, each brought to the front when `toFront`.
  void FollowFooters(std::int32_t bottom, bool toFront);
  void WriteRowCount();

  kDrawing& m_drawing;
  std::vector<std::unique_ptr<kFormRowHelper>> m_rows;
  std::array<std::unique_ptr<kFormRowHelper>, kBlockCount> m_blocks;
};
