#pragma once
// The facts of a drawing that the workbook reads: form or diagram, zeruriz name, order priority,
// form group and the drawing flags of the form navigator and the page numbering.

#include "afx/WinTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ICasebookDocument;
class kDrawing;
class kShape;

namespace WorkbookProp {
// Of form items: Name, the drawing a drawing-view item shows and the intermediate link it takes.
constexpr std::uint16_t kItemName = 17;
constexpr std::uint16_t kLinkScene = 54;
constexpr std::uint16_t kLinkIntermed = 93;
constexpr std::uint16_t kFormGroupLabel = 75;
constexpr std::uint16_t kFormGroupName = 77;
constexpr std::uint16_t kFormGroupId = 78;
constexpr std::uint16_t kOldFormName = 1001;
constexpr std::uint16_t kOldViewName = 1002;
constexpr std::uint16_t kZerurizName = 1003;
constexpr std::uint16_t kFormOccursMin = 1012;
constexpr std::uint16_t kFormOccursMax = 1013;
constexpr std::uint16_t kFormOrderPrio = 1014;
constexpr std::uint16_t kFormOccursDef = 1021;
constexpr std::uint16_t kParentForm = 1024;
}  // namespace WorkbookProp

// Bits of the drawing flag word (flag set 2).
namespace DrawingFlag {
constexpr DWORD kFormShowInMngr = 0x2;
constexpr DWORD kAllowDeleteNav = 0x20;
constexpr DWORD kRestartPageNbr = 0x40;
}  // namespace DrawingFlag

// DocType (document property 22) of a casebook with form pages.
constexpr int kDocTypeFormCasebook = 7;
// The document's DocType, worked out (ICasebookDocument::DetectDocType) and stored when it reads 0;
// 0 without a document.
int CasebookDocType(ICasebookDocument* document);
// Scene type 1.
bool IsForm(const kDrawing& drawing);
// The order priority (1014) as a decimal number in the C locale; none when the text is empty.
std::optional<double> FormPriority(const kDrawing& drawing);
// The stem new drawings are named from, string 127 "Drawing": the globals hold it once they are
// loaded, the library before that.
std::string DefaultDrawingName();
// A member of a drawing list, every one of which is a drawing, as the drawing it is.
std::unique_ptr<kDrawing> AsDrawing(std::unique_ptr<kShape> shape);
