#pragma once
// A drawing's undo history: the machines of its last actions, newest first, at most 100. The undo
// position counts the newest machines that are undone: 0 when nothing is undone, -1 while the
// history is empty or cleared. Every addition, undo and redo stamps a monotonic millisecond time and
// increments the change count, even when there was nothing to undo or redo: form items that show the
// drawing compare them to decide whether to refresh.

#include "afx/CObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class kCmdMachine;
class kEvent;

class kCmdHistory : public CObject {
public:
  static constexpr int kDepth = 100;
  static constexpr unsigned kUndoVerb = 5691;       // "&Undo"
  static constexpr unsigned kRedoVerb = 5692;       // "&Redo"
  static constexpr unsigned kUndoFallback = 40650;  // "the last action."
  static constexpr unsigned kRedoFallback = 40651;  // "the previously undone action."

  kCmdHistory() = default;
  ~kCmdHistory() override;
  kCmdHistory(const kCmdHistory&) = delete;
  kCmdHistory& operator=(const kCmdHistory&) = delete;

  // Deletes every machine; the position becomes -1.
  void Exec_Clear();
  // Takes the machine. Undone machines are dropped first (and the new one is then not merged);
  // otherwise the newest machine merges the new one when it can, deleting it. The oldest machines
  // beyond the depth are deleted.
  void Exec_Add(std::unique_ptr<kCmdMachine> machine);
  // Stamps the time and counts a change without taking a machine: an action done that stays out of
  // the history.
  void Exec_NoteChange() { Stamp(); }
  // Undoes the machine at the position and moves past it; redoes the machine just below it. The
  // event's window context is the machines'.
  void Exec_Undo(kEvent& event);
  void Exec_Redo(kEvent& event);
  // The menu texts "&Undo <description>" and "&Redo <description>", with the fallback texts when
  // there is nothing to undo or redo or the description is empty; whether undo (redo) is possible.
  int Qry_UndoText(std::string& text) const;
  int Qry_RedoText(std::string& text) const;

  int Qry_Count() const { return static_cast<int>(m_machines.size()); }
  int Qry_Position() const { return m_position; }
  // Null for an index outside the list; 0 is the newest machine.
  kCmdMachine* Qry_Machine(int index) const;
  std::uint64_t Qry_ChangeTime() const { return m_changeTime; }
  int Qry_ChangeCount() const { return m_changeCount; }
  // The count a stored drawing carries over from its earlier sessions.
  void SetChangeCount(int count) { m_changeCount = count; }

private:
  void Stamp();
  bool Inside(int index) const { return index >= 0 && index < Qry_Count(); }

  std::vector<std::unique_ptr<kCmdMachine>> m_machines;
  int m_position = -1;
  int m_depth = kDepth;
  std::uint64_t m_changeTime = 0;
  int m_changeCount = 0;
};
