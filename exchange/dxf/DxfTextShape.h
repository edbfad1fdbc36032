#pragma once
// The text box a TEXT entity becomes, while [Import] DxfText is 1 (read for each entity).

#include "afx/WinTypes.h"
#include "exchange/dxf/DxfRecord.h"

#include <memory>
#include <string>

class kShape;
class kStyle;

// A text is stored as UTF-8 whether the file wrote it so (DXF of release 2007 on) or in Windows-1252
// (older files of Western systems).
std::string DxfTextValue(const std::string& value);

// TEXT: the text of group 1 in a box, its height from group 40 with a quarter added for the descent
// and its width two thirds of that per character. A text on its baseline from the left, aligned or
// fitted (groups 72 and 73) stands on the insertion point (10, 20), turned about it by group 50, or
// else along the line to the second alignment point (11, 21). Any other justification places the box
// around the alignment point as it says (centre, right, middle, top), level unless group 50 turns it
// about that point. Under a mirroring extrusion the box lies where the mirrored text does. The font
// is the text style's (the program's default when it has none).
std::unique_ptr<kShape> MakeDxfText(const DxfRecord& record, double divisor, const kStyle& textStyle);

// Whether TEXT entities are imported: the DxfText setting is 1.
bool DxfTextsImported();
