#pragma once
// The control's editor frame: the top-level window a control opens over its casebook, modally or
// modelessly. The window's handlers go to kCtrlEditDrawingFrameCore, which decides how the run ends:
// closing the window (its close box or Alt+F4) asks "Save changes to diagram?", commands 33008 "Save
// && Close" and 33000 "Discard Changes" end it without asking. A modeless frame sends itself 1725 when
// idle and shown; the modal loop does this itself.

#include "control/editor/IEditFrameWindow.h"
#include "control/editor/kCtrlEditDrawingFrameCore.h"
#include "control/ui/frame/CFrameCommon.h"

class wxCloseEvent;
class wxCommandEvent;
class wxIdleEvent;
class wxSizeEvent;

class kCtrlEditDrawingFrame : public CFrameCommon, public IEditFrameWindow {
public:
  // The frame over the document (neither owned); the window is made by CreateFrameWindow.
  kCtrlEditDrawingFrame(CEditorInstance& editor, CCasebookDoc& document);

  kCtrlEditDrawingFrameCore& Core() { return m_core; }
  CEditorInstance* GetEditorInstance() const override { return m_core.GetEditorInstance(); }

  // Creates the window at the rectangle with the product name as its text, a sizing border,
  // maximize box and no minimize box, menu 145 when the language library has it, and icon 145.
  bool CreateFrameWindow(const RECT& rect, bool rightToLeft);
  // The base's, then a printer context of the default printer when the frame has none (none when
  // there is no default printer).
  bool PreCreateWindow(long& style) override;
  // The base's client, noted for the size handler.
  bool OnCreateClient() override;

  // IEditFrameWindow
  void DefaultSysCommand(UINT id, LPARAM lParam) override;
  void CancelBackstage() override;
  void BaseSize(UINT type, int width, int height) override;
  bool IsWindowVisible() const override;
  void UpdateCommandUI() override;
  void SendIdleUpdate() override;
  void ShowSplashScreen() override;

  // The control's own close: the close question of the editor, never the frame's.
  void OnClose(wxCloseEvent& event) override;

private:
  void OnSizeEvent(wxSizeEvent& event);
  void OnIdleEvent(wxIdleEvent& event);
  void OnSaveAndCloseEvent(wxCommandEvent& event);
  void OnDiscardChangesEvent(wxCommandEvent& event);

  kCtrlEditDrawingFrameCore m_core;
};
