#pragma once
// The parts of the form item kinds' casebook XML values that do not depend on the kind's own state:
// the item element with its common attributes, the line-break rule of loaded texts, and the viewed
// drawing of a viewport carried as Base64 of its archive object.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class XmlCursor;
class kDgmScale;
class kDrawing;
class kShape;
class kWrkBk;

namespace FormItemXml {

constexpr unsigned short kPropLinkScene = 54;
constexpr unsigned short kPropSourceForm = 1001;
constexpr unsigned short kPropSourceItem = 1002;
constexpr unsigned short kPropViewedBounds = 2001;

// Adds the item's element (FormRowXml::ItemXmlName) after the current one with "datatype" (its
// run-time class name), "guid" (1121) and "qxIgnore" ("yes" with flag set 1 bit 30); false, nothing
// added, when the name comes out empty.
bool AddItemElement(XmlCursor& xml, const kShape& item);
// A loaded "value" text: without any CR LF, every LF becomes CR LF; a text holding a CR LF stays.
std::string LoadedLineBreaks(std::string text);
// The drawing as its archive object (CArchive::WriteObject) in Base64 with the CR LF layout.
std::string DrawingStreamText(const kDrawing& drawing);
// The drawing the Base64 text holds, read as an object of base kDrawing; null when the text decodes
// to nothing, holds another class or does not read whole.
std::unique_ptr<kDrawing> DrawingFromStreamText(std::string_view text);
// The drawing's own record (kDrawing::Serialize, no class in front of it) in Base64 with the CR LF
// layout, as an attachment's annotation drawing travels.
std::string DrawingRecordText(kDrawing& drawing);
// A new drawing of that name and scale whose record is read from the Base64 text (the record's own
// name replaced by `name`); null when the text decodes to nothing or the record does not read whole.
std::unique_ptr<kDrawing> DrawingFromRecordText(std::string_view text, const std::string& name, const kDgmScale& scale);
// Adds a viewport's loaded drawing to the workbook: 1001 the form's name, 1002 the item's Name, a
// new GUID as its name when a drawing of that exact name exists, the form's 77 and 78; the item's 54
// names it and 2001 holds its bounds as "left,top,right,bottom" (removed for empty bounds). The
// drawing as placed.
kDrawing* AddViewedDrawing(std::unique_ptr<kDrawing> drawing, kShape& item, const kDrawing& form, kWrkBk& workbook);

// The drawing XML of what every form item kind adds after its "ShapeCore" and "ClosedCore" (the forms
// subsystem's formItem::XmlWrite calls it): "formItemCore" ("Version" 5, "Flags" the item's form flag
// word), then the core of the item's kind, named by the kind ("fiTextCore", ...) and holding only its
// "Version": fiText 2, fiRichText 1, fiCombo 3, fiCBox 2, fiDrView 3, fiEvidLink 1, fiBtn 1. The kind is
// the item's class or its nearest base of those; other items (formItem, fiFormRow, fiHighlightRgn,
// fiLtSeq) have no kind core. Writing adds after the cursor's main element; reading takes them from the
// children of the cursor's parent, a missing "formItemCore" leaving the flags as they are.
void XmlExchangeItemCore(XmlCursor& xml, bool storing, const kShape& item, std::uint32_t& formFlags);

}  // namespace FormItemXml
