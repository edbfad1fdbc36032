// The usage metrics from outside: the bytes are the metrics file. Whatever it holds is read (or kept
// aside and replaced); the metrics then written read back with the same values.

#include "fuzz/FuzzScratchFile.h"
#include "symbols/files/CDomainPathMetricDictionary.h"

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
  static FuzzScratchFile file("SymbolMetrics.xml");
  file.Write(data, size);
  CDomainPathMetricDictionary metrics;
  metrics.Initialize(file.Path().string());
  metrics.AddToValue("App\\Car\\UseCount", 1);
  metrics.GetMetricsNamed("UseCount");
  if (!metrics.Save())
    Fail("the metrics could not be written\n");

  CDomainPathMetricDictionary back;
  if (back.Initialize(file.Path().string()) != 0)
    Fail("metrics written do not read back\n");
  if (back.GetValue("App\\Car\\UseCount") != metrics.GetValue("App\\Car\\UseCount"))
    Fail("a value reads back otherwise\n");
  return 0;
}
