#pragma once
// What the print dialog's page selection does, without its window: the print range ("All" or
// "Selected Pages"), the list of the job's pages to tick, Select All and Select None, and the three
// ways out (Print, Create PDF, Preview) with what each writes into the job. The dialog's window shows
// this state and passes the user's clicks in; tests drive it alone over a job of their own.

#include "afx/WinTypes.h"

#include <cstddef>
#include <string>
#include <vector>

class kPrintContext;

class PrintPageSelection {
public:
  // The print range the user chose.
  enum class Range { kAll, kSelectedPages };

  // One page in the list: its display label, its drawing's identifier and whether it is ticked.
  struct Item {
    std::string label;
    DWORD drawingId = 0;
    bool ticked = false;
  };

  // Works on the job, which outlives it; nothing is read until Open.
  explicit PrintPageSelection(kPrintContext& context) : m_context(context) {}

  // The dialog opens: the job's mode goes back to print, the list is filled from the job's pages and
  // the range follows the job's selection.
  void Open();

  // The range choices: "All" (or a page range) unticks every page and turns the list off; "Selected
  // Pages" turns a list that is off on with every page ticked.
  void ChooseAll();
  void ChooseSelectedPages();
  // Tick or untick every page while the list is on.
  void SelectAll();
  void SelectNone();
  // The user ticked or unticked one page of the list.
  void SetTicked(std::size_t index, bool ticked);

  // The ways out. Print stores the selection; Create PDF and Preview store it and set the job's mode,
  // and the dialog then ends as cancelled so that the job goes on as a PDF or a preview.
  void Print();
  void CreatePdf();
  void Preview();

  Range GetRange() const { return m_range; }
  const std::vector<Item>& Items() const { return m_items; }
  bool IsListEnabled() const { return m_listEnabled; }
  bool IsSelectedPagesEnabled() const { return m_selectedPagesEnabled; }
  bool IsSelectAllEnabled() const { return m_selectAllEnabled; }
  bool IsSelectNoneEnabled() const { return m_selectNoneEnabled; }
  // Print, Create PDF and Preview go together.
  bool AreActionsEnabled() const { return m_actionsEnabled; }

private:
  void Fill();
  void TickAll(bool ticked);
  void EnableListButtons(bool enabled);
  void UpdateActions();
  void StoreSelection();

  kPrintContext& m_context;
  Range m_range = Range::kAll;
  std::vector<Item> m_items;
  bool m_listEnabled = false;
  bool m_selectedPagesEnabled = true;
  bool m_selectAllEnabled = true;
  bool m_selectNoneEnabled = true;
  bool m_actionsEnabled = true;
};
