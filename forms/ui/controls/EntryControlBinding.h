#pragma once
// What the form entry controls share: the states of a control's binding to an entry item, and
// posting the window's messages for the bound item.

#include "afx/MessageTarget.h"
#include "afx/WinTypes.h"

class IFormEntryWindow;
class feItem;

class EntryControlBinding {
public:
  // Unbound: no item. Bound: entered and neither left nor detached. Left: the focus went elsewhere
  // and the window was told; the item is still held until the window leaves it.
  enum class State { kUnbound, kBound, kLeft };

  explicit EntryControlBinding(IFormEntryWindow& window) : m_window(window) {}

  void Bind(feItem& item);
  // The focus left: the window is told once (1752) and the binding ends.
  void Leave();
  void Forget();
  bool IsBound() const { return m_state == State::kBound; }
  State Qry_State() const { return m_state; }
  int Qry_Index() const;
  feItem* Qry_Item() const { return m_item; }
  IFormEntryWindow& Qry_Window() const { return m_window; }
  // Posts the message with the item's index and the item; false without item or window.
  bool Post(UINT msg) const;

private:
  IFormEntryWindow& m_window;
  feItem* m_item = nullptr;
  State m_state = State::kUnbound;
};
