#include "forms/entry/feText.h"

#include "afx/TextUtil.h"
#include "control/windows/GeodeticToMgrsText.h"
#include "core/base/StringHelpers.h"
#include "core/commands/WindowMessages.h"
#include "drawing/drawings/kDrawing.h"
#include "forms/controls/EntryControls.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/IFormEntryWindow.h"
#include "forms/items/ItemEditing.h"
#include "geometry/figures/input/kDrawWndContext.h"

#include <utility>

namespace {
constexpr const char* kMgrsEntryName = "MGRS";
}  // namespace

feText::feText(const SRect& bounds, std::string name, DWORD layerId, DWORD itemId, DWORD style, int maxChars,
               int textCase, int textAllowed)
    : feItem(bounds, std::move(name), layerId, itemId),
      m_style(style),
      m_maxChars(maxChars),
      m_textCase(textCase),
      m_textAllowed(textAllowed)
{}

IEntryEditControl* feText::Qry_BoundEdit() const
{
  IFormEntryWindow* window = Qry_Window();
  IEntryEditControl* edit = window != nullptr ? window->Qry_CurrentEditControl() : nullptr;
  return edit != nullptr && edit->IsBound() && edit->Qry_BoundIndex() == Qry_Index() ? edit : nullptr;
}

bool feText::Qry_IsActive() const
{
  return Qry_BoundEdit() != nullptr;
}

void feText::Exec_Refresh()
{
  if (IEntryEditControl* edit = Qry_BoundEdit(); edit != nullptr && edit->IsShown())
    Exec_Reenter();
}

void feText::Ntfy_Scrolled(int)
{
  IEntryEditControl* edit = Qry_BoundEdit();
  if (edit == nullptr || !edit->IsShown())
    return;
  // An edit scrolled out of the client area, even partly, leaves its item.
  const RECT placed = edit->Qry_RectInParent();
  const RECT client = Qry_Window()->Qry_ClientRect();
  if (placed.top < 0 || placed.bottom > client.bottom)
    Send(Messages::kLeaveItem);
}

void feText::Exec_Activate(const RECT& rect, const std::optional<POINT>& click)
{
  IFormEntryWindow* window = Qry_Window();
  kDrawing* drawing = Qry_Drawing();
  IEntryEditControl* edit = window != nullptr ? window->Qry_EditControl(m_style) : nullptr;
  if (edit == nullptr || drawing == nullptr)
    return;
  m_entry = Qry_StoredText(*drawing);
  m_current = m_entry;
  Exec_ComputeFontHeight(rect, true);
  edit->Bind(*this, rect, click);
}

void feText::Exec_SendText(bool final)
{
  Exec_SendAttrib(form_entry::kSetTextCommand, final ? item_editing::kFinal : "", m_current, "", 0);
  // Every live send marks the document, whether or not the drawing took it.
  Exec_MarkDocumentEdited();
}

void feText::Exec_AddMgrsText()
{
  if (!TextUtil::EqualsNoCase(GetName(), kMgrsEntryName) || m_current.find('|') == std::string::npos)
    return;
  const std::size_t first = m_current.find('|');
  const std::size_t second = m_current.find('|', first + 1);
  const std::string latitude = m_current.substr(0, first);
  const std::string longitude =
      m_current.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  // A refused position keeps its fields with an empty reference; the conversion logs why.
  m_current = latitude + "|" + longitude + "|" + GeodeticToMgrsText(AtofClassic(latitude), AtofClassic(longitude));
}

void feText::Exec_Deactivate()
{
  IFormEntryWindow* window = Qry_Window();
  IEntryEditControl* edit = window != nullptr ? window->Qry_CurrentEditControl() : nullptr;
  if (edit != nullptr && edit->IsBusy())
    return;
  // A control that lost the focus is no longer bound but still holds the item: hide it.
  if (edit != nullptr && edit->Qry_BoundIndex() == Qry_Index())
    edit->Detach();
  Exec_AddMgrsText();
  // The undo step of leaving returns to the text the item had when it was entered.
  Exec_SendAttrib(form_entry::kSetTextCommand, item_editing::kFinal, m_current, m_entry, 0);
}

int feText::Qry_Cursor() const
{
  return form_entry::kIBeamCursor;
}

bool feText::Qry_EditCmdEnabled(UINT command) const
{
  const IEntryEditControl* edit = Qry_BoundEdit();
  return edit != nullptr && EditCommandEnabled(command, edit->HasSelection());
}
