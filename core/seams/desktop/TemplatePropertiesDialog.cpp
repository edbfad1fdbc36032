/*
 * Keeps the installed template properties dialog in one slot and runs it on request; an empty slot
 * gives the same answer as a cancel.
 */
#include "core/seams/desktop/TemplatePropertiesDialog.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<TemplatePropertiesDialog> gTemplatePropertiesDialog;
}  // namespace

TemplatePropertiesDialog SetTemplatePropertiesDialog(TemplatePropertiesDialog services)
{
  return gTemplatePropertiesDialog.Exchange(std::move(services));
}

TemplatePropertiesDialog GetTemplatePropertiesDialog()
{
  return gTemplatePropertiesDialog.Get();
}

std::optional<TemplatePropertiesChoice> ShowTemplatePropertiesDialog(const TemplatePropertiesRequest& request)
{
  const TemplatePropertiesDialog dialog = gTemplatePropertiesDialog.Get();
  // Calling an empty std::function would throw, so it is tested first.
  return dialog ? dialog(request) : std::nullopt;
}
