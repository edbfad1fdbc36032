#pragma once
// What the application does for a link symbol that links to an item of the casebook (an evidence
// attachment or a scene): showing the item when the user double-clicks the link. The editor's
// application installs it at start-up; until then a double click on such a link does nothing.

#include "core/seams/module/ServiceSlot.h"

#include <functional>
#include <string>

struct LinkedItemServices {
  // Shows the casebook item the text names: an attachment's identifier or a scene's name.
  std::function<void(const std::string& target)> showLinkedItem;
};

inline ServiceSlot<LinkedItemServices> g_linkedItems;
