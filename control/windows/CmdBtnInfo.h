#pragma once
// The edit window's record of one command button: the path of the shape that asked for it (its element
// tells the shape's buttons apart), the value a click passes on, the button's control id and the button,
// which the record owns.

#include "afx/CObject.h"
#include "control/windows/ICommandButton.h"
#include "shapes/shape/kShapePath.h"

#include <cstdint>
#include <memory>

class CmdBtnInfo : public CObject {
public:
  explicit CmdBtnInfo(const kShapePath& shapePath) : path(shapePath) {}

  kShapePath path;
  std::int32_t value = 0;
  std::int32_t controlId = 0;
  // Null until the window has made the button; deleting the record deletes it.
  std::unique_ptr<ICommandButton> button;
};
