#include "forms/formulas/FormulaRecalcPass.h"

#include "drawing/drawings/kDrawing.h"
#include "forms/formulas/FormulaContext.h"
#include "forms/formulas/ftFormula.h"
#include "forms/items/ParentResourceOps.h"
#include "forms/items/formItem.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {
using ItemKey = std::uint64_t;

ItemKey KeyOf(DWORD drawingId, DWORD itemId)
{
  return (ItemKey{drawingId} << 32) | itemId;
}

DWORD DrawingIdOf(const kParentResources& resources)
{
  const auto* drawing = dynamic_cast<const kDrawing*>(resources.drawing);
  return drawing != nullptr ? drawing->Qry_Id() : 0;
}

// The items a formula reads directly, as its references register themselves; nothing else is asked.
class SourceRecorder : public FormulaContext {
public:
  explicit SourceRecorder(std::vector<ItemKey>& sources) : m_sources(sources) {}

  bool ResolveReference(const std::string&, DWORD&, DWORD&) override { return false; }
  bool ZeroInstanceExists(const std::string&) override { return false; }
  std::string ExpandWildcardTerm(const std::string&) override { return {}; }
  bool ReferencedValue(DWORD, DWORD, const std::string&, std::string&) override { return false; }
  void AddDependent(DWORD drawingId, DWORD itemId, DWORD) override { m_sources.push_back(KeyOf(drawingId, itemId)); }
  std::string LookupEditTable(const std::string&, EditTableColumn, const std::string&, EditTableColumn) override
  {
    return {};
  }

private:
  std::vector<ItemKey>& m_sources;
};

formItem* ItemOf(kParentResources& resources, const kDep& dependent)
{
  kDrawing* drawing = ParentResourceOps::Qry_DrawingById(resources, dependent.drawingId);
  return drawing != nullptr ? dynamic_cast<formItem*>(drawing->Qry_FormItemById(dependent.itemId)) : nullptr;
}

// Where each item of a pass stands in its list. Every item the pass recalculates looks up its direct
// dependents: on one drawing with item ids close together (as a layer hands them out) a lookup is one
// step into a table by id, elsewhere a hash lookup.
class PassIndex {
public:
  static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

  void Build(const std::vector<ItemKey>& keys)
  {
    m_dense.clear();
    m_sparse.clear();
    const bool oneDrawing = !keys.empty() && std::all_of(keys.begin(), keys.end(),
                                                         [&](ItemKey key) { return key >> 32 == keys.front() >> 32; });
    if (oneDrawing) {
      const auto [lowest, highest] = std::minmax_element(keys.begin(), keys.end());
      // Dense enough when the table is at most a few times the items.
      if (*highest - *lowest < 4 * keys.size() + 64) {
        m_base = *lowest;
        m_dense.assign(*highest - *lowest + 1, kAbsent);
        for (std::size_t at = 0; at < keys.size(); ++at)
          m_dense[keys[at] - m_base] = at;
        return;
      }
    }
    for (std::size_t at = 0; at < keys.size(); ++at)
      m_sparse.emplace(keys[at], at);
  }

  std::size_t Find(ItemKey key) const
  {
    if (!m_dense.empty())
      return key >= m_base && key - m_base < m_dense.size() ? m_dense[key - m_base] : kAbsent;
    const auto found = m_sparse.find(key);
    return found != m_sparse.end() ? found->second : kAbsent;
  }

private:
  ItemKey m_base = 0;
  std::vector<std::size_t> m_dense;
  std::unordered_map<ItemKey, std::size_t> m_sparse;
};

// Where a dependent is in the pass.
enum class Turn {
  kWaiting,
  kRecalculating,
  kDone,
};

class RecalcPass {
public:
  explicit RecalcPass(kParentResources& resources) : m_resources(resources), m_outer(s_running) { s_running = this; }
  ~RecalcPass() { s_running = m_outer; }
  RecalcPass(const RecalcPass&) = delete;
  RecalcPass& operator=(const RecalcPass&) = delete;

  static RecalcPass* Running() { return s_running; }

  // Takes the dependents that still exist, each once, in dependency order.
  void Schedule(const std::vector<kDep>& dependents);
  void Run();

