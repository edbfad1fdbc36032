#pragma once
// What the case start and the case manager ask of the editor frame besides its navigation: its
// casebook, its navigator bar, the form entry window's context, its active view and the image
// thumbnail form. The frame implements it; tests use a double.

#include "afx/WinTypes.h"

class CCasebookDoc;
class FrameNavigation;
class kDrawWndContext;

class IFirstUseFrame {
public:
  virtual ~IFirstUseFrame() = default;

  // The frame's casebook; null when it has none.
  virtual CCasebookDoc* Document() = 0;
  virtual FrameNavigation& Navigation() = 0;
  // Whether the navigator bar has a window: the case start and the case manager run only then.
  virtual bool HasNavigatorWindow() const = 0;
  virtual void RebuildNavigator() = 0;
  virtual void RefreshNavigator(bool rebuildFirst) = 0;
  // Lays the frame out again, the navigator with it.
  virtual void LayOut() = 0;
  // The form entry window's context while the form entry view shows a drawing; null otherwise.
  virtual kDrawWndContext* FormEntryContext() = 0;
  virtual void SendToActiveView(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
  // Fills the image thumbnail form again from the casebook's image attachments.
  virtual void Exec_UpdateImageThumbnailForm() = 0;
};
