// The item services a casebook script calls on its own object.

#include "casebook/document/CCasebookDoc.h"
#include "core/commands/WindowMessages.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "drawing/drawings/kDrawing.h"
#include "forms/items/ParentResourceOps.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/formItem.h"
#include "forms/scripts/CDocScriptMgr.h"
#include "forms/scripts/CasebookScript.h"
#include "forms/scripts/ScriptTable.h"
#include "forms/scripts/ScriptTexts.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"
#include "shapes/styles/ksText.h"

namespace {
constexpr int kPageFlagSet = 1;

// Starts a result row for the entry: the form's zeruriz name and page name and the item's name.
void AddResultRow(XmlCursor& results, const CasebookItemData& entry)
{
  // A missing page gives empty names but still a row. The caller adds the "result" child right
  // afterwards, while the new row is the cursor's current element.
  const IDrawing* page = entry.context != nullptr ? entry.context->drawing : nullptr;
  results.AddElement("item");
  results.AddChild("formname",
                   page != nullptr ? page->Qry_Property(CasebookScript::kPropNameInZeruriz) : std::string());
  results.AddChild("formguid", page != nullptr ? page->GetName() : std::string());
  results.AddChild("formitem", entry.item->Qry_Property(CasebookScript::kPropName));
}

// The text of the item's text component; null without one.
ksText* TextOf(kShape& item)
{
  return item.Qry_Style().Qry_Text();
}
}  // namespace

void CasebookScript::Exec_SetResultSet(XmlCursor& results)
{
  // Without a manager nothing is published, and "resultset" stays as it was.
  if (m_manager != nullptr)
    m_manager->Exec_SetXmlTable(results, "resultset");
}

// Forces the kind by editing a parsed copy of the selector. A selector that is not well formed
// selects nothing, and the reason is dropped.
CasebookSelection CasebookScript::Qry_SelectOfType(const std::string& selector, const char* type)
{
  XmlCursor xml;
  std::string error;
  CasebookSelection selection;
  if (!xml.Parse(selector))
    return selection;
  // A type the script wrote itself is overwritten, so "combo" in a selector for
  // CasebookItemSetTextValue becomes "text".
  if (FindUnderRoot(xml, "itemfilter/type")) {
    xml.SetData(type);
  } else if (FindUnderRoot(xml, "itemfilter")) {
    xml.ResetChild();
    xml.AddChild("type", type);
  } else {
    // The failed lookups may have moved the cursor, so it returns to the start and enters the
    // root, making "itemfilter" a child of the root. Adding it also changes what is selected:
    // without an "itemfilter", Qry_SelectXml would choose the pages themselves.
    xml.Reset();
    xml.FindNext();
    xml.Enter();
    xml.AddElement("itemfilter");
    xml.AddChild("type", type);
  }
  Qry_SelectXml(xml, selection, error);
  return selection;
}

void CasebookScript::Ntfy_ItemChanged(kShape& item)
{
  if (m_currentForm == nullptr || dynamic_cast<formItem*>(&item) == nullptr)
    return;
  auto* page = dynamic_cast<kDrawing*>(m_currentForm->drawing);
  // The pointer is compared as well as the id, since an item of another form could carry the same
  // id. Only an item that really lies on the current page is repainted.
  if (page != nullptr && page->Qry_FormItemById(item.Qry_Id()) == &item)
    ParentResourceOps::Exec_InvalidateShape(*m_currentForm, item);
}

void CasebookScript::Exec_MarkModified()
{
  if (m_document != nullptr)
    m_document->SetModifiedFlag(true);
}

void CasebookScript::Exec_PostFormRelayout()
{
  if (m_currentForm == nullptr || m_document == nullptr)
    return;
  // The message is posted, not sent, so the navigator is refreshed later from the message loop and
  // not in the middle of the script's call.
  if (IEditorFrame* frame = m_document->GetFirstViewFrame())
    frame->PostMessage(Messages::kRefreshNavigator, 0, 0);
}

void CasebookScript::EventRegister(const std::string& selector, int event, const std::string& handler)
{
  if (m_currentForm == nullptr)
    return;
  std::string error;
  // The selector may reach other forms too; their items are passed over. A handler already stored
  // for the event is replaced.
  for (const auto& entry : Qry_Select(selector, error))
    if (entry->context != nullptr && IsCurrentForm(*entry->context))
      entry->item->Qry_ScriptHandlers()[event] = handler;
}