  bool IsRecalculating(ItemKey key) const { return m_current == key; }
  // Of the dependents of the item being recalculated, those whose turn is not still to come.
  std::vector<kDep> NotWaiting(const std::vector<kDep>& dependents) const;
  void DropKept() { m_kept.clear(); }
  const std::optional<std::string>* Kept(ItemKey key) const;
  void Keep(ItemKey key, const std::optional<std::string>& value);

private:
  struct Dependent {
    ItemKey key;
    formItem* item;
    kDrawing* drawing;
    Turn turn;
  };

  void Recalc(Dependent& dependent);
  void IndexDependents();
  // The dependents in an order where each comes after those of them its formula reads.
  std::vector<std::size_t> DependencyOrder() const;

  static thread_local RecalcPass* s_running;

  kParentResources& m_resources;
  RecalcPass* m_outer;
  std::vector<Dependent> m_dependents;
  PassIndex m_index;
  std::unordered_map<ItemKey, std::optional<std::string>> m_kept;
  std::optional<ItemKey> m_current;
};

thread_local RecalcPass* RecalcPass::s_running = nullptr;

void RecalcPass::Schedule(const std::vector<kDep>& dependents)
{
  std::unordered_set<ItemKey> seen;
  std::vector<Dependent> found;
  for (const kDep& dependent : dependents) {
    const ItemKey key = KeyOf(dependent.drawingId, dependent.itemId);
    if (!seen.insert(key).second)
      continue;
    if (formItem* item = ItemOf(m_resources, dependent))
      found.push_back(
          {key, item, ParentResourceOps::Qry_DrawingById(m_resources, dependent.drawingId), Turn::kWaiting});
  }
  m_dependents = std::move(found);
  IndexDependents();
  std::vector<Dependent> ordered;
  ordered.reserve(m_dependents.size());
  for (const std::size_t at : DependencyOrder())
    ordered.push_back(m_dependents[at]);
  m_dependents = std::move(ordered);
  IndexDependents();
}

void RecalcPass::IndexDependents()
{
  std::vector<ItemKey> keys;
  keys.reserve(m_dependents.size());
  for (const Dependent& dependent : m_dependents)
    keys.push_back(dependent.key);
  m_index.Build(keys);
}

std::vector<std::size_t> RecalcPass::DependencyOrder() const
{
  // A depth-first walk from each dependent in the order given, through the dependents its formula reads,
  // taking each when the walk leaves it. A source still being walked closes a cycle: the cycle is cut
  // there, and its formulas end with empty values as they always do.
  enum class Visit { kNew, kOpen, kTaken };
  std::vector<Visit> visits(m_dependents.size(), Visit::kNew);
  std::vector<std::size_t> order;
  order.reserve(m_dependents.size());
  std::vector<std::pair<std::size_t, bool>> stack;
  std::vector<ItemKey> sources;
  for (std::size_t root = 0; root < m_dependents.size(); ++root) {
    stack.emplace_back(root, false);
    while (!stack.empty()) {
      const auto [at, leaving] = stack.back();
      stack.pop_back();
      if (leaving) {
        visits[at] = Visit::kTaken;
        order.push_back(at);
        continue;
      }
      if (visits[at] != Visit::kNew)
        continue;
      visits[at] = Visit::kOpen;
      stack.emplace_back(at, true);
      sources.clear();
      if (const ftFormula* formula = m_dependents[at].item->Qry_Formula()) {
        SourceRecorder recorder(sources);
        formula->RegisterDependencies(recorder, 0);
      }
      // Pushed last to first, so that the sources are walked in the formula's order.
      for (auto source = sources.rbegin(); source != sources.rend(); ++source)
        if (const std::size_t found = m_index.Find(*source);
            found != PassIndex::kAbsent && visits[found] == Visit::kNew)
          stack.emplace_back(found, false);
    }
  }
  return order;
}

void RecalcPass::Run()
{
  for (Dependent& dependent : m_dependents) {
    switch (dependent.turn) {
    case Turn::kWaiting:
      Recalc(dependent);
      break;
    case Turn::kRecalculating:
    case Turn::kDone:
      break;
    }
  }
}

void RecalcPass::Recalc(Dependent& dependent)
{
  dependent.turn = Turn::kRecalculating;
  const std::optional<ItemKey> previous = m_current;
  m_current = dependent.key;
  kParentResources own = m_resources;
  own.drawing = dependent.drawing;
  kParentResources& used = dependent.drawing == m_resources.drawing ? m_resources : own;
  dependent.item->Exec_Recalc(used);
  dependent.item->Exec_ApplyEnableRules(used);
  m_current = previous;
  dependent.turn = Turn::kDone;
}

