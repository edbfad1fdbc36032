#pragma once
// The dynamic rows of one form page: the row records read from its regions (kFormRowHelper), kept
// stacked under the header blocks with the footer blocks following the last row while rows are
// added from the zeruriz master's template, inserted, moved and deleted. Drawing property 1017
// holds the row count. The drawing owns its helper (kDrawing::GetFormHelper).

#include "afx/CObject.h"
#include "core/seams/IFormHelper.h"
#include "drawing/kFormRowHelper.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ICasebookDocument;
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
  // The row records (still the helper's).
  void Qry_Rows(std::vector<kFormRowHelper*>& rows);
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
  // A new Guid (60) for every row's region shape.
  void Exec_NewRowGuids();
  // On the zeruriz master: clones of the template (a row or a block by name, without regard to case)
  // with their top at `anchorY`, the region named `templateName`. False without such a template.
  bool Qry_TemplateClone(const std::string& templateName, std::int32_t anchorY,
                         std::vector<std::unique_ptr<kShape>>& lines, std::vector<std::unique_ptr<kShape>>& entries,
                         std::unique_ptr<kShape>& region);

  kFormRowHelper* Qry_Block(std::int32_t position) const;

  // --- IFormHelper ---
  // `args.first` holds the anchor y (std::int32_t); the part is a kDynRowTemplate.
  int Qry_DynRowPart(const std::string& partName, const DynRowPartArgs& args,
                     std::unique_ptr<IDynRowPart>& part) override;
  // The drawing's row item table for the key as filter (kDrawing::Qry_RowItemTable).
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
