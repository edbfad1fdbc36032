#pragma once
// Writes the C source of a resource library: the resources as constant byte arrays in a table sorted
// by kind and number, and the two exported lookups over it.

#include "resources/compiler/ResourceSources.h"

#include <string>
#include <vector>

// `resources` must be ordered by kind and number without duplicates (as CollectResources returns them).
std::string WriteLibrarySource(const std::vector<CompiledResource>& resources);
