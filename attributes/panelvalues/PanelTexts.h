#pragma once
// The texts and switches of the attribute panel that need no window: what a text control shows, how
// the idle update writes a dimension edit, and which controls the refresh enables.

#include "attributes/panelvalues/PanelSelection.h"

#include <string>
#include <string_view>

class kDgmScale;

// Control identifiers whose text comes from the shape's text.
inline constexpr int kLeftTextEditId = 4689;
inline constexpr int kRightTextEditId = 4690;
inline constexpr int kFirstCustomTextId = 4692;
inline constexpr int kLastCustomTextId = 4695;

// The text a text control shows for the selection: with exactly one shape its text (the part before
// or after the first tab for the left and right edits, text line 0 to 3 for the custom texts), with
// line breaks shown as "~"; empty for no or several shapes.
std::string ControlText(const std::vector<kShape*>& shapes, int controlId);

// The leading integer of the text, as the classic C library reads it; 0 without one.
long LeadingInteger(std::string_view text);
// The whole degrees of the measured "_rotation_" (radians, "0.0" when absent); a full turn is 0.
int MeasuredDegrees(const std::string& measurements);

// The text of a dimension edit for `key` read from the measurements text: "_rotation_" in whole
// degrees with the degree sign, "_rows_" as a count, "_pitch_" as "n:12", any other key as a length.
std::string DimensionText(const std::string& measurements, const std::string& key, const kDgmScale& scale);

// Which controls the refresh enables.
struct PanelEnabling {
  bool text = false;    // text height, style buttons and the next-position button
  bool line = false;    // line pattern, width and their labels
  bool radius = false;  // the radius group
  bool dash = false;    // the dash group
  bool gap = false;     // the gap group
};
// The switches for the selected shapes and the measurements text of a single selection.
PanelEnabling PanelEnablingFor(const PanelSelection& selection, const std::string& measurements);
