#pragma once
// The window that holds command buttons, as the drawing window's side hands a shape's button requests
// (IDrawingWindow's 1812 to 1815) to it. Only the edit window holds them.

#include "geometry/figures/input/IDrawingWindow.h"

#include <string>

class ICommandButtonHolder {
public:
  using ButtonPath = IDrawingWindow::ButtonPath;

  virtual ~ICommandButtonHolder() = default;

  virtual bool Qry_HasButton(const ButtonPath& path) const = 0;
  virtual void Exec_AddButton(const ButtonPath& path, const std::string& text) = 0;
  virtual void Exec_RemoveButton(const ButtonPath& path) = 0;
  virtual void Exec_ShowButton(const ButtonPath& path, bool show) = 0;
};
