#pragma once
// The name a selector's "name" looks up, seen from the form item on whose behalf a script runs.

#include <string>

class kShape;

// For an item of a row (non-empty row key): a name without ":" is its sibling (":" + name resolved
// against the item's row), a name starting with ":" or "-" is resolved against its row, any other
// name is unchanged. For an item of a dynamic row: the name's first "[...]" holds the item's row
// index (1108). Otherwise, and for a shape that is no form item, the name as given.
std::string SelectorLookupName(const kShape& current, const std::string& name);
