#pragma once
// What the transparent button opens for the entry item it is bound to: the drawing a viewport shows,
// or a rich text box's page, as the top frame's open-page message carries it.

#include "afx/MessageTarget.h"
#include "afx/WinTypes.h"

#include <optional>
#include <string>

class feItem;

struct OpenTarget {
  WPARAM kind = 0;   // form_entry::kOpenDrawing or kOpenRichText
  std::string text;  // the drawing's name; or "item id;Name;drawing id;drawing name"
};

// Nothing without window, drawing or form item, for other kinds, and for a viewport that shows no
// drawing.
std::optional<OpenTarget> Qry_OpenTarget(const feItem& item);
// Posts the target to the frame with an owned text; false when the frame is gone (the text is freed).
bool PostOpenTarget(TargetId frame, const OpenTarget& target);
