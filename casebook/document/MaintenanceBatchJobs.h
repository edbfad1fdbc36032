#pragma once
// The maintenance console's batch jobs over the symbol and template libraries, handed to the core's
// console at start-up (core/seams/casebook/MaintenanceBatches.h).

#include <string>
#include <vector>

class CEditorInstance;

namespace maintenance {

// Registers the jobs below as the console's batch jobs.
void InstallMaintenanceBatches();

// Converts the legacy template files of the instance's template folders (a fresh instance over the
// settings when null) with a new TemplateUpConverter.
void UpdateTemplates(CEditorInstance* editorInstance);
// The file names (with extension) whose symbol document does not come out of the archive. A symbol is
// looked up under its file name's stem first, as the symbol library stores it, and then under the full
// file name, as PackFilesToCompoundFile names it; every name is missing when the archive does not open.
std::vector<std::string> LoadFromSymbolArchive(const std::string& archivePath, const std::vector<std::string>& files);
// Loads the symbol file; in the first drawing's "Symbol" layer shades its gradient (brightness -15 and
// 10) and, when the layer has a fill colour and its property 22 is not "side" (letter case aside), lets
// the layer's members inherit that colour. Saves the file in place as a flat file when the gradient
// changed; the inheritance alone does not count as a change. False when nothing was saved.
bool FixSymbolColours(const std::string& path);

}  // namespace maintenance
