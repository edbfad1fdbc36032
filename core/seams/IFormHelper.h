#pragma once
// What the core asks of a drawing's form helper: parts of the dynamic row layout and tables built
// from the drawing's form rows. The drawing model implements it.

#include <any>
#include <memory>
#include <string>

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
};
