// Importing a DXF file of 12,500, 25,000, 50,000 and 100,000 entities (lines, closed four-point
// polylines, circles and texts in turn) as the import command does (CDxfImporter::Import), against
// its anchor timed in the same iteration: reading the same file into memory. The goal is the import
// within 30 times the read. The polylines carry their subclass markers, which ezdxf asks of them. With
// QUENDA_BENCH_KEEP_DIR set the files are written there and kept, so that another reader (ezdxf) can be measured on the
// very same bytes.

#include "exchange/dxf/CDxfImporter.h"
#include "geometry/figures/closed/kRectEllipses.h"
#include "geometry/kDgmScale.h"
#include "reslib/CurrentResourceLibrary.h"
#include "reslib/ResourceLibrary.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
  return std::chrono::duration<double>(Clock::now() - start).count();
}

const kDgmScale kFeetScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100);

std::string Entities(int count)
{
  std::string text = "0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < count; ++i) {
    const std::string x = std::to_string(i % 1000) + ".25";
    const std::string y = std::to_string(i / 1000) + ".5";
    const std::string x2 = std::to_string(i % 1000 + 3) + ".75";
    const std::string y2 = std::to_string(i / 1000 + 2) + ".125";
    switch (i % 4) {
    case 0:
      text += "0\nLINE\n8\nWalls\n10\n" + x + "\n20\n" + y + "\n11\n" + x2 + "\n21\n" + y2 + "\n";
      break;
    case 1:
      text += "0\nLWPOLYLINE\n100\nAcDbEntity\n8\nRooms\n100\nAcDbPolyline\n90\n4\n70\n1\n10\n" + x + "\n20\n" + y +
              "\n10\n" + x2 + "\n20\n" + y + "\n10\n" + x2 + "\n20\n" + y2 + "\n10\n" + x + "\n20\n" + y2 + "\n";
      break;
    case 2:
      text += "0\nCIRCLE\n8\nFixtures\n10\n" + x + "\n20\n" + y + "\n40\n1.5\n";
      break;
    default:
      text += "0\nTEXT\n8\nLabels\n10\n" + x + "\n20\n" + y + "\n40\n0.5\n1\nRoom " + std::to_string(i) + "\n";
      break;
    }
  }
  return text + "0\nENDSEC\n0\nEOF\n";
}

std::string ReadWhole(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  std::string text;
  file.seekg(0, std::ios::end);
  text.resize(static_cast<std::size_t>(file.tellg()));
  file.seekg(0);
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  return text;
}

void Import(benchmark::State& state)
{
  static const bool ready = [] {
    RegisterClosedFigureKinds();
    if (const char* build = std::getenv("QUENDA_BUILD_DIR"))
      SetCurrentResourceLibrary(ResourceLibrary::Open(std::filesystem::path(build) / "Lang" / "EN" / "libTavlex.so"));
    return true;
  }();
  benchmark::DoNotOptimize(ready);
  const TempProfile profile;
  const TempFolder scratch;
  const char* keep = std::getenv("QUENDA_BENCH_KEEP_DIR");
  const std::filesystem::path folder = keep != nullptr ? std::filesystem::path(keep) : scratch.Path();
  const auto count = static_cast<int>(state.range(0));
  const std::string path = (folder / ("plan" + std::to_string(count) + ".dxf")).string();
  std::ofstream(path, std::ios::binary) << Entities(count);
  double import = 0;
  double anchor = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    CDxfImporter importer;
    std::string error;
    const std::unique_ptr<kRSymb> symbol = importer.Import(path, kFeetScale, 0, error);
    if (!symbol || symbol->Qry_Members().Qry_Count() != static_cast<std::size_t>(count))
      state.SkipWithError(("the import did not make every shape: " + error).c_str());
    import += SecondsSince(start);
    const Clock::time_point anchorStart = Clock::now();
    benchmark::DoNotOptimize(ReadWhole(path).size());
    anchor += SecondsSince(anchorStart);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["import_ms"] = import / n * 1e3;
  state.counters["read_ms"] = anchor / n * 1e3;
  state.counters["import/read"] = import / anchor;
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

}  // namespace

BENCHMARK(Import)->Arg(12500)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
