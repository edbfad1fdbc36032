// Mobile archives as a device leaves them: "export.xml" at the root beside the JSON files and folders,
// the upper-case name, one in a folder only, JSON only, text that is not UTF-8, and the damaged forms
// the import refuses (data flipped, a size above the limit).

#include "exchange/mobile/MobileToCasebook.h"
#include "exchange/mobile/tests/MobileTestArchives.h"
#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"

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
void PutArchive(const std::string& name, const std::vector<ArchiveEntry>& entries,
                const std::function<void(const std::string&)>& change = {})
{
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("quenda-mobile-seed-" + std::to_string(::getpid()) + ".zip");
  std::filesystem::remove(file);
  if (!mobile_test::WriteArchive(file.string(), entries))
    throw std::runtime_error("cannot write the mobile archive seed " + name);
  if (change)
    change(file.string());
  Put("mobile_archive", name, mobile_test::ReadBytes(file.string()));
  std::filesystem::remove(file);
}

}  // namespace

void WriteMobileArchiveSeeds()
{
  const std::string xml = mobile_test::CasebookXml("Units.brfs");
  std::vector<ArchiveEntry> device = mobile_test::DeviceJsonEntries();
  device.push_back({"export.xml", xml});
  PutArchive("device", device);
  PutArchive("upper-case", {{"EXPORT.XML", xml}});
  PutArchive("in-a-folder", {{"data/", ""}, {"data/export.xml", xml}});
  PutArchive("json-only", mobile_test::DeviceJsonEntries());
  PutArchive("stored-cp1252", {{"export.xml",
                                xml + "<n>Stra\xDF"
                                      "e</n>",
                                false}});
  PutArchive("damaged", {{"export.xml", xml}}, mobile_test::DamageFirstEntryData);
  PutArchive("size-above-limit", {{"export.xml", xml, false}}, [](const std::string& path) {
    mobile_test::DeclareUncompressedSize(path, static_cast<std::uint32_t>(kMaxMobileCasebookXmlSize + 1));
  });
}

}  // namespace seeds
