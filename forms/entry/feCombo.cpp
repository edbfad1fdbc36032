/*
 * Runs a combo item through a control it owns and keeps between entries. Exec_PrepareRect has to
 * come before Exec_Activate: it makes the control if needed and loads code, text and suggestion
 * from the form item, while activation only shows the control. Changes come back through SetValue
 * and go to the drawing as a code and text pair, once more as final when the item is left. The
 * list itself comes from FillEditTable, which works on a copy of the resolved edit table.
 */
#include "forms/entry/feCombo.h"

#include "afx/MessageBox.h"
#include "core/commands/WindowMessages.h"
#include "core/tables/kEditTable.h"
#include "drawing/drawings/kDrawing.h"
#include "forms/controls/ComboTableRules.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/IFormEntryWindow.h"
#include "forms/items/ItemEditing.h"
#include "forms/items/fiCombo.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/input/InformationBeep.h"
#include "geometry/figures/input/kDrawWndContext.h"

#include <utility>

namespace {
constexpr int kHighestComboMode = 4;

// An unknown mode falls back to 0 and not to the nearest valid one: 4 stays 4, but 5 and -1 both
// give 0.
int KeptComboMode(int mode)
{
  return mode >= 0 && mode <= kHighestComboMode ? mode : 0;
}
}  // namespace

feCombo::feCombo(const SRect& bounds, std::string name, DWORD layerId, DWORD itemId, int maxChars,
                 std::string editTable, int listMode, int completion, int display, bool limitToList)
    : feItem(bounds, std::move(name), layerId, itemId),
      m_editTable(std::move(editTable)),
      m_listMode(KeptComboMode(listMode)),
      m_completion(KeptComboMode(completion)),
      m_display(KeptComboMode(display)),
      m_limitToList(limitToList),
      m_maxChars(maxChars)
{}

feCombo::~feCombo() = default;

void feCombo::SetValue(std::string code, std::string text)
{
  m_code = std::move(code);
  m_text = std::move(text);
}

bool feCombo::Qry_IsActive() const
{
  // Leaving hides the control without destroying it, so a control that exists need not be an
  // active one.
  return m_control != nullptr && m_control->IsBound();
}

void feCombo::Exec_Refresh()
{
  if (m_control != nullptr && m_control->IsShown() && m_control->IsBound())
    Exec_Reenter();
}

void feCombo::Ntfy_Scrolled(int dy)
{
  if (m_control == nullptr || !m_control->IsShown())
    return;
  const RECT placed = m_control->Qry_RectInParent();
  const RECT client = Qry_Window()->Qry_ClientRect();
  // The control must lie wholly between the client's top and bottom. With a client bottom of 600,
  // a control from 580 to 604 makes the item leave, while one from 10 to 34 stays and its drop
  // list moves by dy.
  if (placed.top < 0 || placed.bottom > client.bottom)
    Send(Messages::kLeaveItem);
  else
    m_control->MoveDropList(dy);
}

void feCombo::Exec_PrepareRect(RECT& rect, int& extra)
{
  // The name is read from the form item on each preparation, as it may differ from the one the
  // control was made for.
  const std::string table = Qry_ItemProperty(formItem::kPropEditTable);
  if (table != m_editTable) {
    // Another table needs another list: the control is made again.
    m_control.reset();
    m_editTable = table;
  }
  const std::string shortList = Qry_ItemProperty(fiCombo::kPropComboShortList);
  // A control kept from an earlier entry has to be switched back here; a new one receives the
  // short list through its setup.
  if (m_control != nullptr && !shortList.empty())
    m_control->LeaveFullList();
  // Called for the height it stores in the item, so the result is not used. This happens before
  // the window test, so it does not depend on the window being on screen.
  Exec_ComputeFontHeight(rect, false);
  IFormEntryWindow* window = Qry_Window();
  if (window == nullptr || !window->HasHandle())
    return;
  if (m_control == nullptr) {
    ComboControlSetup setup;
    setup.listMode = m_listMode;
    setup.completion = m_completion;
    setup.display = m_display;
    setup.limitToList = m_limitToList;
    setup.maxChars = m_maxChars;
    setup.shortList = shortList;
    m_control = window->MakeComboControl(*this, setup);
  }
  // Loaded before Prepare, which receives this item and can read the values from it. If the form
  // item is not a combo, the earlier values stay.
  if (const auto* combo = dynamic_cast<const fiCombo*>(Qry_FormItem())) {
    m_code = combo->Qry_Code();
    m_text = combo->Qry_ComboText();
    const std::string suggestion = combo->Qry_Property(fiCombo::kPropComboSuggestion);
    // A suggestion of "12|Mild" gives "12"; without a bar, find returns npos and the whole text is
    // taken.
    m_suggested = suggestion.substr(0, suggestion.find('|'));
  }
  if (m_control != nullptr)
    m_control->Prepare(*this, rect, extra);
}

