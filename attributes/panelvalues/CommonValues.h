#pragma once
// The selection's common value of each attribute the panel shows: the value of the first path (the
// deepest level of the path whose style defines it) and whether every later path has the same. With
// no path the value stays as given and the flag is false.

#include "afx/WinRecords.h"
#include "attributes/panelvalues/PanelSelection.h"

#include <string>

CommonValue<COLORREF> CommonLineColor(const PanelSelection& selection, COLORREF start = 0);
CommonValue<WORD> CommonLineWidth(const PanelSelection& selection);
CommonValue<WORD> CommonLinePattern(const PanelSelection& selection);
// White when no level defines a fill colour.
CommonValue<COLORREF> CommonFillColor(const PanelSelection& selection, COLORREF start = 0);
// 1 when no level defines a fill pattern.
CommonValue<WORD> CommonFillPattern(const PanelSelection& selection);
// No value (0x1000000) when no level defines one.
CommonValue<COLORREF> CommonFillPatternColor(const PanelSelection& selection, COLORREF start = 0);
// The font's weight is exactly 700.
CommonValue<bool> CommonBold(const PanelSelection& selection);
CommonValue<bool> CommonItalic(const PanelSelection& selection);
CommonValue<bool> CommonUnderline(const PanelSelection& selection);
// The merged text style's colour, 0 when the style defines none.
CommonValue<COLORREF> CommonTextColor(const PanelSelection& selection, COLORREF start = 0);
// The text height display text; empty and false when the paths and shapes differ in number.
CommonValue<std::string> CommonTextHeight(const PanelSelection& selection);
// The end mark width the shape at the full path reports; 0 without a shape.
CommonValue<DWORD> CommonEndMarkWidth(const PanelSelection& selection);
// Wall elements' lengths and garage doors' depths, rounded, an exact half toward zero; other shapes
// are skipped. 0 and false when no such shape is selected or there is no path.
CommonValue<int> CommonElementLength(const PanelSelection& selection);
CommonValue<int> CommonElementDepth(const PanelSelection& selection);
// Line shapes' dimensions-shown flag; false as soon as one shape is no line shape, the value the first
// shape's when it is one, else 0.
CommonValue<int> CommonDimFlag(const PanelSelection& selection);
// The colour with index 0, 1 or 2 of the shape at the first path for picker 10, 11 or 12; no value
// for another index or without a shape. False only without a path.
bool CustomColor(const PanelSelection& selection, int pickerIndex, COLORREF& colour);

// The text height display text of one path: a positive height in logical units as a length; a point
// size in twips as the font description and "Pts" when the shape has its own font or the drawing is
// an image page, otherwise as the length the twips take at the drawing's scale.
std::string TextHeightText(const PanelSelection& selection, const std::vector<DWORD>& path, const kShape* shape);
// The display text of a font's height: logical units for a positive height; else a point size in
// twips, as the font's description and "Pts" when `points`, otherwise as the length it takes.
std::string FontHeightText(const PanelSelection& selection, const LOGFONT& font, bool points);
// The font of the first path's deepest text component with one, else the default font.
LOGFONT FirstPathFont(const PanelSelection& selection);
