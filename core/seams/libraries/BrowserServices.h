#pragma once
// What the maintenance commands use of the browser subsystem's SVG exporters. The browser subsystem
// registers them at start-up; an empty exporter means the command cannot run yet.

#include <functional>
#include <string>

struct BrowserServices {
  // Writes a thumbnail and an .svg file per symbol of a composite symbol archive.
  std::function<void(const std::string& archivePath, const std::string& thumbnailFolder, const std::string& svgFolder)>
      exportSymbolsToSvg;
  // Writes an .svg file for every file of a template folder.
  std::function<void(const std::string& templateFolder, const std::string& svgFolder)> exportTemplatesToSvg;
};

// Installs the exporters and returns the ones they replace; Get reads what is installed.
BrowserServices InstallBrowserServices(BrowserServices services);
BrowserServices GetBrowserServices();
