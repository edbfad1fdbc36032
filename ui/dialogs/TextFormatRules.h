#pragma once
// The rules of the formatting text dialog that need no window: the point size list, the font
// changes its buttons and lists make, the text it stores, and where its in-place edit stands over
// the drawing picture. LOGFONT heights are twentieths of a point, negative (-240 is 12 points).

#include "afx/WinRecords.h"
#include "afx/WinTypes.h"

#include <string>
#include <vector>

// The point size of the height: whole points as "13", others with one decimal as "12.5".
std::string PointSizeText(LONG height);
// The index of the size list's entry equal to the text; without one, the text is inserted before the
// first entry of a larger number (at the end when there is none) and its index answered.
int SelectOrInsertSize(std::vector<std::string>& entries, const std::string& text);
// The height of a chosen size entry; false for an entry that is not a number, or is 0.
bool HeightOfSizeEntry(const std::string& entry, LONG& height);
// Bold on a bold (700) font makes it normal (400); on any other weight, bold.
LONG ToggledBoldWeight(LONG weight);
// The face name field cleared and the name's Windows-1252 form copied in, at most 31 bytes so that
// the terminator stays.
void SetFaceName(LOGFONT& font, const std::string& name);
// The text the dialog stores: as typed, or empty when it holds nothing but blanks and line breaks.
std::string FormattedDialogText(const std::string& typed);

// The edit's font height in pixels for the LOGFONT height at the screen's resolution, rounded.
LONG EditFontPixels(int pixelsPerInch, LONG logFontHeight);
// The edit over the picture: the text width centred horizontally, the shape's height centred
// vertically, both kept inside the picture.
RECT EditRectOverPicture(const RECT& picture, LONG textWidth, LONG shapeHeight);
// The edit grown to its lines from the text area it was built for: from the top for vertical
// alignment 0, from the bottom for 2, from the middle otherwise; 3 pixels more above and below;
// never beyond the frame (client coordinates of the dialog, whose left is 0).
RECT EditRectForLines(const RECT& textArea, int vertAlign, int lines, int lineHeight, const RECT& frame);
