#include "templates/ui/TemplateSelectSubDialogs.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<TemplateSelectSubDialogs> gTemplateSelectSubDialogs;
}  // namespace

TemplateSelectSubDialogs SetTemplateSelectSubDialogs(TemplateSelectSubDialogs services)
{
  return gTemplateSelectSubDialogs.Exchange(std::move(services));
}

TemplateSelectSubDialogs GetTemplateSelectSubDialogs()
{
  return gTemplateSelectSubDialogs.Get();
}

bool CanRotateTemplates()
{
  return static_cast<bool>(gTemplateSelectSubDialogs.Get().rotate);
}

bool CanEditTemplates()
{
  return static_cast<bool>(gTemplateSelectSubDialogs.Get().edit);
}

bool RunTemplateRotateDialog(wxWindow* parent, const CTemplateInfo& info, std::int16_t& degrees)
{
  const TemplateSelectSubDialogs dialogs = gTemplateSelectSubDialogs.Get();
  return dialogs.rotate && dialogs.rotate(parent, info, degrees);
}

bool RunTemplateEditDialog(wxWindow* parent, const CTemplateInfo& info, TemplateEditOutcome& outcome)
{
  const TemplateSelectSubDialogs dialogs = gTemplateSelectSubDialogs.Get();
  return dialogs.edit && dialogs.edit(parent, info, outcome);
}
