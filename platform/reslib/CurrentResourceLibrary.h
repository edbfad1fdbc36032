#pragma once
// The library that the module's user-visible resources come from, made current once at start-up and
// cleared at unload. Readers on any thread get a shared pointer that keeps the library loaded.

#include <memory>

class ResourceLibrary;

// Null while no library is current.
std::shared_ptr<const ResourceLibrary> CurrentResourceLibrary();

// Makes `library` current (null clears it) and returns the previous one.
std::shared_ptr<const ResourceLibrary> SetCurrentResourceLibrary(std::shared_ptr<const ResourceLibrary> library);
