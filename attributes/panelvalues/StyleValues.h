#pragma once
// The style values the panel's refresh shows, with a bit per value that is set where every selected
// shape agrees. One path asks the drawing once per value along the path; several paths ask it once
// for the summary of all of them, as a refresh of a large selection must stay cheap.

#include "attributes/panelvalues/PanelSelection.h"

#include <string>

// The all-equal bits.
enum StyleValueBit : DWORD {
  kEqualLineColour = 0x1,
  kEqualLineWidth = 0x2,
  kEqualLinePattern = 0x4,
  kEqualFillColour = 0x8,
  kEqualTextHeight = 0x10,
  kEqualBold = 0x20,
  kEqualItalic = 0x40,
  kEqualUnderline = 0x80,
  kEqualTextColour = 0x100,
  kEqualEndMarkWidth = 0x200,
};

struct StyleValues {
  DWORD equal = 0;
  COLORREF lineColour = 0;
  WORD lineWidth = 0;
  WORD linePattern = 0;
  COLORREF fillColour = 0;
  std::string textHeight;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  COLORREF textColour = 0;
  DWORD endMarkWidth = 0;
};

// The first shape's values. Several paths never agree on the end mark width, which the summary does
// not hold, so its edit shows nothing.
StyleValues CollectStyleValues(const PanelSelection& selection);
