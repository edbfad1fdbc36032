#pragma once
// The template properties dialog of the template library's user interface: it shows a drawing's
// template details and lets the user choose the folder, label, metadata and layers to keep. The
// window layer installs it; until then every request is cancelled.

#include "core/seams/libraries/ITemplateInfo.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class IDrawing;

struct TemplatePropertiesRequest {
  const IDrawing* drawing = nullptr;
  // The template metadata XML to start from.
  std::string metadata;
  // Set when a new template is being saved (then the dialog offers a folder).
  bool newTemplate = false;
  // The template library's entry of an open template's file; null when the library has none.
  std::shared_ptr<ITemplateInfo> entry;
};

// What the user confirmed with OK.
struct TemplatePropertiesChoice {
  std::string folder;
  std::string label;
  std::string metadata;
  // The names of the layers whose shapes stay; empty: every layer keeps its shapes.
  std::vector<std::string> keptLayers;
};

// Runs the dialog modally; nothing when the user cancelled.
using TemplatePropertiesDialog =
    std::function<std::optional<TemplatePropertiesChoice>(const TemplatePropertiesRequest& request)>;
// Installs the services and returns the ones they replace.
TemplatePropertiesDialog SetTemplatePropertiesDialog(TemplatePropertiesDialog services);
// The installed services; empty while none are.
TemplatePropertiesDialog GetTemplatePropertiesDialog();
// Runs the installed dialog modally; nothing when the user cancelled or while none is installed.
std::optional<TemplatePropertiesChoice> ShowTemplatePropertiesDialog(const TemplatePropertiesRequest& request);