std::vector<kDep> RecalcPass::NotWaiting(const std::vector<kDep>& dependents) const
{
  std::vector<kDep> notWaiting;
  for (const kDep& dependent : dependents) {
    const std::size_t found = m_index.Find(KeyOf(dependent.drawingId, dependent.itemId));
    if (found == PassIndex::kAbsent) {
      notWaiting.push_back(dependent);
      continue;
    }
    switch (m_dependents[found].turn) {
    case Turn::kWaiting:
    case Turn::kRecalculating:
      break;
    case Turn::kDone:
      notWaiting.push_back(dependent);
      break;
    }
  }
  return notWaiting;
}

const std::optional<std::string>* RecalcPass::Kept(ItemKey key) const
{
  const auto found = m_kept.find(key);
  return found != m_kept.end() ? &found->second : nullptr;
}

void RecalcPass::Keep(ItemKey key, const std::optional<std::string>& value)
{
  if (m_current == key)
    m_kept[key] = value;
}
}  // namespace

std::vector<kDep> FormulaDependents(const formItem& source, kParentResources& resources)
{
  // A dependent recorded by a rule or a table link reads its source alone: it is recalculated, and what
  // reads it follows from its own change. One recorded by a formula reference is followed further.
  struct Found {
    kDep dependent;
    std::uint64_t recorded;
  };
  std::vector<Found> found;
  std::unordered_map<ItemKey, std::size_t> foundAt;
  std::unordered_set<ItemKey> followed;
  std::vector<const formItem*> toFollow{&source};
  for (std::size_t next = 0; next < toFollow.size(); ++next) {
    const DependentList& list = toFollow[next]->Qry_DependentList();
    for (std::size_t at = 0; at < list.Items().size(); ++at) {
      const kDep& dependent = list.Items()[at];
      const DependentList::Record& record = list.Records()[at];
      if (next != 0 && record.link != DependentLink::kFormula)
        continue;
      // Told apart by the item itself: the caller's drawing need not be the source's.
      const formItem* item = ItemOf(resources, dependent);
      if (item == &source)
        continue;
      const ItemKey key = KeyOf(dependent.drawingId, dependent.itemId);
      const auto [where, added] = foundAt.try_emplace(key, found.size());
      if (added)
        found.push_back({dependent, record.recorded});
      else
        found[where->second].recorded = std::min(found[where->second].recorded, record.recorded);
      if (record.link == DependentLink::kFormula && item != nullptr && followed.insert(key).second)
        toFollow.push_back(item);
    }
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.recorded < b.recorded; });
  std::vector<kDep> dependents;
  dependents.reserve(found.size());
  for (const Found& each : found)
    dependents.push_back(each.dependent);
  return dependents;
}

void RecalcFormulaDependents(formItem& changed, kParentResources& resources, bool scriptRan)
{
  if (RecalcPass* running = RecalcPass::Running()) {
    if (running->IsRecalculating(KeyOf(DrawingIdOf(resources), changed.Qry_Id()))) {
      if (scriptRan)
        running->DropKept();
      // A dependent still to come keeps its turn, and so do those that read it.
      if (running->NotWaiting(changed.Qry_Dependents()).empty())
        return;
      // Items recalculated already are recalculated again: what the pass kept may have changed.
      running->DropKept();
      RecalcPass pass(resources);
      pass.Schedule(running->NotWaiting(FormulaDependents(changed, resources)));
      pass.Run();
      return;
    }
    running->DropKept();
  }
  RecalcPass pass(resources);
  pass.Schedule(FormulaDependents(changed, resources));
  pass.Run();
}

const std::optional<std::string>* KeptFormulaValue(DWORD drawingId, DWORD itemId)
{
  const RecalcPass* running = RecalcPass::Running();
  return running != nullptr ? running->Kept(KeyOf(drawingId, itemId)) : nullptr;
}

void KeepFormulaValue(DWORD drawingId, DWORD itemId, const std::optional<std::string>& value)
{
  if (RecalcPass* running = RecalcPass::Running())
    running->Keep(KeyOf(drawingId, itemId), value);
}
