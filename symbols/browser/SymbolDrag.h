#pragma once
// What the browser's picture list does with a symbol: a drag offers the symbol's whole casebook
// document, or for a command symbol a drag record, and a double-click turns a line-pattern or paint
// symbol into a command for the edited drawing. Both read what the symbol does from the layer
// "Symbol" of its document's first drawing.

#include "afx/GlobalBlock.h"
#include "afx/WinTypes.h"
#include "core/display/DragRecord.h"

#include <array>
#include <optional>
#include <string>

class CSymbolInfo;
class CSymbolMgr;
class kShape;

namespace SymbolDrag {

// Properties of the layer "Symbol".
constexpr WORD kPropCmd = 1;
constexpr WORD kPropSubCmd = 2;
constexpr WORD kPropDCMode = 3;
constexpr WORD kPropFileName = 9;
constexpr WORD kPropS1 = 23;
constexpr WORD kPropS2 = 24;
constexpr WORD kPropDragCursor = 25;
constexpr WORD kPropSymbolPath = 505;
constexpr WORD kPropResizeDelta = 511;
constexpr WORD kPropUnitLabel = 512;

// What a drag of the symbol offers.
struct Offer {
  enum class Kind { kNothing, kDocument, kRecord };
  Kind kind = Kind::kNothing;
  // The serialised document (kDocument) or the drag record (kRecord).
  GlobalBlock block;
  // The document's layer "Symbol" was found: the use is recorded whether or not a drag starts.
  bool layerFound = false;
};

// The drag record of a command symbol: the layer's texts, the symbol's text (else S1) and path, and
// the name of the symbol's drawing.
DragRecord CommandRecord(const kShape& layer, const CSymbolInfo& info, const std::string& drawingName);
// Opens the symbol's document, writes the symbol's file name, path, resize delta and unit label into
// its layer "Symbol" and makes the offer: the document for a symbol of any type but "command", the
// record for a command symbol with a command. Each missing step is logged and offers nothing.
Offer Prepare(const CSymbolMgr& symbols, const CSymbolInfo& info);

// A command the double-click of a symbol runs on the drawing.
struct QuickCommand {
  UINT command = 0;
  std::array<std::string, 5> texts;
};
// The command of a "SETPATTERN" symbol by its pattern keyword, or of a paint symbol by its paint mode;
// none for any other symbol or when its document, drawing or layer "Symbol" is missing.
std::optional<QuickCommand> QuickCommandOf(const CSymbolMgr& symbols, const CSymbolInfo& info);

}  // namespace SymbolDrag
