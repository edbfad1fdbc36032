#pragma once
// The builders of every control kind the property-bar definitions name, as a table for the panel's
// kind registry. Each builder makes its kind's one control in the panel, records it as the kind's
// member control and gives it its first value; the refresh rewrites the values afterwards.

#include "attributes/ui/panel/PanelKindBuilders.h"

#include <string>
#include <utility>
#include <vector>

// Every kind with its builder, "text_static" included.
std::vector<std::pair<std::string, PanelKindBuilder>> PanelControlKindTable();

// The dimension groups: the kind, its measurement key, the edit's and the spinner's identifiers.
struct DimensionGroup {
  const char* kind;
  const char* key;
  int editId;
  int spinnerId;
};
const std::vector<DimensionGroup>& DimensionGroups();
