/*
 * Turns the XML of a capabilities document into formats, layer labels and a map of named layers. A
 * file's bytes go to the parser, the root's name picks one of two schemas, and a walk over the
 * nested layers fills the caller's structure, with the schema saying which element holds a
 * coordinate system. Texts are copied into strings because the parsed tree is gone once the
 * reading returns. Labels can then be looked up for their coordinate systems without the document.
 */
#include "attributes/wms/WmsCapabilities.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <utility>

namespace {

// The two versions differ in their root's name and in the element holding a coordinate system.
struct CapabilitiesSchema {
  const char* root;
  const char* coordinateSystem;
};
constexpr CapabilitiesSchema kSchemas[] = {{"WMS_Capabilities", "CRS"}, {"WMT_MS_Capabilities", "SRS"}};

// The only systems the map page draws in; compared exactly, letter case and blanks included.
constexpr const char* kOfferedSystems[] = {"EPSG:4326", "CRS:84"};

// The element's name without its namespace prefix.
std::string_view LocalName(const pugi::xml_node& node)
{
  // The view points into the parsed document and must not outlive it. "wms:Layer" gives "Layer",
  // and a name without a colon is returned whole.
  const std::string_view name = node.name();
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node FirstChild(const pugi::xml_node& parent, std::string_view name)
{
  for (const pugi::xml_node child : parent.children())
    if (child.type() == pugi::node_element && LocalName(child) == name)
      return child;
  // A null node, which pugixml lets callers search or read as if it were empty. Lookups can
  // therefore be chained without checking each step.
  return {};
}

template <class Visit>
void ForEachChild(const pugi::xml_node& parent, std::string_view name, Visit visit)
{
  for (const pugi::xml_node child : parent.children())
    if (child.type() == pugi::node_element && LocalName(child) == name)
      visit(child);
}

bool IsOffered(const char* system)
{
  for (const char* offered : kOfferedSystems)
    if (std::strcmp(system, offered) == 0)
      return true;
  return false;
}

void AddLayer(const pugi::xml_node& layer, const char* systemElement, WmsCapabilities& capabilities)
{
  // A layer without a name adds nothing itself, but WalkLayers still visits the layers inside it.
  const std::string name = FirstChild(layer, "Name").text().get();
  if (name.empty())
    return;
  std::string label = FirstChild(layer, "Title").text().get();
  if (label.empty())
    label = name;
  // A repeated name finds the existing entry: its label is overwritten while its coordinate
  // systems are added to those already there. The label list still gains an item each time, so an
  // earlier label may end up belonging to no entry.
  WmsLayer& entry = capabilities.layers[name];
  entry.label = label;
  capabilities.layerLabels.push_back(std::move(label));
  ForEachChild(layer, systemElement, [&entry](const pugi::xml_node& system) {
    if (IsOffered(system.text().get()))
      entry.coordinateSystems.emplace_back(system.text().get());
  });
}

// Depth first in document order, with a stack of our own: the document comes from a server, and its
// layers may nest as deep as the parser lets them.
void WalkLayers(const pugi::xml_node& top, const char* systemElement, WmsCapabilities& capabilities)
{
  // With a top layer holding A and B, and A holding A1, the stack goes from B, A to B, A1, so the
  // visits run top, A, A1, B.
  std::vector<pugi::xml_node> pending{top};
  while (!pending.empty()) {
    const pugi::xml_node layer = pending.back();
    pending.pop_back();
    AddLayer(layer, systemElement, capabilities);
    // Pushed last to first, so that the first inner layer is walked next.
    std::vector<pugi::xml_node> inner;
    ForEachChild(layer, "Layer", [&inner](const pugi::xml_node& child) { inner.push_back(child); });
    pending.insert(pending.end(), inner.rbegin(), inner.rend());
  }
}

bool ReadCapability(const pugi::xml_node& root, const CapabilitiesSchema& schema, WmsCapabilities& capabilities,
                    std::string& error)
{
  const pugi::xml_node capability = FirstChild(root, "Capability");
  if (!capability) {
    // The empty text is what tells this failure from a parser error, which carries a message.
    error.clear();
    return false;
  }
  // If either element is missing, the result is a null node and the format list just stays empty;
  // the reading still succeeds.
  const pugi::xml_node getMap = FirstChild(FirstChild(capability, "Request"), "GetMap");
  ForEachChild(getMap, "Format", [&capabilities](const pugi::xml_node& format) {
    capabilities.formats.emplace_back(format.text().get());
  });
  if (const pugi::xml_node top = FirstChild(capability, "Layer"))
    WalkLayers(top, schema.coordinateSystem, capabilities);
  return true;
}

}  // namespace

bool ParseWmsCapabilities(std::string_view document, WmsCapabilities& capabilities, std::string& error)
{
  // Emptied before parsing, so a failure leaves nothing of an earlier document behind.
  capabilities = {};
  error.clear();
  pugi::xml_document xml;
  const pugi::xml_parse_result parsed = xml.load_buffer(document.data(), document.size());
  if (!parsed) {
    error = parsed.description();
    return false;
  }
  const pugi::xml_node root = xml.document_element();
  for (const CapabilitiesSchema& schema : kSchemas)
    if (LocalName(root) == schema.root)
      return ReadCapability(root, schema, capabilities, error);
  return true;
}

bool ReadWmsCapabilitiesFile(const std::filesystem::path& file, WmsCapabilities& capabilities, std::string& error)
{
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    // The parser is not reached on this path, so the emptying it would do is done here.
    capabilities = {};
    error = "The file " + file.string() + " could not be opened.";
    return false;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return ParseWmsCapabilities(bytes, capabilities, error);
}

std::vector<std::string> CoordinateSystemsOfLabel(const WmsCapabilities& capabilities, std::string_view label)
{
  // Repeats are kept: a system listed by two layers with this label, or twice in one entry,
  // appears twice. An unknown label gives an empty list.
  std::vector<std::string> systems;
  for (const auto& [name, layer] : capabilities.layers)
    if (layer.label == label)
      systems.insert(systems.end(), layer.coordinateSystems.begin(), layer.coordinateSystems.end());
  return systems;
}
