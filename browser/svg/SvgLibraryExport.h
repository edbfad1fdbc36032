#pragma once
// The maintenance exports that build the web diagram editor's libraries: the symbols of a composite
// symbol file and the drawings of a template folder, each as an SVG document. Output goes only into
// the folders given; a name that cannot be a file name there is skipped. Nothing is reported: what
// cannot be read or written is left out and the export goes on with the next.

#include <string>

// Per symbol stream of the compound file (at most 4999, in the file's order): a PNG thumbnail in
// the thumbnail folder and the symbol's drawing as "<name>.svg" in the SVG folder; a symbol that makes
// no shape gets a copy of the SVG folder's "_placeholder.svg" unless its file exists.
void ExportSymbolLibrarySvg(const std::string& archivePath, const std::string& thumbnailFolder,
                            const std::string& svgFolder);
// Per drawing or scene file of the folder that loads: its first drawing as "<title>.svg".
void ExportTemplateFolderSvg(const std::string& sourceFolder, const std::string& svgFolder);
