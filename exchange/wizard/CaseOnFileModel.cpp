/*
 * Links a folder tree, a casebook list and the wizard's record through interfaces, so the page
 * logic runs without a window. A tree change sets a pending flag that TakeFolderChange later turns
 * into one list update. Selecting a casebook stores its path and builds the note rows through the
 * injected reader, by default ReadCaseNotes. Take copies the stored path into the record, which
 * works once OnSetActive has put this page's id there.
 */
#include "exchange/wizard/CaseOnFileModel.h"

#include "casebook/storage/DocumentLoading.h"
#include "control/firstuse/CaseDialogs.h"
#include "core/display/kResourcePath.h"
#include "core/language/LoadResString.h"
#include "core/seams/model/IWorkbook.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"

#include <cstdint>

namespace {

constexpr unsigned kStrFileName = 5723;
constexpr unsigned kStrNotesUnavailable = 5724;

}  // namespace

bool ReadCaseNotes(const std::string& path, std::vector<CaseNoteRow>& notes, std::string& error)
{
  notes.clear();
  const std::unique_ptr<CObject> loaded = LoadWorkbookFromFile(path, error);
  // The cast also gives null for a null object or one that is no workbook. The error text is then
  // whatever the loader left, possibly empty.
  auto* workbook = dynamic_cast<IWorkbook*>(loaded.get());
  if (workbook == nullptr)
    return false;
  // The form items that carry case notes add an "Item" each under the root.
  XmlCursor xml;
  xml.Parse("<CaseNotes/>");
  xml.FindNext("CaseNotes");
  xml.Enter();
  kBroadcastResources resources;
  // The broadcast carries the cursor's address as an integer, so the cursor has to outlive the
  // call. Enter has put it inside the root, where handlers add their items; Reset and FindNext
  // then return to the root to read them.
  resources.value = reinterpret_cast<std::intptr_t>(&xml);
  workbook->Ntfy_broadcast("CASENOTES_GET", "", resources);
  xml.Reset();
  xml.FindNext("CaseNotes");
  while (xml.FindChild("Item")) {
    CaseNoteRow row{xml.ChildAttribute("Label"), xml.ChildAttribute("Text")};
    if (!row.item.empty() || !row.value.empty())
      notes.push_back(std::move(row));
  }
  return true;
}

bool CaseOnFileModel::Restore()
{
  switch (SelectRememberedFolder(m_tree)) {
  case RememberedFolder::kDisplayPath:
  case RememberedFolder::kFolderPath:
    m_list.ShowFolder(m_tree.Path(m_tree.Selected()));
    // The list already shows this folder, so the pending change normally finds equal paths and
    // does nothing more.
    NoteFolderChange();
    return true;
  case RememberedFolder::kNothing:
  case RememberedFolder::kRoot:
    break;
  }
  return false;
}

void CaseOnFileModel::TakeFolderChange()
{
  if (!m_folderChangePending)
    return;
  // Cleared before the list is touched, so a notice raised during the update stays pending for the
  // next call.
  m_folderChangePending = false;
  const IFolderTree::Item selected = m_tree.Selected();
  const std::string path = selected ? m_tree.Path(selected) : std::string();
  if (path.empty()) {
    m_list.ShowFolder(m_tree.Path(m_tree.Root()));
    return;
  }
  if (path != m_list.Qry_Folder()) {
    m_notes.clear();
    m_list.ShowFolder(path);
  }
}

void CaseOnFileModel::OnCaseSelected(int index)
{
  // With several casebooks selected, the earlier notes and path stay; Take checks the count again
  // before using that path.
  if (index < 0 || index >= m_list.Qry_ItemCount() || m_list.Qry_SelectedCount() != 1)
    return;
  m_selectedPath = m_list.Qry_ItemPath(index);
  m_notes = {CaseNoteRow{LoadResString(kStrFileName), kResourcePath(m_selectedPath).GetFileName()}};
  std::vector<CaseNoteRow> notes;
  std::string error;
  // Three results: success appends the notes below the file name, failure with an error text
  // replaces the file name row too, and failure without one leaves the file name alone.
  if (m_readNotes(m_selectedPath, notes, error)) {
    m_notes.insert(m_notes.end(), notes.begin(), notes.end());
  } else if (!error.empty()) {
    m_notes = {CaseNoteRow{"", LoadResString(kStrNotesUnavailable)}};
  }
}

void CaseOnFileModel::OnColumnClick(int column)
{
  // The list starts as column 0 ascending, so a first click on column 0 sorts descending, and a
  // click on column 2 after that sorts ascending.
  m_sortAscending = column == m_sortColumn ? !m_sortAscending : true;
  m_sortColumn = column;
  m_list.Sort(m_sortColumn, m_sortAscending);
}

void CaseOnFileModel::OnSetActive()
{
  m_choice.pageId = kPageId;
  m_choice.flag = 0;
}

bool CaseOnFileModel::Take()
{
  if (m_choice.pageId != kPageId || m_list.Qry_SelectedCount() != 1 || m_selectedPath.empty())
    return false;
  m_choice.action = "open";
  m_choice.paths = {m_selectedPath};
  return true;
}
