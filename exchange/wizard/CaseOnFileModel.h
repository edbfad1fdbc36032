#pragma once
// What the wizard's "Cases on File" page decides, apart from its window: the remembered folder, which
// folder the casebook list shows, the case notes of the selected casebook, the sort order of the list,
// and what choosing a casebook writes into the wizard's record.

#include "core/display/FolderTreePath.h"

#include <functional>
#include <string>
#include <vector>

struct CaseWizardResult;

// The casebook list as the page drives it.
class ICaseFileList {
public:
  virtual ~ICaseFileList() = default;
  // Shows the folder's casebooks; false when it cannot be read.
  virtual bool ShowFolder(const std::string& path) = 0;
  virtual std::string Qry_Folder() const = 0;
  virtual int Qry_ItemCount() const = 0;
  virtual int Qry_SelectedCount() const = 0;
  // The item's casebook path; empty outside the items.
  virtual std::string Qry_ItemPath(int index) const = 0;
  virtual void Sort(int column, bool ascending) = 0;
};

// One row of the case notes list: the item and its value.
struct CaseNoteRow {
  std::string item;
  std::string value;
  friend bool operator==(const CaseNoteRow&, const CaseNoteRow&) = default;
};

// The case notes the casebook's form items carry, in document order, as (label, text) rows with at
// least one of them non-empty. False, with the loader's error text, when the casebook does not load.
bool ReadCaseNotes(const std::string& path, std::vector<CaseNoteRow>& notes, std::string& error);

class CaseOnFileModel {
public:
  // The page's layout number, which it writes into the record when it becomes active.
  static constexpr int kPageId = 1346;

  using NotesReader = std::function<bool(const std::string& path, std::vector<CaseNoteRow>& notes, std::string& error)>;

  CaseOnFileModel(IFolderTree& tree, ICaseFileList& list, CaseWizardResult& choice,
                  NotesReader readNotes = ReadCaseNotes)
      : m_tree(tree), m_list(list), m_choice(choice), m_readNotes(std::move(readNotes))
  {}

  // Selects the remembered folder; true when the list shows it and a folder change should follow.
  bool Restore();
  // The tree's selection changed: a change waits until TakeFolderChange, and further notices meanwhile
  // add nothing (they collapse into one).
  void NoteFolderChange() { m_folderChangePending = true; }
  bool Qry_FolderChangePending() const { return m_folderChangePending; }
  // The waiting change: the list shows the selected folder (the root's when it has none) unless it
  // shows it already; the case notes empty when the folder changes.
  void TakeFolderChange();
  void RememberFolder() { ::RememberFolder(m_tree); }

  // The casebook list's item was selected: the notes show "File Name" and the casebook's notes.
  void OnCaseSelected(int index);
  const std::vector<CaseNoteRow>& Qry_Notes() const { return m_notes; }
  const std::string& Qry_SelectedPath() const { return m_selectedPath; }
  // The sheet's OK is enabled exactly when one casebook is selected.
  bool Qry_OkEnabled() const { return m_list.Qry_SelectedCount() == 1; }

  // A header click: the sort column again flips the direction, another sorts ascending.
  void OnColumnClick(int column);
  // The page became active: the record's page id is this page's, its flag 0.
  void OnSetActive();
  // OK or a double click: with this page active and one casebook selected the record opens it.
  // True when the record was filled.
  bool Take();

private:
  IFolderTree& m_tree;
  ICaseFileList& m_list;
  CaseWizardResult& m_choice;
  NotesReader m_readNotes;
  bool m_folderChangePending = false;
  std::vector<CaseNoteRow> m_notes;
  std::string m_selectedPath;
  int m_sortColumn = 0;
  bool m_sortAscending = true;
};
