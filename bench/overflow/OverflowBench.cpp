// A narrative of 4 to 256 KB in a text box of 10-point text (300 by 400 points, about 1.8 KB a page)
// continued onto copies of its slide, laid out by the production text layout, timed from the call
// that cuts it to its return. Reported per KB of narrative: the cutting should cost the same per KB at
// any length.

#include "generators/base/OfficePresentationModel.h"
#include "generators/slides/FixOverFlow.h"
#include "generators/slides/tests/OverflowDeck.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstddef>
#include <cstdlib>

namespace {

using namespace generators;

void CutNarrative(benchmark::State& state)
{
  // The office fixtures are found from the source folder.
  ::setenv("QUENDA_SOURCE_DIR", QUENDA_SOURCE_FOLDER, 0);
  const std::size_t kilobytes = static_cast<std::size_t>(state.range(0));
  const std::string narrative = Narrative(kilobytes * 1024);
  int slides = 0;
  double seconds = 0;
  for (auto _ : state) {
    OverflowDeck deck;
    // The layout the generator measures with when it runs, not the tests' fixed metrics.
    SetOfficeTextLayoutMaker(nullptr);
    DeckBuilder builder = deck.Build("deck");
    builder.Text("Body", narrative, 100, 400);
    Presentation& presentation = deck.Open(builder);
    Shape* body = &presentation.Slides().Item(1).Shapes().Item("Body");
    const auto start = std::chrono::steady_clock::now();
    FixOverFlow(deck.log, deck.collector, presentation, presentation.Slides().Item(1), body, deck.progress, 0, 0, true,
                1);
    const double taken = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(taken);
    seconds += taken;
    slides = presentation.Slides().Count();
  }
  state.counters["slides"] = slides;
  state.counters["s_per_KB"] = seconds / static_cast<double>(state.iterations()) / static_cast<double>(kilobytes);
}

}  // namespace

BENCHMARK(CutNarrative)
    ->Arg(4)
    ->Arg(16)
    ->Arg(64)
    ->Arg(256)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
