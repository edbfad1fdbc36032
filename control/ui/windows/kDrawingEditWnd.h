#pragma once
// The drawing editor window: every edit of a drawing enters the program here. It turns mouse,
// keyboard, command and private-message input into events for its bound drawing, shows the cursor,
// context menus and hover highlight the drawing asks for, routes ribbon and menu commands, answers
// command states, imports a file by path (message 1724) and offers the template panel on empty
// drawings. The rules live in kDrawingEditCore; this window converts wx events to its calls.
//
// Private messages arrive as MessageEvents: 1724 (the text in the second parameter, a const char*),
// 1725, 1726 (a const SRect* that stays the sender's), 1728 (an auto-scroll step), 1734 (a heap SRect*
// this window deletes), 1766 (command and parameter) and 1781.
//
// It zooms with the mouse wheel about the cursor (a wheel turned over another window goes to that
// window), scrolls every 40 ms while a tool holds the mouse outside it, takes a two-finger tap as a
// right-button release there, and is the drop target of symbol and drag-record drags. Touch presses
// reach it as the toolkit's emulated left-button presses; single-finger pans are not enabled, so a
// one-finger drag stays mouse input.

#include "control/transfer/DragData.h"
#include "control/ui/windows/kDrawingIntWnd.h"
#include "control/windows/kDrawingEditCore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <wx/timer.h>

class CCasebookDoc;
class ITemplatePanel;
class ISliderElement;
class IWorkbook;
class WxEditDropTarget;
class wxKeyEvent;
class wxSetCursorEvent;
class wxTimerEvent;
class wxTwoFingerTapEvent;
class wxUpdateUIEvent;

// Makes the template panel as a child of the edit window; the template library installs it. Without
// one the window offers no templates.
using TemplatePanelMaker = std::function<ITemplatePanel*(wxWindow& parent)>;
// Installs the services and returns the ones they replace.
TemplatePanelMaker SetTemplatePanelMaker(TemplatePanelMaker services);
// The installed services; empty while none are.
TemplatePanelMaker GetTemplatePanelMaker();

class kDrawingEditWnd : public kDrawingIntWnd {
public:
  static constexpr int kControlId = 4116;
  // The cursor shown while Shift and Control are held.
  static constexpr int kShiftCtrlCursor = 2443;
  // A key press posted by a command, as the keyboard would deliver it (the text editor deletes a text
  // left invisible by posting the Delete key).
  static constexpr UINT kKeyDownMessage = 0x0100;
  static constexpr int kAutoScrollPeriod = 40;

  kDrawingEditWnd();
  ~kDrawingEditWnd() override;

  bool Create(wxWindow* parent, wxWindowID id = kControlId, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);

  // Binds the drawing of the id in the document's workbook (an empty key) or in the attachment
  // workbook the key names; a null document or an unknown id leaves the window unbound.
  void SetDrawing(CCasebookDoc* document, const std::string& workbookKey, std::uint32_t drawingId,
                  std::intptr_t viewValue);
  // Binds a drawing already found.
  void SetDrawing(CCasebookDoc* document, IWorkbook* workbook, std::unique_ptr<IWindowDrawing> drawing,
                  std::uint32_t drawingId, std::intptr_t viewValue);
  void ClearDrawing();
  // Besides the zoom commands, the image menu buttons, crop targets, rotations, the Callout tool and
  // the routed editing commands.
  bool KnowsCommand(UINT command) const override;
  // Builds and dispatches a command event with the routed parameter and the context point.
  void SendCommand(UINT command);
  kDrawingEditCore& EditCore() { return static_cast<kDrawingEditCore&>(*m_core); }
  // The formats the drop target of the next binding accepts; the application globals' by default.
  void SetDragFormats(const DragFormats& formats) { m_dragFormats = formats; }
  // The drop target the last binding registered; null before the first.
  WxEditDropTarget* Qry_DropTarget() const { return m_dropTarget; }
  bool Qry_AutoScrolling() const { return m_autoScroll.IsRunning(); }
  // A change notification of the ribbon slider of the command; 1 when the element is a slider. A
  // toolkit slider of an image adjustment command that reaches the window notifies it when moved,
  // and is set from the image when the window updates its state.
  LRESULT NotifySlider(UINT command, ISliderElement* slider);

protected:
  void OnCommandMessage(wxCommandEvent& event) override;
  void OnPostedMessage(MessageEvent& event) override;
  void OnResized() override;
  ITemplatePanel* Qry_TemplatePanel() override { return m_templatePanel; }
  void RecreateTemplatePanel() override;
  void StartAutoScroll() override;
  void StopAutoScroll() override;
  POINT Qry_CursorPosition() const override;
  bool Qry_HasCapture() const override { return HasCapture(); }
  std::unique_ptr<ICommandButton> CreateCommandButton(const std::string& caption, int controlId) override;
  int Qry_EdgeHeight() const override;
  void InvalidateRect(const RECT& rect) override;

private:
  void OnRightUp(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);
  void OnSetCursor(wxSetCursorEvent& event);
  void OnUpdateCommand(wxUpdateUIEvent& event);
  void OnSliderMoved(wxCommandEvent& event);
  void OnDestroy(wxWindowDestroyEvent& event);
  void OnMouseWheel(wxMouseEvent& event);
  void OnMotionAutoScroll(wxMouseEvent& event);
  void OnAutoScrollTimer(wxTimerEvent& event);
  void OnTwoFingerTap(wxTwoFingerTapEvent& event);
  void OnCommandButton(wxCommandEvent& event);
  // Revokes the drop target and registers a new one for the bound drawing.
  void RegisterDropTarget();

  ITemplatePanel* m_templatePanel = nullptr;
  wxTimer m_autoScroll;
  WxEditDropTarget* m_dropTarget = nullptr;
  DragFormats m_dragFormats = DragFormats::Current();
};
