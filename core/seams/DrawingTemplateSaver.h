#pragma once
// Saving a diagram as a drawing template file with its template metadata. The application core's
// template saving installs it; until then nothing is saved.

#include "core/seams/ServiceSlot.h"

#include <functional>
#include <string>

class IDrawing;

// Saves the diagram as a template at the path with the metadata text; `replace` 0 keeps an existing
// file, `showDialog` asks the user for the template's details first. True when the file was written.
using DrawingTemplateSaver = std::function<bool(IDrawing& diagram, const std::string& path, const std::string& metadata,
                                                int replace, bool showDialog)>;
inline ServiceSlot<DrawingTemplateSaver> g_drawingTemplateSaver;
