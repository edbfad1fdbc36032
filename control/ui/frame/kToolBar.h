#pragma once
// The small tool bar of the shape attribute pages and the text editing dialog: a tool bar with a
// list of normal and a list of hot images, the hot one shown while the pointer is over a tool. The
// diagram editor view embeds one it never creates as a window.

#include "afx/WinTypes.h"

#include <string>
#include <utility>
#include <vector>
#include <wx/imaglist.h>
#include <wx/toolbar.h>

class kToolBar : public wxToolBar {
public:
  kToolBar() = default;

  // What an owner places the bar by: the bar's fixed size, the margin above and below its buttons,
  // and the rectangles of its first and its eleventh button (empty when it has no such button).
  struct Layout {
    wxSize size;
    int margin = 0;
    wxRect firstButton;
    wxRect eleventhButton;
  };
  Layout Qry_Layout() const;
  // Half of what the bar is taller than its button, never below 0.
  static int MarginAround(int barHeight, int buttonHeight);
  // The tool tip of a command: the tip part of its string (after the prompt and a line feed), or the
  // whole string when it has no tip; at most 79 characters; empty for command 0.
  static std::string Qry_TooltipText(UINT command);

  // Both lists hold images of one size; the tools take their images by index.
  void SetImageLists(const wxImageList& normal, const wxImageList& hot);
  const wxImageList& Qry_NormalImages() const { return m_normal; }
  const wxImageList& Qry_HotImages() const { return m_hot; }
  // Cuts a strip of square images standing side by side, each `side` pixels wide, into both lists
  // alike and sizes the tools to them; a strip that is not loaded, or too narrow for a last image,
  // gives only the whole images it holds.
  void SetImageStrip(const wxBitmap& strip, int side);
  // Adds a tool of the kind (a push, check or radio button) showing the normal image of the index,
  // with the help text or, when that is empty, the command's tool tip; false when either list lacks
  // the image or the bar has no window.
  bool AddImageTool(int id, int image, const wxString& help, wxItemKind kind = wxITEM_NORMAL);
  // The tool the pointer is over shows its hot image, the others their normal ones; -1 for none.
  void SetHotTool(int id);
  int Qry_HotTool() const { return m_hotTool; }

private:
  // The rectangle of the button at the index; empty when there is none.
  wxRect ButtonRect(std::size_t index) const;
  void OnEnterTool(wxCommandEvent& event);
  void ShowImage(int id, bool hot);

  wxImageList m_normal;
  wxImageList m_hot;
  // The image index of each tool added by image, and the tool the pointer is over (-1: none).
  std::vector<std::pair<int, int>> m_images;
  int m_hotTool = -1;
};
