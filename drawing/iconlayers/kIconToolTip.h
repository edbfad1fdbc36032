#pragma once
// A tool tip of the icon window: its text over a world rectangle of a shape. Navigation items make
// them for the icon layers that hold them (INavItemToolTip).

#include "afx/CObject.h"
#include "afx/WinTypes.h"
#include "geometry/SRect.h"

#include <memory>
#include <string>

class kIconToolTip : public CObject {
  DECLARE_DYNAMIC(kIconToolTip)

public:
  kIconToolTip() = default;
  kIconToolTip(std::string text, const SRect& rect, DWORD id) : text(std::move(text)), rect(rect), id(id) {}

  std::string text;
  SRect rect;
  DWORD id = 0;
};

// What a navigation item answers: the tip of its first part that is marked for tool tips and has a
// name (the name, the part's world bounds and identifier); null when no part is.
class INavItemToolTip {
public:
  virtual ~INavItemToolTip() = default;
  virtual std::unique_ptr<kIconToolTip> Qry_NavToolTip() const = 0;
};
