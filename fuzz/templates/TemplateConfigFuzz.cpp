// The template library's configuration file from outside: the bytes are "TemplateConfig.xml".
// Whatever it holds is read (or kept aside and replaced); what the configuration then writes reads
// back whole with the same options, but for those the file never keeps.

#include "fuzz/FuzzScratchFile.h"
#include "templates/files/CTemplateConfig.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

[[noreturn]] void Fail(const char* what)
{
  std::fputs(what, stderr);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile file("TemplateConfig.xml");
  file.Write(data, size);
  const std::string folder = file.Path().parent_path().string();
  CTemplateConfig config(folder);
  config.SetMatchWord(!config.GetMatchWord());
  config.Save();
  if (!std::filesystem::exists(file.Path()))
    Fail("the configuration could not be written\n");

  // A file that does not read is kept aside as the backup when it is read.
  const std::filesystem::path backup = file.Path().string() + ".bak";
  std::filesystem::remove(backup);
  CTemplateConfig back(folder);
  if (std::filesystem::exists(backup))
    Fail("a configuration written does not read back\n");
  for (int view = 0; view < CTemplateConfig::kAggregateViewCount; ++view) {
    const auto type = CTemplateConfig::TemplateAggregateViewType(view);
    if (back.IsAggregateViewEnabled(type) != config.IsAggregateViewEnabled(type))
      Fail("an aggregate view reads back otherwise\n");
  }
  if (back.GetMatchCase() != config.GetMatchCase() || back.GetIncludeDomain() != config.GetIncludeDomain() ||
      back.GetMatchWord() != config.GetMatchWord() || back.GetTreeViewType() != config.GetTreeViewType() ||
      back.GetMaxRecentTemplates() != config.GetMaxRecentTemplates() ||
      back.GetMaxFrequentTemplates() != config.GetMaxFrequentTemplates() ||
      back.GetDeveloperMode() != config.GetDeveloperMode() || back.GetDictLogsVerbose())
    Fail("an option reads back otherwise\n");
  // The two developer options are kept only in developer mode; otherwise they read back as defaults.
  const bool convert = config.GetDeveloperMode() ? config.GetDictInConvertMode() : false;
  const bool filters = config.GetDeveloperMode() ? config.GetDictFiltersBeforePrimary() : true;
  if (back.GetDictInConvertMode() != convert || back.GetDictFiltersBeforePrimary() != filters)
    Fail("a dictionary option reads back otherwise\n");
  return 0;
}
