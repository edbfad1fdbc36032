// A change at the head of a chain of N text items, each of whose formulas adds 1 to the item before it
// (the first reads the head): the time of the whole recalculation the change starts, and that time per
// item of the chain. Each dependent recalculated once, reading the values recalculated before it, keeps
// the cost per item flat as N grows.

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "forms/items/fiText.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/kParentResources.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr DWORD kFormId = 7;

// A form page with the chain on its "Form Entry" layer, every formula built and its dependents
// registered.
class Chain {
public:
  explicit Chain(int length)
  {
    m_form.SetId(kFormId);
    m_layer = m_form.Exec_AddLayer("Form Entry");
    m_head = &Add("Head", "");
    m_head->Exec_SetTextValue("0");
    std::vector<fiText*> links;
    for (int i = 1; i <= length; ++i)
      links.push_back(&Add("L" + std::to_string(i),
                           "=add(" + (i == 1 ? std::string("Head") : "L" + std::to_string(i - 1)) + ",1)"));
    for (fiText* link : links) {
      std::string message;
      link->Exec_BuildFormula(m_resources, message);
    }
    for (fiText* link : links)
      link->Exec_RegisterFormulaDeps(m_resources);
    m_last = links.back();
  }

  // Gives the head a new value and recalculates; the last item's value after it.
  std::string Change(int value)
  {
    m_head->Exec_SetTextValue(std::to_string(value));
    m_head->Ntfy_valueChanged(m_resources);
    return m_last->GetName();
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
  fiText* m_last = nullptr;
};

void BM_ChangeAtTheHead(benchmark::State& state)
{
  const auto length = static_cast<int>(state.range(0));
  Chain chain(length);
  int value = 0;
  for (auto _ : state) {
    const std::string last = chain.Change(++value);
    if (last != std::to_string(value + length))
      state.SkipWithError(("the last item reads " + last).c_str());
    benchmark::DoNotOptimize(last);
  }
  state.counters["per_item"] = benchmark::Counter(
      static_cast<double>(length), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ChangeAtTheHead)->Arg(100)->Arg(200)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);
}  // namespace
