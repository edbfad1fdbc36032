// The content a zeruriz brings along, as a casebook may carry it: the bytes, cut at NUL bytes, are its
// custom settings (document property 9), applied to the profile and queried; its edit tables text
// file in the forms folder, read through the rich-text reader into the zeruriz tables; an edit table's
// XML; and rich text read line by line.

#include "casebook/document/CCasebookDoc.h"
#include "core/tables/EditTableCache.h"
#include "core/tables/ZerurizCache.h"
#include "core/tables/ZerurizCustomSettings.h"
#include "core/tables/kEditTable.h"
#include "drawing/workbook/kWrkBk.h"
#include "fuzz/FuzzScratchFile.h"
#include "profile/ProfileFile.h"
#include "richtext/RichTextConverter.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::uint16_t kPropCustomSettings = 9;
constexpr const char* kMasterFile = "Units.brfs";

// The forms folder holds the tables text file; the profile the settings go to lies beside it.
struct Setup {
  FuzzScratchFile tables{"Units.txt"};
  std::filesystem::path profile = tables.Path().parent_path() / "app.ini";
  ZerurizCache zerurizs{[this] {
    ZerurizServices services;
    services.formsFolder = [this] { return tables.Path().parent_path().string(); };
    services.languageCode = [] { return std::string("EN"); };
    return services;
  }()};

  Setup() { profile::SetApplicationProfile(profile); }
};

// The parts of the input between NUL bytes, at most `count`; missing parts are empty.
std::vector<std::string_view> Parts(std::string_view input, std::size_t count)
{
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < count) {
    const std::size_t end = input.find('\0');
    if (end == std::string_view::npos)
      break;
    parts.push_back(input.substr(0, end));
    input.remove_prefix(end + 1);
  }
  parts.push_back(input);
  parts.resize(count);
  return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static Setup setup;
  const std::vector<std::string_view> parts = Parts(std::string_view(reinterpret_cast<const char*>(data), size), 4);

  CCasebookDoc zeruriz(std::make_unique<kWrkBk>());
  zeruriz.SetDocProperty(CCasebookDoc::kPropDocType, "1");
  zeruriz.SetDocProperty(CCasebookDoc::kPropFsMasterFile, kMasterFile);
  zeruriz.SetDocProperty(CCasebookDoc::kPropFsVersion, "2");
  zeruriz.SetDocProperty(kPropCustomSettings, std::string(parts[0]));
  ApplyZerurizCustomSettings(setup.zerurizs, zeruriz, false);
  setup.zerurizs.Qry_ZerurizSetting(zeruriz, "Visual");
  // Each input starts from an empty profile.
  std::ofstream(setup.profile, std::ios::trunc).close();

  setup.tables.Write(reinterpret_cast<const std::uint8_t*>(parts[1].data()), parts[1].size());
  EditTableCache tables(setup.zerurizs);
  tables.LoadZerurizTables(zeruriz);

  kEditTable table("fuzz");
  table.LoadFromXml(std::string(parts[2]));
  table.ExtractSubTable("A");

  richtext::RichTextConverter converter;
  converter.Load(parts[3]);
  for (int line = 0; line < converter.LineCount(); ++line)
    converter.Line(line);
  return 0;
}
