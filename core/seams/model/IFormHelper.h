#pragma once
// What the core asks of a drawing's form helper: parts of the dynamic row layout and tables built
// from the drawing's form rows. The drawing model implements it.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class kEditTable;

// One part of a dynamic row layout as the form helper hands it out; its users know its kind.
class IDynRowPart {
public:
  virtual ~IDynRowPart() = default;
};

// Arguments the caller of a row-part query hands through to the form helper unchanged.
struct DynRowPartArgs {
  std::any first;
  std::any second;
  std::any third;
};

class IFormHelper {
public:
  virtual ~IFormHelper() = default;

  // The part ("DYNROWCONTENT", "DYNPAGEHEADER", "DYNINITIALHEADER", "DYNROWHEADER", "DYNROWFOOTER" or
  // "DYNPAGEFOOTER") of the drawing's dynamic row layout, building the rows first when needed. 1 when
  // a part came back in `part`, else 0.
  virtual int Qry_DynRowPart(const std::string& partName, const DynRowPartArgs& args,
                             std::unique_ptr<IDynRowPart>& part) = 0;
  // A new table built from the drawing's form rows for the key, or null.
  virtual std::unique_ptr<kEditTable> Qry_RowItem(const std::string& key) = 0;

  // Builds the rows when the "Form Rows" layer holds no row items and no rows are known yet.
  virtual void Exec_EnsureRowsBuilt() = 0;
  // The repeating rows, in order.
  virtual int Qry_RowCount() const = 0;
  // Whether no item of the row holds a value the user entered: linked and computed items do not
  // count, an evidence link counts when it names an attachment, any other item when its value is not
  // blank after trimming blanks, CR, LF and tabs.
  virtual bool Qry_RowIsEmpty(int row) = 0;
  // The ids of the row's form items.
  virtual std::vector<std::uint32_t> Qry_RowItemIds(int row) = 0;
};
