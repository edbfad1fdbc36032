#pragma once
// The DXF importer of the exchange subsystem, which installs it at start-up. Without one no DXF file
// imports.

#include <functional>
#include <memory>
#include <string>

class kDgmScale;
class kShape;

// One symbol holding the file's entities at the scale; null with an error text when the file does
// not import. The caller owns the symbol.
using DxfImporter =
    std::function<std::unique_ptr<kShape>(const std::string& path, const kDgmScale& scale, std::string& error)>;

// Installs the importer and returns the one it replaces.
DxfImporter SetDxfImporter(DxfImporter importer);
// The installed importer's symbol; null with an empty error text while none is installed.
std::unique_ptr<kShape> ImportDxf(const std::string& path, const kDgmScale& scale, std::string& error);
