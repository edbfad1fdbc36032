#pragma once
// wxWidgets inside a shared library. When the host process is a wx application, the module uses the
// host's application object and event loop. When it is not, the module starts wx itself on first use
// and tears it down at unload. GTK cannot be started a second time in a process once unloaded, so a
// library that has started wx stays loaded (dlclose leaves it in place) and its teardown runs when the
// process ends. Every function here runs on the thread that runs the windows (the process's main
// thread; GTK allows no other).

#include <functional>
#include <string>

// Makes sure wx is running: nothing when an application object exists already, otherwise creates the
// module's own and starts wx (once; a failed start is retried by the next call). False when the toolkit
// cannot start, for instance without a display; `error` then says why.
bool EnsureWxRuntime(std::string* error = nullptr);

// True while wx runs because EnsureWxRuntime started it.
bool OwnsWxRuntime();

// Ends what EnsureWxRuntime started: the module's application object and the toolkit. Runs by itself
// when the module unloads; nothing when the host owns wx or when called off the main thread.
void ShutdownWxRuntime();

// Handles every event and posted message waiting now, then returns. For hosts that run no wx event
// loop; inside a running loop it yields to it once.
void DispatchPendingEvents();

// Runs a main loop of the toolkit until `done` holds, at most thirty seconds; whether it holds. For
// callers whose windows live on the loop (a modeless editor, a frame's idle passes and paints). The
// bound only ends a wait that failed: on a loaded machine the loop may take seconds to get there.
bool RunMainLoopUntil(const std::function<bool()>& done);