void CasebookScript::CasebookItemGetProperty(const std::string& selector, unsigned property)
{
  XmlCursor results;
  // Only the low 16 bits count, so 65536 is treated like property 0.
  const auto number = static_cast<WORD>(property);
  if (number != 0) {
    std::string error;
    for (const auto& entry : Qry_Select(selector, error)) {
      AddResultRow(results, *entry);
      results.AddChild("result", entry->item->Qry_Property(number));
      // A second, empty result wins: an unchecked check box has no value.
      const auto* box = dynamic_cast<const fiCBox*>(entry->item);
      if (box != nullptr && !box->Qry_Checked())
        results.AddChild("result");
    }
  }
  // Published even when no row was added, so the script does not go on reading the rows of an
  // earlier query.
  Exec_SetResultSet(results);
}

void CasebookScript::CasebookItemGetFlag(const std::string& selector, const std::string& flag)
{
  XmlCursor results;
  int flagSet = 0;
  DWORD mask = 0;
  ScriptTexts::ParseFlagSpec(flag, flagSet, mask);
  if (flagSet != 0) {
    std::string error;
    for (const auto& entry : Qry_Select(selector, error)) {
      AddResultRow(results, *entry);
      results.AddChild("result", entry->item->Qry_Flag(flagSet, mask) != 0 ? "true" : "false");
      // Applies to the child just added. As plain text, "false" would count as true in a Lua
      // condition.
      results.SetChildAttribute("type", "boolean");
    }
  }
  Exec_SetResultSet(results);
}

void CasebookScript::CasebookItemSetProperty(const std::string& selector, unsigned property, const std::string& value)
{
  const auto number = static_cast<WORD>(property);
  if (number == 0)
    return;
  std::string error;
  for (const auto& entry : Qry_Select(selector, error)) {
    // Skipping equal values keeps a script that sets the same value again from marking the
    // document modified.
    if (entry->item->Qry_Property(number) == value)
      continue;
    entry->item->SetProperty(number, value);
    Ntfy_ItemChanged(*entry->item);
    Exec_MarkModified();
  }
}

void CasebookScript::CasebookItemSetFlag(const std::string& selector, const std::string& flag, bool on)
{
  int flagSet = 0;
  DWORD mask = 0;
  ScriptTexts::ParseFlagSpec(flag, flagSet, mask);
  if (flagSet == 0)
    return;
  std::string error;
  for (const auto& entry : Qry_Select(selector, error)) {
    kShape& item = *entry->item;
    // Both sides are reduced to a bool first, because the flag query yields bits and not 0 or 1.
    if ((item.Qry_Flag(flagSet, mask) != 0) != on) {
      item.SetFlag(flagSet, mask, on);
      Ntfy_ItemChanged(item);
      Exec_MarkModified();
    }
    // Stands outside the change test, so the refresh is requested even if the page already had
    // this state. The mask has to be exactly this one bit; a combined mask does not trigger it.
    // Pages get here when the selector has no "itemfilter".
    if (dynamic_cast<kDrawing*>(&item) != nullptr && flagSet == kPageFlagSet && mask == kHideInFrmEditor)
      Exec_PostFormRelayout();
  }
}

void CasebookScript::CasebookItemSetTextValue(const std::string& selector, const std::string& text)
{
  for (const auto& entry : Qry_SelectOfType(selector, "text")) {
    ksText* component = TextOf(*entry->item);
    // Items without a text component are skipped, as are those already showing the text.
    if (component == nullptr || component->Qry_String() == text)
      continue;
    component->SetText(text);
    Ntfy_ItemChanged(*entry->item);
    Exec_MarkModified();
  }
}

void CasebookScript::CasebookItemSetCombo(const std::string& selector, const std::string& code)
{
  if (m_document == nullptr)
    return;
  for (const auto& entry : Qry_SelectOfType(selector, "combo")) {
    auto* combo = dynamic_cast<fiCombo*>(entry->item);
    if (combo == nullptr || entry->context == nullptr)
      continue;
    // The code is not compared with the present one, so each combo reached here is repainted and
    // the document marked even when the same code is set again. The form's resources are passed by
    // reference, hence the context check above.
    combo->SetCode(code, *entry->context);
    Ntfy_ItemChanged(*combo);
    Exec_MarkModified();
  }
}

void CasebookScript::CasebookItemEmpty(const std::string& selector)
{
  std::string error;
  for (const auto& entry : Qry_Select(selector, error)) {
    kShape& item = *entry->item;
    // The form item test comes first: a form item that also has a text component gets its value
    // cleared, and its text is not touched by this branch.
    if (auto* formEntry = dynamic_cast<formItem*>(&item))
      formEntry->Exec_ClearValue();
    else if (ksText* component = TextOf(item))
      component->SetText({});
    // Runs for each selected entry, including one that had neither a value nor a text to empty.
    Ntfy_ItemChanged(item);
    Exec_MarkModified();
  }
}
