#pragma once
// The generators' message boxes: text, icon and buttons (the message-box type) and title, through the
// process's message-box sink, which shows a window when there is a display. A run without a display
// has no one to answer a box, so its messages become records of the run's log instead, or lines of the
// standard error while the log has no file yet.

#include "afx/MessageBox.h"
#include "generators/base/ErrorClass.h"

#include <string>

namespace generators {

class RunMessages {
public:
  enum class Outlet { kMessageBox, kLogOnly };

  RunMessages(ErrorClass& log, Outlet outlet) : m_log(log), m_outlet(outlet) {}

  // The box's answer; the type's default answer when the message went to the log.
  int Show(const std::string& text, UINT type, const std::string& title) const;

private:
  ErrorClass& m_log;
  Outlet m_outlet;
};

}  // namespace generators
