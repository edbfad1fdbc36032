// The symbol library's configuration file from outside: the bytes are "SymbolConfig.xml". Whatever it
// holds is read (or kept aside and replaced); what the configuration then writes reads back whole
// with the same options.

#include "fuzz/FuzzScratchFile.h"
#include "symbols/files/CSymbolConfig.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char* what)
{
  std::fputs(what, stderr);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile file("SymbolConfig.xml");
  file.Write(data, size);
  const std::string folder = file.Path().parent_path().string();
  CSymbolConfig config(folder);
  config.SetMatchWord(!config.GetMatchWord());
  if (!config.Save())
    Fail("the configuration could not be written\n");

  CSymbolConfig back(folder);
  if (back.Load() != 0)
    Fail("a configuration written does not read back\n");
  for (int view = 0; view < CSymbolConfig::kAggregateViewCount; ++view) {
    const auto type = CSymbolConfig::SymbolAggregateViewType(view);
    if (back.GetAggregateViewType(type) != config.GetAggregateViewType(type))
      Fail("an aggregate view reads back otherwise\n");
  }
  if (back.GetMatchWord() != config.GetMatchWord() || back.GetMaxRecentSymbols() != config.GetMaxRecentSymbols() ||
      back.GetTreeViewType() != config.GetTreeViewType() || back.GetDictLogsVerbose() != config.GetDictLogsVerbose())
    Fail("an option reads back otherwise\n");
  return 0;
}
