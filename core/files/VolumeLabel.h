#pragma once
// The label of the file system that holds a path, as the system's device manager publishes labels:
// a folder of links named by label (with "\xHH" escapes) that lead to the labelled devices.

#include <optional>
#include <string>

// The label of the file system holding `path`: the link in `labelFolder` that leads to the device
// that file system is mounted from (per `mountTable`, laid out as /proc/self/mountinfo) or to the
// block device it lives on. Nothing when the path does not exist or its file system has no label.
std::optional<std::string> GetVolumeLabel(const std::string& path,
                                          const std::string& labelFolder = "/dev/disk/by-label",
                                          const std::string& mountTable = "/proc/self/mountinfo");

// A label link's name with its "\xHH" escapes decoded ("My\x20Disk" gives "My Disk").
std::string DecodeLabelLinkName(const std::string& name);
