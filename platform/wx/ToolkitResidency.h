#pragma once
// GDK keeps a string it duplicates when it is loaded (in a library constructor) and frees it never: a
// module that brings GTK into a host that does not use it would orphan that string at every unload,
// so the module keeps GTK, and GDK with it, loaded until the process ends instead, as it does cairo.

// Makes GTK stay loaded when everything that loaded it is unloaded; false when it is not loaded or
// cannot be pinned.
bool KeepToolkitLoaded();

// Makes the library that holds `address` stay loaded until the process ends (a module whose windows
// live in a host's toolkit, which deletes closed windows later); false when it cannot be pinned.
bool KeepLibraryLoaded(const void* address);
