#pragma once
// The icon palette window: an icon drawing shown as a scrolling grid of icons on a gradient or the
// owner's background. The navigator bar and the form entry view bind it to a drawing whose layer
// "IconLayer1" is an icon layer; every click reaches the notify window as message 1729 (a
// MessageEvent with the code and this window), leaving the window posts 1725 to the parent. With
// Ctrl the right button chooses the application's icon background colour, with Shift it takes the
// pattern back, with both it opens the drawing's symbol set when that lies in the symbol library.
// The rules live in kWndIconsCore; this window converts wx events to its calls.
//
// The corner button (id 1001, icon 3001) sits beside the icon it was shown for and pops up its menu
// on a click, the chosen command going to the menu owner. Tool tips follow the icon under the mouse.

#include "afx/WinTypes.h"
#include "control/iconpalette/IIconPaletteWindow.h"
#include "control/iconpalette/kWndIconsCore.h"
#include "control/ui/windows/WxDrawingWindow.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <wx/weakref.h>
#include <wx/window.h>

class CBrush;
class IWindowDrawing;
class kDrawing;
class wxBitmapButton;
class wxMouseEvent;
class wxScrollWinEvent;

class kWndIcons : public wxWindow, private IIconPaletteWindow {
public:
  static constexpr int kCornerButtonId = 1001;
  static constexpr UINT kCornerButtonIcon = 3001;

  kWndIcons();
  ~kWndIcons() override;

  // wxVSCROLL in the style gives the palette its vertical scroll bar. The palette is laid out left
  // to right also when the user interface runs right to left.
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxVSCROLL);
  // Window classes are the toolkit's: unregistering does nothing here.
  static void UnregisterWndClass() {}

  // Binds the drawing (not owned); a null brush paints the gradient. The notify window receives
  // message 1729.
  void SetDrawing(kDrawing* drawing, const CBrush* brush, int cellSize, wxWindow* notify, bool dragMoves);
  void SetDrawing(std::unique_ptr<IWindowDrawing> drawing, const CBrush* brush, int cellSize, wxWindow* notify,
                  bool dragMoves);
  // Deselects everything in the drawing for this palette, forgets it and removes the corner button.
  void ClearDrawing();
  // Forgets the drawing without deselecting and hands it back; removes the corner button.
  std::unique_ptr<IWindowDrawing> DetachDrawing();

  void SetAutoLayout(bool on) { m_core.SetAutoLayout(on); }
  void SetToolTipsWanted(bool on) { m_core.SetToolTipsWanted(on); }
  // Items the corner button's menu shows after those of its menu resource, by command id.
  void SetMenuItems(std::map<std::uint32_t, std::string> items) { m_menuItems = std::move(items); }
  // Shows the corner button beside the icon; a click pops up the first submenu of menu resource
  // `menu` (and the menu items) for the owner, when one is given.
  void ShowCornerButton(DWORD iconId, UINT menu, wxWindow* menuOwner);
  void HideCornerButton();
  wxBitmapButton* Qry_CornerButton() const { return m_cornerButton; }

  void ScrollByPixels(int dx, int dy);
  void UpdateScrollBar() { m_core.UpdateScrollBar(); }

  kWndIconsCore& Core() { return m_core; }
  kDrawWndContext& Qry_Context() { return m_context; }
  SDC& Qry_DC() { return m_sdc; }
  // The tool tip the mouse rests on, empty when none.
  const std::string& Qry_ShownToolTip() const { return m_shownTip; }

private:
  // IIconPaletteWindow
  RECT Qry_ClientRect() const override;
  int Qry_ScrollBarWidth() const override;
  void ApplyCursor(int cursor) override;
  void StartDrag(UINT format, const GlobalBlock& block) override;
  void NotifyOwner(int code) override;
  void PostToParent(UINT message) override;
  void Invalidate() override;
  void ScrollContents(int dy) override;
  void SetScrollPosition(int position) override;
  std::vector<DWORD> SetToolTips(const std::vector<ToolTip>& tips) override;
  void PlaceCornerButton(const RECT& rect) override;
  bool ChooseColor(COLORREF& color) override;
  void OpenDocument(const std::string& path) override;

  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnLeftDoubleClick(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnRightUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnMouseWheel(wxMouseEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void OnCornerButton(wxCommandEvent& event);
  void OnDestroy(wxWindowDestroyEvent& event);
  SPoint ToWorld(const wxPoint& point) const;
  // Shows the tip of the tool under the client point.
  void ShowToolTipAt(const wxPoint& point);
  void DeleteCornerButton();

  kDrawWndContext m_context;
  SDC m_sdc;
  CBitmap m_mappingBitmap{1, 1, 32};
  CDC m_mappingDc = CDC::ForBitmap(m_mappingBitmap);
  WxDrawingWindow m_windowSide;
  kWndIconsCore m_core;
  wxWeakRef<wxWindow> m_notify;
  std::vector<ToolTip> m_tips;
  std::string m_shownTip;
  wxBitmapButton* m_cornerButton = nullptr;
  UINT m_menu = 0;
  wxWeakRef<wxWindow> m_menuOwner;
  std::map<std::uint32_t, std::string> m_menuItems;
};
