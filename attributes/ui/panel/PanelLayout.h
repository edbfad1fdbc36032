#pragma once
// The attribute panel's row layout as arithmetic: where one item's label, control and side control
// (a spinner) go, how wide a row is, how a row is fitted to the panel's width, where a row starts, and
// the panel's own place, units and caption. Dialog units and text extents come from PanelMetrics.

#include "afx/WinRecords.h"
#include "attributes/propbar/cDef.h"

#include <string>
#include <vector>

class PanelMetrics;

// The row layout's dialog units: the first row starts at 0, the others at row × height + top.
inline constexpr int kPanelRowTop = 4;
inline constexpr int kPanelRowHeight = 15;

// Where one item goes, in pixels: its label, its control and its side control, and how far the
// cursor moves past it.
struct ItemPlacement {
  RECT label{};
  RECT control{};
  RECT side{};
  int advance = 0;
};

// Places the item with the cursor at (x, y). A `texti` sets the item's width to 22 dialog units; the
// cursor itself is the caller's to move.
ItemPlacement PlaceItem(cDef& item, int x, int y, const PanelMetrics& metrics);

// The width of row `row`: the advances of its items other than "newline", hidden or not.
int RowWidth(std::vector<cDef>& items, int row, const PanelMetrics& metrics);

// Fits every row to `width` pixels: a row with room grows its first text item by what fits of its own
// width; a row too wide loses its items of the highest priority, then of the next, down to priority 1.
void FitRows(std::vector<cDef>& items, int width, const PanelMetrics& metrics);

// The pixel y of row `row`.
int RowTopPixel(int row, const PanelMetrics& metrics);

// The panel's top in a parent of that height: centred, rounded toward zero, at least 1.
int PanelTopIn(int parentHeight, int ownHeight);

// The world units the panel shows lengths in: metre and centimetre when metric, else foot and inch;
// points as the small unit in form and circuit scenes.
struct PanelUnits {
  int big = 2;
  int small = 4;
  friend bool operator==(const PanelUnits&, const PanelUnits&) = default;
};
PanelUnits PanelUnitsFor(bool metric, int sceneType);

// "Shape: <name>" for one shape, "Shapes: " and every name followed by a blank, with "," between
// names, for several.
std::string SelectionCaption(const std::vector<std::string>& typeNames);

// Whether the kind is a static label: any kind whose first eleven characters are "text_static".
bool IsStaticTextKind(const std::string& kind);

// The direction icon (3010 to 3021) of an angle in radians: its direction modulo a half turn in steps
// of 15 degrees.
int DirectionIconFor(double radians);
