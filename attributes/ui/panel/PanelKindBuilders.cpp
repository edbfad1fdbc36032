/*
 * One map from kind to builder, filled from the kind table on first use, serves both registration
 * and lookup.
 */
#include "attributes/ui/panel/PanelKindBuilders.h"

#include "attributes/propbar/cDef.h"
#include "attributes/ui/panel/PanelControlKinds.h"
#include "attributes/ui/panel/PanelLayout.h"
#include "attributes/ui/panel/kSAEngine.h"

#include <map>

namespace {

std::map<std::string, PanelKindBuilder>& Builders()
{
  // Built on the first call, so even an early registration finds the table already filled and is
  // not overwritten by it.
  static std::map<std::string, PanelKindBuilder> builders = [] {
    std::map<std::string, PanelKindBuilder> table;
    for (const auto& [kind, builder] : PanelControlKindTable())
      table[kind] = builder;
    return table;
  }();
  return builders;
}

}  // namespace

PanelKindBuilder SetPanelKindBuilder(const std::string& kind, PanelKindBuilder builder)
{
  auto& builders = Builders();
  const auto found = builders.find(kind);
  // Read before the map changes, because erasing invalidates the iterator.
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
  // "text_static2" is looked up as "text_static", so a replacement label builder must be
  // registered under exactly that name.
  const auto found = builders.find(IsStaticTextKind(kind) ? std::string("text_static") : kind);
  return found == builders.end() ? nullptr : found->second;
}
