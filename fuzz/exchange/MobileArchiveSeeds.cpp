// Mobile archives as a device leaves them: "export.xml" at the root beside the JSON files and folders,
// the upper-case name, one in a folder only, JSON only, text that is not UTF-8, and the damaged forms
// the import refuses (data flipped, a size above the limit). Then the device's JSON files the casebook
// XML is built from: the whole fixture and each of its variations, as archives and as single texts.

#include "exchange/mobile/MobileToCasebook.h"
#include "exchange/mobile/tests/MobileJsonArchive.h"
#include "exchange/mobile/tests/MobileTestArchives.h"
#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace seeds {

namespace {

using mobile_test::ArchiveEntry;

// Writes the archive through minizip, changes it as told, and puts its bytes as the seed.
void PutArchive(const std::string& harness, const std::string& name, const std::vector<ArchiveEntry>& entries,
                const std::function<void(const std::string&)>& change = {})
{
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("quenda-mobile-seed-" + std::to_string(::getpid()) + ".zip");
  std::filesystem::remove(file);
  if (!mobile_test::WriteArchive(file.string(), entries))
    throw std::runtime_error("cannot write the mobile archive seed " + name);
  if (change)
    change(file.string());
  Put(harness, name, mobile_test::ReadBytes(file.string()));
  std::filesystem::remove(file);
}

}  // namespace

void WriteMobileArchiveSeeds()
{
  const char* harness = "mobile_archive";
  const std::string xml = mobile_test::CasebookXml("Units.brfs");
  std::vector<ArchiveEntry> device = mobile_test::DeviceJsonEntries();
  device.push_back({"export.xml", xml});
  PutArchive(harness, "device", device);
  PutArchive(harness, "upper-case", {{"EXPORT.XML", xml}});
  PutArchive(harness, "in-a-folder", {{"data/", ""}, {"data/export.xml", xml}});
  PutArchive(harness, "json-only", mobile_test::DeviceJsonEntries());
  PutArchive(harness, "stored-cp1252",
             {{"export.xml",
               xml + "<n>Stra\xDF"
                     "e</n>",
               false}});
  PutArchive(harness, "damaged", {{"export.xml", xml}}, mobile_test::DamageFirstEntryData);
  PutArchive(harness, "size-above-limit", {{"export.xml", xml, false}}, [](const std::string& path) {
    mobile_test::DeclareUncompressedSize(path, static_cast<std::uint32_t>(kMaxMobileCasebookXmlSize + 1));
  });
}

void WriteMobileJsonSeeds()
{
  using mobile_test::WithEntry;
  const std::vector<ArchiveEntry> fixture = mobile_test::JsonArchiveEntries();
  const std::string form = R"({"xml_formgroup_name":"G","xml_form_name":"F","pages":[{"elements":[)";
  const char* harness = "mobile_json";
  PutArchive(harness, "fixture", fixture);
  PutArchive(harness, "no-casebook", WithEntry(fixture, "casebook.json", "", true));
  PutArchive(harness, "folder-entry", WithEntry(fixture, "forms/", ""));
  PutArchive(harness, "number-created-time", WithEntry(fixture, "casebook.json", R"({"created_time":5})"));
  PutArchive(harness, "datetime-not-a-number",
             WithEntry(fixture, "forms/a.json", form + R"({"type":"field","field_type":"datetime","value":"x"}]}]})"));
  PutArchive(harness, "markup-name",
             WithEntry(fixture, "forms/a.json", form + R"({"type":"xml_node_open","name":"<x>"}]}]})"));
  PutArchive(harness, "extra-closes",
             WithEntry(fixture, "forms/a.json",
                       form + R"({"type":"xml_node_close"},{"type":"xml_node_close"},{"type":"xml_node_close"},)"
                              R"({"type":"xml_node_close"},{"type":"xml_node_close"},{"type":"xml_node_close"}]}]})"));
  PutArchive(harness, "empty-photo", WithEntry(fixture, "images/p1.jpg", ""));
  PutArchive(harness, "json-above-limit", fixture, [](const std::string& path) {
    mobile_test::DeclareUncompressedSize(path, static_cast<std::uint32_t>(kMaxMobileJsonEntrySize + 1));
  });

  // A selector byte (which entry of the fixture the text replaces), then the JSON text.
  const char* text = "mobile_json_text";
  for (const ArchiveEntry& entry : fixture) {
    if (entry.name.find(".json") == std::string::npos)
      continue;
    const auto selector = static_cast<char>(&entry - fixture.data());
    std::string name = entry.name;
    std::replace(name.begin(), name.end(), '/', '-');
    Put(text, name, std::string(1, selector) + entry.data);
  }
  // Containers nested past the depth the conversion writes.
  std::string nested = R"({"type":"field","field_type":"input","xml_tag":"Deep","value":"v"})";
  for (int depth = 0; depth < 300; ++depth)
    nested = R"({"type":"container","elements":[)" + nested + "]}";
  Put(text, "deep-containers", std::string(1, '\x03') + form + nested + "]}]}");
}

}  // namespace seeds
