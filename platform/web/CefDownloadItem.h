#pragma once
// One step of a download as the engine reports it.

#include <cstdint>
#include <string>

struct CefDownloadItem {
  bool valid = false;
  bool inProgress = false;
  bool complete = false;
  bool canceled = false;
  int percentComplete = 0;
  std::int64_t currentSpeed = 0;  // bytes per second
  std::int64_t receivedBytes = 0;
  std::int64_t totalBytes = 0;    // 0 when the server did not say
  std::string suggestedFileName;  // as the server suggested it: untrusted
};
