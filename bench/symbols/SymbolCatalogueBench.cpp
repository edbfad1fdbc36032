// Loading a composite catalogue file of N symbols (each with a file name, metadata name, type, sort
// weight, description, text, keywords and two paths) into the dictionary, against its anchor timed in
// the same iteration: pugixml parsing the same file and walking every element of it, reading each
// text. The goal is the load within 3 times its anchor at every size.

#include "symbols/library/tests/CatalogueFixtures.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <pugixml.hpp>
#include <string>

namespace {

using namespace catalogue_fixtures;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string Symbols(int count)
{
  std::string symbols;
  for (int i = 0; i < count; ++i) {
    const std::string name = "Symbol " + std::to_string(i);
    symbols += CompositeSymbol("<Filename>" + name + ".zqt</Filename><MetadataFilename>" + name +
                                   ".xml</MetadataFilename><Type>symbol</Type><PropBarProfileName>Vehicle"
                                   "</PropBarProfileName><SortWeight>4</SortWeight><Description>About " +
                                   name + "</Description><Text>" + name +
                                   "</Text><ResizeDelta>3</ResizeDelta><KeywordList><Keyword>car</Keyword>"
                                   "<Keyword>road</Keyword></KeywordList>",
                               "<SymbolPath>FDX\\Coll\\Street\\Layer\\Cars\\" + name +
                                   "</SymbolPath><SymbolPath>FDX\\Favs\\Street\\Layer\\Mine\\" + name +
                                   "</SymbolPath>");
  }
  return CompositeFile(symbols);
}

// Every element's name and text, depth first.
std::size_t Walk(const pugi::xml_node& node)
{
  std::size_t bytes = 0;
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() != pugi::node_element)
      continue;
    bytes += std::string(child.name()).size() + std::string(child.child_value()).size();
    bytes += Walk(child);
  }
  return bytes;
}

void LoadComposite(benchmark::State& state)
{
  const auto count = static_cast<int>(state.range(0));
  Catalogue catalogue;
  catalogue.Config().SetDictReadsComposite(true);
  catalogue.Config().SetDictReadsCanonical(false);
  catalogue.Config().SetDictFiltersBeforePrimary(false);
  WriteWholeFile(catalogue.Composite(), Symbols(count));
  double load = 0;
  double anchor = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    catalogue.dictionary.Initialize(catalogue.context);
    load += SecondsSince(start);
    if (catalogue.dictionary.GetSymbolMap().size() != static_cast<std::size_t>(2 * count))
      state.SkipWithError("the load did not list every symbol under both paths");
    const Clock::time_point anchorStart = Clock::now();
    pugi::xml_document document;
    if (!document.load_file(catalogue.Composite().c_str()))
      state.SkipWithError("pugixml did not parse the file");
    benchmark::DoNotOptimize(Walk(document));
    anchor += SecondsSince(anchorStart);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["load_ms"] = load / n * 1e3;
  state.counters["parse_walk_ms"] = anchor / n * 1e3;
  state.counters["load/parse_walk"] = load / anchor;
  state.counters["per_symbol_us"] = load / n / count * 1e6;
}
BENCHMARK(LoadComposite)->Arg(625)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
