// A DXF drawing from outside: the bytes are the file the layer's insert command or the scene import
// names, read both with and without progress. Whatever it holds, the import ends with a symbol of at least one shape
// and no error text, or with no symbol and the text of a format error (plain, or of a damaged line), of a
// drawing too large or of an empty drawing.

#include "core/language/LoadResString.h"
#include "exchange/dxf/CDxfImporter.h"
#include "fuzz/FuzzScratchFile.h"
#include "geometry/figures/closed/kRectEllipses.h"
#include "geometry/kDgmScale.h"
#include "shapes-symbols/symbol/kRSymb.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what)
{
  std::fputs(what, stderr);
  std::abort();
}

// The start-up the module gives the importer, and texts that name their numbers.
bool Prepare()
{
  RegisterClosedFigureKinds();
  SetStringSource([](UINT number) { return "string " + std::to_string(number); });
  return true;
}

// The most shapes one run makes: well below the program's limit, whose few hundred thousand shapes
// a few hundred bytes of nested blocks can ask for and which take many seconds to build under the
// sanitizers. Refusing past a limit is what the run checks, not how large the limit is.
constexpr std::uint64_t kMaxShapes = 20000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  [[maybe_unused]] static const bool prepared = Prepare();
  static FuzzScratchFile file("drawing.dxf");
  file.Write(data, size);
  // Feet at 100 logical units a foot, the file read in feet (the setting's default).
  const kDgmScale scale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100);
  // As the scene import reads it, and as the layer's insert does, with progress and so the divisor
  // (no dialog is installed, so the walk runs without one).
  for (const int showProgress : {0, 1}) {
    std::string error = "left over";
    CDxfImporter importer(kMaxShapes);
    const std::unique_ptr<kRSymb> symbol = importer.Import(file.Path().string(), scale, showProgress, error);
    if (symbol) {
      if (!error.empty())
        Fail("an imported symbol comes with an error text\n");
      if (symbol->Qry_Members().Qry_Count() == 0)
        Fail("an imported symbol holds no shape\n");
    } else if (error != "string 33132" && error != "string 61830" && error != "string 61831" && error != "string 6351")
    {
      Fail("a refused file gives neither a format error, nor the too large drawing's, nor the empty one's text\n");
    }
  }
  return 0;
}
