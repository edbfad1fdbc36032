#pragma once
// The windows that hear of cameras arriving and leaving. The module's device manager reports each
// change once, on the main thread; every registered window that still lives then receives
// Messages::kDeviceChange, posted, with kDeviceArrival or kDeviceRemoveComplete. A window's
// registration ends with the window.

class wxWindow;

// Registers the window; main thread only.
void RegisterForDeviceNotices(wxWindow& window);

// The connected devices that can take still pictures, as the module's device manager counts them;
// 0 without a manager.
int CountStillCaptureDevices();
