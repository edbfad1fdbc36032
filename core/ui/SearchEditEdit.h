#pragma once
// The search box's edit: one line that reports Enter, and the cue text shown in grey in its place
// while it is empty and does not have the focus. The native edit cannot be painted over, so the cue is
// drawn on a window of its own laid over the edit, which gives the edit the focus when clicked.

#include <string>
#include <wx/textctrl.h>
#include <wx/weakref.h>

class wxDC;
class wxFocusEvent;

namespace Ribbon {

class SearchEditEdit : public wxTextCtrl {
public:
  SearchEditEdit(wxWindow* parent, wxWindowID id);
  ~SearchEditEdit() override;
  SearchEditEdit(const SearchEditEdit&) = delete;
  SearchEditEdit& operator=(const SearchEditEdit&) = delete;

  void SetCueText(std::string text);
  const std::string& GetCueText() const { return m_cue; }
  // True while the cue stands in for the edit: no text and no focus.
  bool ShowsCue() const { return !m_focused && IsEmpty(); }

  // The cue painted onto the context over the size: white, then the cue text in grey in the edit's
  // font, a quarter of the height in from the left, vertically centred, cut with an ellipsis.
  void RenderCue(wxDC& dc, const wxSize& size) const;

private:
  void OnFocus(wxFocusEvent& event);
  void OnText(wxCommandEvent& event);
  void OnPlaced(wxEvent& event);
  // The cue window shown exactly while the cue stands in for the edit, over the edit's rectangle.
  void SyncCue();

  std::string m_cue;
  bool m_focused = false;
  wxWeakRef<wxWindow> m_cueWindow;
};

}  // namespace Ribbon
