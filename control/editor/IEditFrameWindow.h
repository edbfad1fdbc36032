#pragma once
// What the editor frame's window-free rules ask of the frame window: its base's default handling,
// its backstage view, and the idle update of the modal loop. The window layer implements it.

#include "afx/WinTypes.h"

class IEditFrameWindow {
public:
  virtual ~IEditFrameWindow() = default;

  // The default processing of a system command the rules do not handle.
  virtual void DefaultSysCommand(UINT id, LPARAM lParam) = 0;
  // Closes an open backstage view (a Cancel command to it); nothing when there is none or it has no
  // window.
  virtual void CancelBackstage() = 0;
  // The frame base's size handler.
  virtual void BaseSize(UINT type, int width, int height) = 0;

  virtual bool IsWindowVisible() const = 0;
  // Updates the command states of the frame and of every window below it.
  virtual void UpdateCommandUI() = 0;
  // Sends message 1725, the idle user-interface update, to the frame.
  virtual void SendIdleUpdate() = 0;
  // Shows the splash screen, which closes itself.
  virtual void ShowSplashScreen() = 0;
};
