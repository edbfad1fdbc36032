#pragma once
// Cairo keeps process-wide caches (freed contexts and patterns, image compositor state) that it frees
// only in cairo_debug_reset_static_data, which no library sharing a process with others may call. A
// module that brings cairo into a host that does not use it would orphan those caches at every unload,
// so the module keeps cairo loaded until the process ends instead.

// Makes cairo stay loaded when everything that loaded it is unloaded; false when it cannot be pinned.
bool KeepCairoLoaded();
