// A chain of N text items, each of whose formulas adds 1 to the item before it (the first reads the
// head): the registration of every formula's dependents, as a workbook's opening does, and the whole
// recalculation a change at the head starts. Each is timed per item of the chain against a plain
// evaluator of the same chain in the same iteration (a hash table of names to texts, each link's text
// read, added to and written back): flat per item as N grows, and the ratio to the evaluator, is the
// goal.

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "forms/items/fiText.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/kParentResources.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {
constexpr DWORD kFormId = 7;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string LinkName(int i)
{
  return i == 0 ? std::string("Head") : "L" + std::to_string(i);
}

// A form page with the chain on its "Form Entry" layer and every formula built; the dependents are
// registered by Register.
class Chain {
public:
  explicit Chain(int length)
  {
    m_form.SetId(kFormId);
    m_layer = m_form.Exec_AddLayer("Form Entry");
    m_head = &Add(LinkName(0), "");
    m_head->Exec_SetTextValue("0");
    for (int i = 1; i <= length; ++i)
      m_links.push_back(&Add(LinkName(i), "=add(" + LinkName(i - 1) + ",1)"));
    for (fiText* link : m_links) {
      std::string message;
      link->Exec_BuildFormula(m_resources, message);
    }
  }

  void Register()
  {
    for (fiText* link : m_links)
      link->Exec_RegisterFormulaDeps(m_resources);
  }

  // Gives the head a new value and recalculates; the last item's value after it.
  std::string Change(int value)
  {
    m_head->Exec_SetTextValue(std::to_string(value));
    m_head->Ntfy_valueChanged(m_resources);
    return m_links.back()->GetName();
  }

private:
  fiText& Add(const std::string& name, const std::string& formula)
  {
    auto item = std::make_unique<fiText>(cfRect(SRect(0, 100, 200, 0)), name);
    fiText& added = *item;
    if (!formula.empty())
      added.SetProperty(formItem::kPropFormula, formula);
    m_layer->Exec_AddShape(std::move(item), false);
    return added;
  }

  kDrawing m_form{"Form", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)};
  kLayer* m_layer = nullptr;
  kParentResources m_resources{nullptr, nullptr, &m_form, nullptr, nullptr};
  fiText* m_head = nullptr;
  std::vector<fiText*> m_links;
};

// The plain evaluator: the chain's values by name, each link computed from the one before it.
class PlainChain {
public:
  explicit PlainChain(int length) : m_length(length)
  {
    for (int i = 0; i <= length; ++i)
      m_values[LinkName(i)] = "0";
  }

  std::string Change(int value)
  {
    m_values[LinkName(0)] = std::to_string(value);
    for (int i = 1; i <= m_length; ++i)
      m_values[LinkName(i)] = std::to_string(std::atoi(m_values[LinkName(i - 1)].c_str()) + 1);
    return m_values[LinkName(m_length)];
  }

private:
  int m_length;
  std::unordered_map<std::string, std::string> m_values;
};

void Report(benchmark::State& state, double seconds, double anchor)
{
  const double items = static_cast<double>(state.range(0)) * static_cast<double>(state.iterations());
  state.counters["per_item_us"] = seconds / items * 1e6;
  state.counters["anchor_per_item_us"] = anchor / items * 1e6;
  state.counters["ratio"] = seconds / anchor;
}

void BM_RegisterChain(benchmark::State& state)
{
  const auto length = static_cast<int>(state.range(0));
  double seconds = 0;
  double anchor = 0;
  for (auto _ : state) {
    Chain chain(length);
    PlainChain plain(length);
    const Clock::time_point start = Clock::now();
    chain.Register();
    seconds += SecondsSince(start);
    const Clock::time_point anchorStart = Clock::now();
    benchmark::DoNotOptimize(plain.Change(1));
    anchor += SecondsSince(anchorStart);
  }
  Report(state, seconds, anchor);
}
BENCHMARK(BM_RegisterChain)->Arg(100)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_ChangeAtTheHead(benchmark::State& state)
{
  const auto length = static_cast<int>(state.range(0));
  Chain chain(length);
  chain.Register();
  PlainChain plain(length);
  int value = 0;
  double seconds = 0;
  double anchor = 0;
  for (auto _ : state) {
    ++value;
    const Clock::time_point start = Clock::now();
    const std::string last = chain.Change(value);
    seconds += SecondsSince(start);
    if (last != std::to_string(value + length))
      state.SkipWithError(("the last item reads " + last).c_str());
    const Clock::time_point anchorStart = Clock::now();
    benchmark::DoNotOptimize(plain.Change(value));
    anchor += SecondsSince(anchorStart);
  }
  Report(state, seconds, anchor);
}
BENCHMARK(BM_ChangeAtTheHead)->Arg(100)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
}  // namespace
