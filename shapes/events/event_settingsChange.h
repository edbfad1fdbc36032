#pragma once
// A change of the drawing settings made in the drawing properties sheet, with a snapshot of the
// settings as they were before it (not owned); the drawing makes it an undoable settings command.

#include "geometry/figures/input/kEvent.h"

#include <map>
#include <string>

class event_settingsChange : public kEvent {
public:
  using Settings = std::map<std::string, std::string>;

  event_settingsChange(kDrawWndContext* context, const Settings* before) : kEvent(0, context), before(before) {}

  const Settings* before;
};
