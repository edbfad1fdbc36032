#pragma once
// What the row commands need of the form entry window beyond its entry items: the page rectangle as
// the window keeps it, what the view shows, and the window's part of a rebuild. The window layer
// implements it; the row commands' tests use a fake over a page without a screen.

#include "geometry/SRect.h"

class FormEntryItems;
class IFormEntryWindow;

class IRowCommandWindow {
public:
  virtual ~IRowCommandWindow() = default;

  virtual IFormEntryWindow& EntryWindow() = 0;
  virtual FormEntryItems& Items() = 0;
  // The page's world rectangle as the window took it last.
  virtual SRect Qry_Page() const = 0;
  // The world rectangle the client area shows.
  virtual SRect Qry_VisibleWorld() const = 0;
  // After the drawing changed: the window is repainted and takes the page rectangle again.
  virtual void Exec_ReloadPage() = 0;
  // The page width fitted to the client with the page's top (SDC::kFitTop) or bottom
  // (SDC::kFitBottom) at the view's edge.
  virtual void Exec_FitPage(int mode) = 0;
  virtual void Exec_UpdateScrollBars() = 0;
  // The drawing's entry items made and bound again.
  virtual void Exec_BuildEntryItems() = 0;
  // The wait cursor on or off.
  virtual void Exec_ShowBusy(bool busy) = 0;
};
