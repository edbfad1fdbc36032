#pragma once
// The search box's button at its right end: a magnifier while the box is empty, a clear button while it
// holds text, painted by itself (white, or in the pressed colours while the mouse holds it down). A
// click sends a button command with its id to its parent.

#include <array>
#include <wx/control.h>
#include <wx/icon.h>

class wxDC;
class wxMouseEvent;
class wxPaintEvent;

namespace Ribbon {

class SearchEditButton : public wxControl {
public:
  // The modes: the search picture while the box is empty, the clear picture while it holds text.
  enum Mode { kSearch = 0, kClear = 1 };
  static constexpr int kIconSide = 16;

  SearchEditButton(wxWindow* parent, wxWindowID id);

  // The four pictures from the language library: search and pressed search, clear and pressed clear.
  void LoadIcons();
  // A new mode is stored and painted at once.
  void SetHasText(int mode);
  int GetMode() const { return m_mode; }
  bool IsPressed() const { return m_pressed; }
  // The picture the mode and the pressed state choose; not IsOk() before the icons are loaded.
  const wxIcon& CurrentIcon() const;

  // The button painted onto the context over the size: its fill, its frame while pressed, and its
  // picture centred.
  void Render(wxDC& dc, const wxSize& size) const;

private:
  bool AcceptsFocus() const override { return false; }
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void SetPressed(bool pressed);

  // Indexed by mode × 2 + pressed.
  std::array<wxIcon, 4> m_icons;
  int m_mode = kSearch;
  bool m_pressed = false;
};

}  // namespace Ribbon
