/*
 * Tracks a control's tie to an entry item and posts window messages about that item. Each Bind
 * allows one leave message; the item stays held after Leave until Forget clears it.
 */
#include "forms/ui/controls/EntryControlBinding.h"

#include "core/commands/WindowMessages.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/IFormEntryWindow.h"
#include "forms/entry/feItem.h"

void EntryControlBinding::Bind(feItem& item)
{
  m_item = &item;
  m_state = State::kBound;
}

void EntryControlBinding::Leave()
{
  switch (m_state) {
  case State::kBound:
    Post(Messages::kLeaveItem);
    // Set even if posting fails, so a repeated focus loss posts nothing.
    m_state = State::kLeft;
    break;
  case State::kUnbound:
  case State::kLeft:
    break;
  }
}

void EntryControlBinding::Forget()
{
  m_item = nullptr;
  m_state = State::kUnbound;
}

int EntryControlBinding::Qry_Index() const
{
  return m_item != nullptr ? m_item->Qry_Index() : -1;
}

bool EntryControlBinding::Post(UINT msg) const
{
  if (m_item == nullptr)
    return false;
  return PostMessage(m_window.Qry_MessageTarget(), msg, static_cast<WPARAM>(m_item->Qry_Index()),
                     reinterpret_cast<LPARAM>(m_item));
}
