/*
 * Holds one set of symbol library callbacks for the view's calls; an empty callback makes the call
 * yield null or do nothing.
 */
#include "control/ui/dialogs/SymbolToolDialogs.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<SymbolToolServices> gSymbolToolServices;
}  // namespace

SymbolToolServices SetSymbolToolServices(SymbolToolServices services)
{
  return gSymbolToolServices.Exchange(std::move(services));
}

SymbolToolServices GetSymbolToolServices()
{
  return gSymbolToolServices.Get();
}

wxWindow* MakeSymbolToolDialog(const SymbolDialogRequest& request)
{
  // The local copy keeps the callback alive for the whole call, even if the callee installs other
  // services.
  const SymbolToolServices services = gSymbolToolServices.Get();
  return services.makeSymbolDialog ? services.makeSymbolDialog(request) : nullptr;
}

void SetSymbolToolContext(const std::string& diagramType, const std::string& layerLabel)
{
  const SymbolToolServices services = gSymbolToolServices.Get();
  if (services.setContext)
    services.setContext(diagramType, layerLabel);
}
