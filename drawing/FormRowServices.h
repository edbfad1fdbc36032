#pragma once
// What layers and drawings ask of the forms subsystem, which installs it at start-up. Headless (or
// before the forms are built) nothing is installed and the calls do nothing.

#include <functional>
#include <optional>
#include <string>
#include <vector>

class kShape;
struct kBroadcastResources;

struct FormRowServices {
  // "BRIEFING_ITEMS_GET": a temporary, unnamed form row laid over the layer's rows and items collects
  // their briefing items into the record.
  std::function<void(const std::vector<kShape*>& rows, const std::vector<kShape*>& items,
                     kBroadcastResources& resources)>
      collectBriefingItems;
  // The text of a rich-text item (fiRichText); nullopt when it has none.
  std::function<std::optional<std::string>(kShape& item)> richTextItemText;
  // The current value text of a form item; nullopt when it has none.
  std::function<std::optional<std::string>(kShape& item)> formItemValueText;
};

// Installs the services and returns the ones they replace.
FormRowServices SetFormRowServices(FormRowServices services);
void CollectBriefingItems(const std::vector<kShape*>& rows, const std::vector<kShape*>& items,
                          kBroadcastResources& resources);
// The installed answers; nullopt while none is installed.
std::optional<std::string> RichTextItemText(kShape& item);
std::optional<std::string> FormItemValueText(kShape& item);
