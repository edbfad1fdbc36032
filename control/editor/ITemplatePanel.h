#pragma once
// The floating template panel that the edit window offers on empty drawings, as the window places,
// shows and hides it. The template library's panel implements it; tests use a fake.

#include "afx/WinRecords.h"

class ITemplatePanel {
public:
  virtual ~ITemplatePanel() = default;

  virtual bool IsShown() const = 0;
  virtual void Show(bool show) = 0;
  // The panel's size in pixels and its place in the window's client area.
  virtual SIZE Qry_Size() const = 0;
  virtual void Move(int x, int y) = 0;
};
