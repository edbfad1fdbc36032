#pragma once
// Form rows in casebook XML: the rows of a "Form Entry" layer become nested elements and its form
// items their leaves. Rows nest by their dotted row key (property 508): the direct child rows of a
// row extend its key by one component, its items carry its key exactly. "AllForm" stands for the
// whole form: its key is empty, so its child rows are the one-component rows and its items the
// items without a key. The row and item arrays are those of the layer (kLayer::Qry_FormRowsAndItems).

#include "afx/WinTypes.h"

#include <string>
#include <vector>

class XmlCursor;
class kDrawing;
class kShape;
struct kParentResources;

namespace FormRowXml {

constexpr WORD kPropName = 17;
constexpr WORD kPropRowKey = 508;
constexpr WORD kPropRowType = 1901;
constexpr WORD kPropItemGuid = 1121;
// FormRowType of a repeating row.
constexpr int kRepeatingRow = 10;
// A row that has received an element in this load, in its state word.
constexpr DWORD kLoadedMark = 0x80000;
// The state-word bit that keeps an item's saved Name out of its XML name.
constexpr DWORD kNoSavedNameMark = 0x400;
// An item or row the casebook XML marks ignored: flag set 1.
constexpr DWORD kIgnoredFlag = 0x40000000;
constexpr const char* kAllForm = "AllForm";

// The item's element name: MakeXmlName of its saved Name (unless the state word's 0x400 is set),
// else of its Name; empty when both give nothing (the item is then neither written nor matched).
std::string ItemXmlName(const kShape& item);
// The row's element name: MakeXmlName of its saved Name, with its saved row key appended when the
// row does not repeat and another of the siblings gives the same name (letter case counts).
std::string RowXmlName(const kShape& row, const std::vector<kShape*>& siblings);
// Whether an element of that tag is the row's: the name from the saved Name without regard to case,
// or for a row that does not repeat that name followed by its saved row key, as storing writes
// sibling rows of equal names.
bool RowMatches(const kShape& row, const std::string& tag);
// The rows whose key extends `key` by exactly one component, in array order.
std::vector<kShape*> ChildRows(const std::string& key, const std::vector<kShape*>& rows);
// The key with its last component one higher ("1.2" gives "1.3"); empty for an empty key.
std::string NextInstanceKey(const std::string& key);

// Adds the row's element after the current one (position inside the parent): "guid" (1121) and
// "qxIgnore" unless it is named exactly "AllForm", then either its child rows, each named among
// them, or its items (IFormItemXml), never both. Nothing for a row whose name comes out empty.
void StoreRow(XmlCursor& xml, kParentResources& resources, const kShape& row, const std::vector<kShape*>& rows,
              const std::vector<kShape*>& siblings, const std::vector<kShape*>& items);
// The same for "AllForm" over the whole layer.
void StoreAllForm(XmlCursor& xml, kParentResources& resources, const std::vector<kShape*>& rows,
                  const std::vector<kShape*>& items);

// Reads the children of the current parent element into the row (null: "AllForm"). Without child
// rows each element fills the first item of the row of a matching name whose "datatype" is the
// item's class name; a different class is logged at warning level and skipped. With child rows each
// element fills the first unloaded matching row, else a new instance of the last matching row made
// on the form (InsertRowInstance), after which `rows` and `items` are read again from the form's
// "Form Entry" layer. Elements nothing matches are skipped; filled rows get kLoadedMark.
void LoadRow(XmlCursor& xml, kDrawing& form, kParentResources& resources, kShape* row, std::vector<kShape*>& rows,
             std::vector<kShape*>& items);

}  // namespace FormRowXml
