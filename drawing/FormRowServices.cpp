/*
 * Keeps the forms subsystem's callbacks in one process-wide slot and forwards the free functions
 * to them. Each call fetches the set anew, so a replacement takes effect from the next call on.
 */
#include "drawing/FormRowServices.h"

#include "core/seams/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<FormRowServices> gFormRowServices;
}  // namespace

FormRowServices SetFormRowServices(FormRowServices services)
{
  return gFormRowServices.Exchange(std::move(services));
}

void CollectBriefingItems(const std::vector<kShape*>& rows, const std::vector<kShape*>& items,
                          kBroadcastResources& resources)
{
  const FormRowServices services = gFormRowServices.Get();
  // Calling an empty std::function throws, so each callback is tested separately and a partly
  // filled set works.
  if (services.collectBriefingItems)
    services.collectBriefingItems(rows, items, resources);
}

std::optional<std::string> RichTextItemText(kShape& item)
{
  const FormRowServices services = gFormRowServices.Get();
  return services.richTextItemText ? services.richTextItemText(item) : std::nullopt;
}

std::optional<std::string> FormItemValueText(kShape& item)
{
  const FormRowServices services = gFormRowServices.Get();
  return services.formItemValueText ? services.formItemValueText(item) : std::nullopt;
}
