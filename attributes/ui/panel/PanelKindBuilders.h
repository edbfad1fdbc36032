#pragma once
// The builders of the attribute panel's control kinds, by kind. The panel hands every item of its
// definitions to the builder of its kind; each builder runs the panel's shared steps
// (kSAEngine::BuildItem) with the control it makes. A kind without a builder creates nothing, but
// still counts in the row measurements.

#include <string>

class kSAEngine;
struct cDef;

using PanelKindBuilder = void (*)(kSAEngine& panel, cDef& item);

// Registers the builder of a kind, replacing an earlier one; null removes it. Returns the one replaced.
PanelKindBuilder SetPanelKindBuilder(const std::string& kind, PanelKindBuilder builder);
// The builder of the kind; the static label's for any kind beginning with "text_static"; null for none.
PanelKindBuilder FindPanelKindBuilder(const std::string& kind);
