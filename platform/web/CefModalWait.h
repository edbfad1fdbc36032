#pragma once
// Waits on the main thread for something only the main loop can bring (a page's answer), handling
// events meanwhile in a nested loop with user input to the application's windows blocked, at most for
// the bound. One wait at a time: a wait asked for while one runs fails at once.

#include <chrono>
#include <functional>

enum class CefModalWaitResult { Done, TimedOut, AlreadyWaiting };

CefModalWaitResult CefRunModalWait(const std::function<bool()>& done, std::chrono::milliseconds bound);

// True while a wait runs.
bool CefIsModalWaitRunning();
