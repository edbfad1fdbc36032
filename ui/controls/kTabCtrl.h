#pragma once
// A tab control that makes and owns the controls of its pages. The owner adds labels, check boxes,
// radio buttons, combos, edits, push buttons and group boxes to numbered pages, each at a fixed offset
// or beside the control added before it; the tab control shows the selected page's controls only,
// moves the focus between them with the Up and Down keys, and posts kTabButtonPressed to its parent
// with the id of a push button the user released the mouse or the space bar on.
//
// The tab strip is drawn along the top; the pages below it are the panel itself, and every hosted
// control is its direct child, shown or hidden per page.

#include "ui/controls/TabPlacement.h"

#include <cstdint>
#include <functional>
#include <vector>
#include <wx/font.h>
#include <wx/panel.h>

class MessageEvent;

class kTabCtrl : public wxPanel {
public:
  // The font a text is measured in: the hosted controls' font, or the font a plain device context of
  // the tab control starts with (what labels are measured in).
  enum class MeasureFont { kControl, kDefault };
  using TextMeasure = std::function<wxSize(const wxString& text, MeasureFont font)>;

  // The group box's control id.
  static constexpr int kGroupBoxId = 8;
  // The most characters an edit takes.
  static constexpr int kEditLimit = 260;

  kTabCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
           const wxSize& size = wxDefaultSize);

  // Tabs, in order; the first one inserted is selected.
  void InsertItem(const wxString& title);
  int GetItemCount() const { return static_cast<int>(m_titles.size()); }
  int GetCurSel() const { return m_selectedTab; }
  void SetCurSel(int tab);

  // Resets the layout cursor, the page and the focus index, and paints the pages in the button face.
  void Initialise();

  // Texts are measured through `measure` from now on (tests measure without fonts).
  void SetTextMeasure(TextMeasure measure);

  // The add operations: each makes the control as a child, shows it when it is on the current page
  // (radio buttons and group boxes always), and moves the layout cursor to it. A control whose window
  // cannot be made is left out. Each returns the control, or null.
  wxWindow* AddCheckBox(bool checked, const wxString& text, int id, int page, std::uint32_t flags, int dx, int dy);
  wxWindow* AddRadioButton(bool checked, const wxString& text, int id, std::uint32_t flags, int dx, int dy);
  wxWindow* AddComboBox(int id, int page, std::uint32_t flags, int dx, int dy, int width);
  wxWindow* AddEdit(int id, int page, std::uint32_t flags, int dx, int dy, int width);
  wxWindow* AddLabel(const wxString& text, int id, int page, std::uint32_t flags, int dx, int dy);
  wxWindow* AddPushButton(const wxString& text, int id, int page);
  wxWindow* AddGroupBox(const wxString& text);

  // Shows the page's controls instead of the current page's and selects its tab.
  void SelectPage(int page);

  int Qry_CurrentPage() const { return m_currentPage; }
  int Qry_FocusIndex() const { return m_focusIndex; }
  const tab_placement::Cursor& Qry_Cursor() const { return m_cursor; }
  const wxFont& Qry_ControlFont() const { return m_font; }
  // The tab under a point of the client area, or -1.
  int HitTestTab(const wxPoint& point) const;

private:
  struct Hosted {
    wxWindow* window;
    int page;
    bool takesFocus;
  };

  wxPoint PlaceAt(std::uint32_t flags, int dx, int dy) const;
  wxSize Measure(const wxString& text, MeasureFont font) const;
  wxWindow* Host(wxWindow* window, bool created, const wxRect& rect, int page, bool takesFocus, bool alwaysShown);
  wxRect TabRect(int tab) const;
  void MoveFocus(bool back);
  void ReportRelease(wxWindow* window, bool bySpace);
  void OnCharHook(wxKeyEvent& event);
  void OnHostedKeyUp(wxKeyEvent& event);
  void OnHostedLeftUp(wxMouseEvent& event);
  void OnMessage(MessageEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnPaint(wxPaintEvent& event);

  bool m_themed = false;
  std::vector<Hosted> m_hosted;
  tab_placement::Cursor m_cursor;
  int m_currentPage = 0;
  int m_focusIndex = -1;
  wxFont m_font;
  std::vector<wxString> m_titles;
  int m_selectedTab = -1;
  TextMeasure m_measure;
  // Where the last mouse release over a hosted control happened, in screen coordinates: the release
  // counts as a click only when it lies strictly inside the control.
  wxPoint m_releaseAt;
};
