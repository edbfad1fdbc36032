#pragma once
// The floating template panel that the edit window offers on empty drawings, as the window places,
// shows and hides it. The template library's panel implements it; tests use a fake.

#include "afx/WinRecords.h"

class ITemplatePanel {
public:
  virtual ~ITemplatePanel() = default;

  // Shaped as a window's own IsShown and Show, so that a panel window implements both at once; Show
  // answers whether the visibility changed.
  virtual bool IsShown() const = 0;
  virtual bool Show(bool show) = 0;
  // The panel's size in pixels and its place in the window's client area.
  virtual SIZE Qry_Size() const = 0;
  virtual void Move(int x, int y) = 0;
};
