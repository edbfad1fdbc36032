#pragma once
// Pixel sizes of the icon cells in which the symbol and template (base drawing) libraries show their
// entries: a picture with its name below. Every function reads its settings afresh from the profile.
// Point heights become pixels as twips (points x 20) on the screen's vertical resolution.
//
// Settings, with their defaults: [Symbols] IconCellWidth 62, IconTextWidth 58, IconTextExpansion 0,
// MaxFitText "2 Way Left_"; [Fonts] SymbolNameHeight 7, SymbolNameTypeFace (the globals' shapes
// face, "Arial" without globals), BaseDrawingNameHeight 7; [BaseDrawings] IconCellWidth 80,
// IconHeight 75, IconRowGutter 5, IconTextRows 2.

#include "afx/WinRecords.h"

#include <memory>

class TextMeasurer;

// [Symbols] IconCellWidth + IconTextExpansion.
int GetSymbolIconCellWidth();
// [Symbols] IconTextWidth + IconTextExpansion.
int GetSymbolIconTextWidth();
// The name rows of a template cell: pixels of BaseDrawingNameHeight x IconTextRows, plus the pixels
// of 40 twips.
int GetBaseDrawingNameTextHeight();
// Widens the symbol cells so that [Symbols] MaxFitText fits the name width in the symbol name font:
// writes IconTextExpansion "0", then, when the text is wider than [Symbols] IconTextWidth (1000 when
// absent, so an unconfigured width never widens), the excess plus 4. The text is measured on a
// memory device context of the screen, with `measurer` instead of the device's own when given.
void UpdateSymbolIconTextExpansion(std::shared_ptr<TextMeasurer> measurer = nullptr);
// [BaseDrawings] IconCellWidth.
int GetBaseDrawingIconCellWidth();
// [BaseDrawings] IconHeight + GetBaseDrawingNameTextHeight + [BaseDrawings] IconRowGutter.
int GetBaseDrawingIconRowHeight();
// ([BaseDrawings] IconCellWidth, GetBaseDrawingNameTextHeight).
SIZE GetBaseDrawingIconCellSize();
