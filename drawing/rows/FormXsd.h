#pragma once
// The zeruriz XML schema (XSD) of forms: the elements that describe the casebook XML a form's rows and
// items produce (FormRowXml.h). Each writer adds its "xs:element" after the cursor's main element.

#include <string>
#include <vector>

class XmlCursor;
class kDrawing;
class kLayer;
class kShape;

namespace FormXsd {

// The schema types of the item kinds, in the schema's order: "fiText", "fiRichText", "fiCombo",
// "fiCBox", "fiBtn", "fiEvidLink", "fiDrView", "fiHighlightRgn".
const std::vector<std::string>& ItemKinds();

// The item's kind: its class or its nearest base of the kinds above; empty for other items.
std::string ItemKind(const kShape& item);

// The item's element: named MakeXmlName of its Name (17), of the type of its kind. Written for text,
// rich text, combo, evidence link and drawing view items; for a check box without group (52) or the
// first box of its group on the form's "Form Entry" layer; for a button whose BtnAction (1301) is 10;
// never for others or when the name comes out empty.
void WriteXsdElement(XmlCursor& xml, const kShape& item, const kLayer& formEntry);

// The row's element name: MakeXmlName of its Name (17), its row key (508) appended when another of the
// siblings gives the same name (letter case counts).
std::string RowXsdName(const kShape& row, const std::vector<kShape*>& siblings);

// The row's element (a repeating row, FormRowType 1901 of 10, with "minOccurs" 1 and "maxOccurs"
// RowOccursMax 1902, "unbounded" below 1; a row named "row" with a Description 19 documents it), holding
// its child rows or else its items. Null `row` is "AllForm", the whole layer.
void WriteXsdRow(XmlCursor& xml, const kShape* row, const std::vector<kShape*>& rows,
                 const std::vector<kShape*>& siblings, const std::vector<kShape*>& items, const kLayer& formEntry);

// The content of a form: for a form with dynamic rows the regions of its form helper (page header,
// initial header, row header, the row when there is exactly one, row footer, page footer); else
// "AllForm" over its "Form Entry" layer; nothing without that layer.
void WriteXsdFormContent(XmlCursor& xml, kDrawing& form);

}  // namespace FormXsd