void feCombo::Exec_Activate(const RECT& rect, const std::optional<POINT>& click)
{
  if (m_control != nullptr)
    m_control->Show(rect, click, false);
}

void feCombo::FillEditTable(kEditTable& table) const
{
  table.Clear();
  const IFormEntryWindow* window = Qry_Window();
  kDrawWndContext* context = Qry_Context();
  auto* combo = dynamic_cast<fiCombo*>(Qry_FormItem());
  if (window == nullptr || m_editTable.empty() || context == nullptr || context->Qry_Document() == nullptr ||
      combo == nullptr)
    return;
  const EditTableCache::TablePtr resolved = combo->Qry_ResolvedTable();
  if (resolved == nullptr)
    return;
  // Codes are removed from this copy only, so the resolved table stays complete. From here on, an
  // early return leaves the full list and not an empty one.
  table.CopyFrom(*resolved);
  if (Qry_ItemFlag(formItem::kDynamicUnique) == 0)
    return;
  const std::optional<std::string> reference = combo_table::Qry_UniqueReference(GetName(), Qry_IsDynRowItem());
  kDrawing* drawing = Qry_Drawing();
  if (!reference || drawing == nullptr || drawing->GetFormHelper() == nullptr)
    return;
  // The item's own code is passed beside the chosen ones, because the list is to lose only what
  // other rows chose.
  if (const std::unique_ptr<kEditTable> chosen = drawing->GetFormHelper()->Qry_RowItem(*reference))
    combo_table::RemoveChosenCodes(table, *chosen, m_code);
}

RECT feCombo::Qry_DeviceRect() const
{
  kDrawWndContext* context = Qry_Context();
  if (context == nullptr || !context->HasDC())
    return RECT{};
  return context->Qry_DC().WorldToDevice(Qry_Bounds());
}

void feCombo::Exec_SendText(bool final)
{
  // Live changes go out with an empty modifier, a final pick with the final mark. The document is
  // marked edited after each send, without comparing old and new text.
  Exec_SendAttrib(form_entry::kSetTextCommand, final ? item_editing::kFinal : "", m_code, m_text, 0);
  Exec_MarkDocumentEdited();
}

void feCombo::Exec_Deactivate()
{
  // Leaving has no effect while the control is busy: it is not hidden and no final text is sent.
  if (m_control == nullptr || m_control->IsBusy())
    return;
  m_control->Hide();
  // Sent directly and not through Exec_SendText, which would also mark the document edited when
  // the user merely passed through the item.
  Exec_SendAttrib(form_entry::kSetTextCommand, item_editing::kFinal, m_code, m_text, 0);
  // A text that matches no entry of the list is kept, without a code.
  if (m_limitToList && m_code.empty() && !m_text.empty())
    InformationBeep(MB_ICONINFORMATION);
}

int feCombo::Qry_Cursor() const
{
  return form_entry::kIBeamCursor;
}

bool feCombo::Qry_EditCmdEnabled(UINT command) const
{
  // The active test must come first, since it also establishes that m_control is not null for the
  // selection query.
  return Qry_IsActive() && EditCommandEnabled(command, m_control->HasSelection());
}
