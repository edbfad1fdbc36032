#pragma once
// The tab strip of the symbol side bar: one flat button per page, stacked as an outlook bar stacks
// them (the buttons up to the active one at the top, the rest at the bottom, the active page between),
// painted in the symbol browser's colours: the active button blue, the hot one (under the mouse)
// light blue, the others white, each with its picture and its label on one line. A click on another
// button activates it and sends a wxEVT_CHOICE command event with the button's index.

#include <string>
#include <vector>
#include <wx/control.h>
#include <wx/imaglist.h>

class CSymbolBarTab : public wxControl {
public:
  // The alignment of the button labels.
  enum class TextAlign { kLeft, kCenter, kRight };
  static constexpr int kNoTab = -1;

  CSymbolBarTab(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

  // Adds a page button; the page (may be null) is shown while its button is active. The first page
  // added becomes active. The index of the new button.
  int AddTab(wxWindow* page, const std::string& label, int imageIndex);
  // Removes the buttons and destroys their pages' windows.
  void RemoveAllTabs();
  int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
  std::string GetTabLabel(int tab) const;
  // The picture index of the button; -1 for an index outside the buttons.
  int GetTabImage(int tab) const;
  wxImageList* GetImageList() const { return m_images; }
  // Shows or hides a button; a hidden button takes no room and is not painted.
  void ShowTab(int tab, bool show);
  // One button alone is not shown while this is on (the default).
  void SetHideSingleTab(bool hide);
  int GetActiveTab() const { return m_active; }
  // Activates the button (shows its page, hides the others, lays the strip out); nothing for an index
  // outside the buttons.
  void SetActiveTab(int tab);
  int GetHotTab() const { return m_hot; }
  void SetHotTab(int tab);
  int GetTabHeight() const { return m_tabHeight; }
  void SetTabHeight(int height);
  void SetTextAlign(TextAlign align, bool redraw = true);
  // The pictures of the buttons, kept by the caller, each `imageSize` large.
  void SetImageList(wxImageList* images, const wxSize& imageSize);
  // The button's rectangle in client coordinates; empty for a hidden button or an index outside.
  wxRect GetTabRect(int tab) const;
  // The button under the point, or kNoTab.
  int HitTest(const wxPoint& point) const;
  // Places the buttons and the active page in the client area.
  void RecalcLayout();

  // The strip painted onto the context: the client white, then every visible button, unless a single
  // button is hidden.
  void PaintStrip(wxDC& dc);

private:
  struct Tab {
    wxWindow* page = nullptr;
    std::string label;
    int imageIndex = -1;
    bool visible = true;
    wxRect rect;
  };

  // One button: its fill and frame, its picture and its label.
  void DrawTab(wxDC& dc, int tab);
  int VisibleCount() const;
  bool PaintsTabs() const;
  void OnPaint(wxPaintEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);

  std::vector<Tab> m_tabs;
  int m_active = kNoTab;
  int m_hot = kNoTab;
  int m_tabHeight = 24;
  bool m_hideSingleTab = true;
  TextAlign m_textAlign = TextAlign::kLeft;
  wxImageList* m_images = nullptr;
  wxSize m_imageSize;
};
