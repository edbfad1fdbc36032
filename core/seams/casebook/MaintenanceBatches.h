#pragma once
// The batch jobs of the maintenance console that need documents, drawings or the template converter.
// The casebook library registers them at start-up; the console checks that a job is there before it
// runs it, and an empty job does nothing.

#include <functional>
#include <string>
#include <vector>

class CEditorInstance;

struct MaintenanceBatches {
  // Converts the legacy template files of the editor instance's template folders (a fresh instance
  // over the settings when null) with a new template converter.
  std::function<void(CEditorInstance* editorInstance)> updateTemplates;
  // Packs every file the wildcard path matches into a new compound file at the archive path, one
  // stream per file named by its file name with extension.
  std::function<void(const std::string& wildcardPath, const std::string& archivePath)> packSymbolFiles;
  // Loads each file as a workbook and deletes it again; files that do not load are passed over.
  std::function<void(const std::vector<std::string>& files)> loadWorkbooks;
  // Loads from the symbol archive the document of each file's symbol and deletes it again; answers the
  // file names (with extension) whose symbol the archive lacks, in the files' order. Every name is
  // lacking when the archive does not open.
  std::function<std::vector<std::string>(const std::string& archivePath, const std::vector<std::string>& files)>
      loadFromSymbolArchive;
  // Gives the gradient of the symbol file's "Symbol" layer the shading of symbol colours and lets the
  // layer's fill colour follow the symbol; true when the file changed and was saved in place. A file
  // that does not load is left alone (false).
  std::function<bool(const std::string& file)> fixSymbolColours;
};

// Installs the batches (at start-up, by the casebook library) and returns the ones they replace; Get
// reads what is installed.
MaintenanceBatches InstallMaintenanceBatchServices(MaintenanceBatches batches);
MaintenanceBatches GetMaintenanceBatches();
