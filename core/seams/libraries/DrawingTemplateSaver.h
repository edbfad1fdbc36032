#pragma once
// Saving a diagram as a drawing template file with its template metadata. The application core's
// template saving installs it; until then nothing is saved.

#include <functional>
#include <string>

class IDrawing;

// Saves the diagram as a template with the metadata text. `showDialog` asks the user for the
// template's details first, and with `replace` 0 the file is then named automatically in the folder
// the user chose; otherwise the file at the path is written, replacing it. True when a file was
// written.
using DrawingTemplateSaver = std::function<bool(IDrawing& diagram, const std::string& path, const std::string& metadata,
                                                int replace, bool showDialog)>;

// Installs the saver and returns the one it replaces; Get reads what is installed.
DrawingTemplateSaver InstallDrawingTemplateSaver(DrawingTemplateSaver saver);
DrawingTemplateSaver GetDrawingTemplateSaver();
// The installed saver's answer; false while none is installed.
bool SaveDrawingTemplate(IDrawing& diagram, const std::string& path, const std::string& metadata, int replace,
                         bool showDialog);
