#pragma once
// What the map layer page takes from a WMS server's capabilities document: the image formats its
// GetMap request offers, its named layers with their labels, and for each layer the two coordinate
// systems the map page can draw in. Both published versions of the document are read: 1.3.0 (root
// "WMS_Capabilities", systems in "CRS") and 1.1.1 (root "WMT_MS_Capabilities", systems in "SRS").
// Elements are matched by their local names, so a namespace prefix changes nothing.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct WmsLayer {
  std::string label;                           // what the layer list shows
  std::vector<std::string> coordinateSystems;  // only "EPSG:4326" and "CRS:84", in document order
};

struct WmsCapabilities {
  std::vector<std::string> formats;        // Capability/Request/GetMap/Format, in document order
  std::vector<std::string> layerLabels;    // one per named layer met, in document order
  std::map<std::string, WmsLayer> layers;  // by layer name; a name met twice shares one entry
};

// Reads a document into `capabilities`, which is emptied first. False when the text is no XML (the
// parser's message in `error`) or when its root is one of the two but has no Capability element (an
// empty `error`). A document whose root is neither is read as having nothing.
bool ParseWmsCapabilities(std::string_view document, WmsCapabilities& capabilities, std::string& error);
// The same for a file's bytes; a file that cannot be read fails with a message saying so.
bool ReadWmsCapabilitiesFile(const std::filesystem::path& file, WmsCapabilities& capabilities, std::string& error);

// The coordinate systems offered for a label: those of every layer whose label it is, in name order.
std::vector<std::string> CoordinateSystemsOfLabel(const WmsCapabilities& capabilities, std::string_view label);
