#pragma once
// One step of a download, as the map view hears of it.

#include <cstdint>
#include <string>

struct DownloadInfo {
  std::int32_t valid = 0;       // 0 or 1: the download item is valid
  std::int32_t inProgress = 0;  // 0 or 1: the download is running
  std::int32_t complete = 0;    // 0 or 1: the download has finished
  std::int32_t canceled = 0;    // 0 or 1: the download was cancelled
  std::int32_t percentComplete = 0;
  std::int64_t currentSpeed = 0;  // bytes per second
  std::int64_t receivedBytes = 0;
  std::int64_t totalBytes = 0;
  std::string fileName;  // the suggested file name, cleaned to a plain file name
};
