#pragma once
// What the application does for a link symbol that links to an item of the casebook (an evidence
// attachment or a scene): showing the item when the user double-clicks the link. The editor's frame
// installs it at start-up (InstallLinkedItems); without it a double click on such a link does nothing.

#include <functional>
#include <string>

struct LinkedItemServices {
  // Shows the casebook item the text names: an attachment's identifier or a scene's name.
  std::function<void(const std::string& target)> showLinkedItem;
};

// Installs the services and returns the ones they replace.
LinkedItemServices SetLinkedItemServices(LinkedItemServices services);
// Shows the casebook item the text names; nothing without the services.
void ShowLinkedItem(const std::string& target);
