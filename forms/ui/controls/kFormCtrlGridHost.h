#pragma once
// A combo's drop list window: a borderless window floating over the form, not a child of it, that
// holds the list and, below it, the "See More" link to the whole table. Its background is white and
// it runs right to left when the user interface language does. A click on the link comes back as a
// link message and goes on to the combo as the request for the whole table.

#include "afx/MessageTarget.h"

#include <cstdint>
#include <wx/popupwin.h>

class CLinkBtn;
class MessageEvent;
class kFormCtrlGrid;
class wxSizeEvent;

class kFormCtrlGridHost : public wxPopupWindow {
public:
  // The layout whose list and link these are, and the link's identifier in it.
  static constexpr std::uint32_t kLayout = 1361;
  static constexpr int kLinkId = 4976;

  // The combo's message target gets the request for the whole table.
  kFormCtrlGridHost(wxWindow* parent, int listMode, bool showLink, TargetId combo);

  kFormCtrlGrid* Qry_Grid() const { return m_grid; }
  bool IsLinkShown() const { return m_link != nullptr; }
  int Qry_LinkHeight() const;

private:
  void OnMessage(MessageEvent& event);
  void OnSize(wxSizeEvent& event);

  TargetId m_combo = 0;
  kFormCtrlGrid* m_grid = nullptr;
  CLinkBtn* m_link = nullptr;
};
