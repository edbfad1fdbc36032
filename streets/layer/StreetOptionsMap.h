#pragma once
// The options that travel with a recalculation of intersections ("legacyIsect", "intersectionDebug"):
// what the streets ask of the map and how they change it.

#include "drawing/layerservices/StreetLayerServices.h"

#include <string>

// Whether the key is present.
bool HasStreetOption(const StreetOptions& options, const std::string& key);
// Whether the key's value is "true", compared without regard to case.
bool IsStreetOptionTrue(const StreetOptions& options, const std::string& key);
// The key's value, or the default when the key is absent.
std::string StreetOptionOr(const StreetOptions& options, const std::string& key, const std::string& fallback);
// Sets the key to "true"; nothing for an empty key.
void SetStreetOptionTrue(StreetOptions& options, const std::string& key);
// Sets the key to the value, or removes the key when the value is empty; nothing for an empty key.
void SetStreetOption(StreetOptions& options, const std::string& key, const std::string& value);
