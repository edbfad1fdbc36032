#pragma once
// What the symbol shapes share when something takes a shape's place: the stacking order kept when a
// grouping shape gives way to the shapes it held (the shapes that lay above it go to the front again,
// in their order, after the new shapes were added), and the look of the place a new view is put in.

#include "afx/WinTypes.h"

#include <vector>

class ICmdMachine;
class kShape;
class kStyle;

// The identifiers of the shapes of the machine's layer above the shape, in their order; none when
// the layer is unknown.
std::vector<DWORD> IdsAbove(ICmdMachine& machine, const kShape& shape);
// A kCmdBringToFront with the title for each of them, in order.
void Exec_BringToFrontAgain(ICmdMachine& machine, const std::vector<DWORD>& ids, UINT title = 0);
// The look of where the shape is drawn: the style becomes the machine's drawing's, then the style of
// the machine's layer is applied.
void Exec_TakeLookOfPlace(kShape& shape, ICmdMachine& machine);
// The look a grouping shape gives the shapes it releases: its style without text and annotation, a
// gradient fill turned into a plain fill of its first colour.
kStyle ReleasedLook(const kStyle& style);
// A shape that only holds a place for text: a text position and no line.
bool IsInvisibleTextBox(const kShape& shape);
