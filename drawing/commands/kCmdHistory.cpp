/*
 * Keeps the machines in a list with the newest at the front and moves an undo position along it.
 * The machine at the position is the next to undo, and the one just before it the next to redo.
 * Undo and redo first ask the text functions whether there is such a machine, so menu and
 * execution follow the same test. Adding a machine ends the chance to redo, because the position
 * returns to 0.
 */
#include "drawing/commands/kCmdHistory.h"

#include "core/language/LoadResString.h"
#include "drawing/commands/kCmdMachine.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/input/kEvent.h"

#include <algorithm>
#include <chrono>
#include <utility>

kCmdHistory::~kCmdHistory() = default;

void kCmdHistory::Stamp()
{
  m_changeTime = static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
  ++m_changeCount;
}

void kCmdHistory::Exec_Clear()
{
  m_machines.clear();
  m_position = -1;
}

kCmdMachine* kCmdHistory::Qry_Machine(int index) const
{
  return Inside(index) ? m_machines[static_cast<std::size_t>(index)].get() : nullptr;
}

void kCmdHistory::Exec_Add(std::unique_ptr<kCmdMachine> machine)
{
  Stamp();
  // With five machines and position 2, machines 0 and 1 are erased, the new one goes in front and
  // four remain.
  if (m_position > 0) {
    m_machines.erase(m_machines.begin(), m_machines.begin() + std::min(m_position, Qry_Count()));
  } else if (!m_machines.empty() && m_machines.front()->Exec_Merge(*machine) != 0) {
    m_position = 0;
    return;
  }
  m_machines.insert(m_machines.begin(), std::move(machine));
  m_position = 0;
  while (Qry_Count() > m_depth)
    m_machines.pop_back();
}

void kCmdHistory::Exec_Undo(kEvent& event)
{
  Stamp();
  std::string text;
  if (Qry_UndoText(text) == 0)
    return;
  kDrawWndContext none;
  m_machines[static_cast<std::size_t>(m_position)]->Exec_Undo(event.context != nullptr ? *event.context : none);
  // The position grows past the last machine: with three machines all undone it is 3, where
  // Qry_Machine finds nothing and further undo stops.
  ++m_position;
}

void kCmdHistory::Exec_Redo(kEvent& event)
{
  Stamp();
  std::string text;
  if (Qry_RedoText(text) == 0)
    return;
  // Stepping back first makes the index that of the machine to redo: from position 2, machine 1
  // runs and is then the next to undo.
  --m_position;
  kDrawWndContext none;
  m_machines[static_cast<std::size_t>(m_position)]->Exec_Do(event.context != nullptr ? *event.context : none);
}

int kCmdHistory::Qry_UndoText(std::string& text) const
{
  const kCmdMachine* machine = Qry_Machine(m_position);
  const std::string description = machine != nullptr ? machine->Qry_Description() : std::string();
  text = LoadResString(kUndoVerb) + " " + (description.empty() ? LoadResString(kUndoFallback) : description);
  return machine != nullptr ? 1 : 0;
}

int kCmdHistory::Qry_RedoText(std::string& text) const
{
  const kCmdMachine* machine = m_position > 0 ? Qry_Machine(m_position - 1) : nullptr;
  const std::string description = machine != nullptr ? machine->Qry_Description() : std::string();
  text = LoadResString(kRedoVerb) + " " + (description.empty() ? LoadResString(kRedoFallback) : description);
  return machine != nullptr ? 1 : 0;
}
