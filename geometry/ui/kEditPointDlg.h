#pragma once
// The point edit dialog (layout 1141 "Point Position"): the user types the X (4857) and Y (4858)
// world coordinates of one point as whole numbers. Installed as the model's point editor, it is
// what a line or arc opens when one of its ends is edited.

#include <cstdint>
#include <wx/dialog.h>

class kEditPointDlg : public wxDialog {
public:
  // Not yet built: Create builds the layout.
  kEditPointDlg() = default;

  // Builds layout 1141 of the current resource library with integer exchange on both fields;
  // false when the library has no such layout.
  bool Create(wxWindow* parent);

  std::int32_t x = 0;
  std::int32_t y = 0;
};
