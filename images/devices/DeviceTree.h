#pragma once
// The tree that lists the capture devices for the user to pick one: the manager adds a text item per
// device under a parent item.

#include <cstdint>
#include <map>
#include <string>

using DeviceTreeItem = std::uintptr_t;
// Each item of the tree that stands for a device, with the device's identifier.
using DeviceMap = std::map<DeviceTreeItem, std::string>;

class IDeviceTree {
public:
  virtual ~IDeviceTree() = default;
  virtual bool HasWindow() const = 0;
  // Appends a text-only item as the last child of `parent`.
  virtual DeviceTreeItem InsertItem(const std::string& text, DeviceTreeItem parent) = 0;
};
