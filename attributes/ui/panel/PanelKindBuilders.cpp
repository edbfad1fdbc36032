#include "attributes/ui/panel/PanelKindBuilders.h"

#include "attributes/propbar/cDef.h"
#include "attributes/ui/panel/PanelLayout.h"
#include "attributes/ui/panel/kSAEngine.h"

#include <map>

namespace {

// The static label: left-aligned when its flag is 1, else right-aligned; no identifier.
void BuildStaticLabel(kSAEngine& panel, cDef& item)
{
  panel.BuildStaticText(item, -1, item.flag != 1);
}

std::map<std::string, PanelKindBuilder>& Builders()
{
  static std::map<std::string, PanelKindBuilder> builders{{"text_static", &BuildStaticLabel}};
  return builders;
}

}  // namespace

PanelKindBuilder SetPanelKindBuilder(const std::string& kind, PanelKindBuilder builder)
{
  auto& builders = Builders();
  const auto found = builders.find(kind);
  const PanelKindBuilder previous = found == builders.end() ? nullptr : found->second;
  if (builder)
    builders[kind] = builder;
  else if (found != builders.end())
    builders.erase(found);
  return previous;
}

PanelKindBuilder FindPanelKindBuilder(const std::string& kind)
{
  const auto& builders = Builders();
  const auto found = builders.find(IsStaticTextKind(kind) ? std::string("text_static") : kind);
  return found == builders.end() ? nullptr : found->second;
}
