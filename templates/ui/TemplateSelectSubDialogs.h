#pragma once
// The two dialogs the template selection dialog opens for one template, which their own window layer
// installs: the rotation dialog and the template edit dialog. While one is not installed, its menu
// item stays disabled.

#include "templates/selection/ITemplateSelectView.h"

#include <cstdint>
#include <functional>

class CTemplateInfo;
class wxWindow;

struct TemplateSelectSubDialogs {
  // Modal over the parent: true with the angle in whole degrees when the user confirms.
  std::function<bool(wxWindow* parent, const CTemplateInfo& info, std::int16_t& degrees)> rotate;
  // Modal over the parent: true with the outcome on OK.
  std::function<bool(wxWindow* parent, const CTemplateInfo& info, TemplateEditOutcome& outcome)> edit;
};

// Installs the services and returns the ones they replace.
TemplateSelectSubDialogs SetTemplateSelectSubDialogs(TemplateSelectSubDialogs services);
// The installed services; empty while none are.
TemplateSelectSubDialogs GetTemplateSelectSubDialogs();
// Whether the rotation dialog, the edit dialog is installed.
bool CanRotateTemplates();
bool CanEditTemplates();
// Run the installed dialogs; false while one is not installed.
bool RunTemplateRotateDialog(wxWindow* parent, const CTemplateInfo& info, std::int16_t& degrees);
bool RunTemplateEditDialog(wxWindow* parent, const CTemplateInfo& info, TemplateEditOutcome& outcome);
