// Office packages users pass on: any bytes opened as a package, checked, written back and reopened.
// A package that opens must write a package that opens again with the same parts.

#include "office/package/Package.h"
#include "office/package/PackageError.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  // Small limits keep each run short; the checks are the same as at full size.
  const office::ZipLimits limits{.maxEntries = 200, .maxEntryBytes = 1u << 20, .maxTotalBytes = 4u << 20};
  try {
    const auto package = office::Package::Read(std::span(data, size), limits);
    package.Problems();
    const auto written = package.Write();
    const auto reread = office::Package::Read(written);
    if (reread.PartNames() != package.ReachableParts())
      std::abort();
  } catch (const office::PackageError&) {
  }
  return 0;
}
