#pragma once
// The row commands of the form entry window: the item menus' dynamic-row and form-row commands, the
// row requests of the row machinery (1794, 1795) and the row buttons' messages (1799, 1801 to 1805).
// The window never changes rows itself: it sends "FORMROW" with the command's code to the shape that
// holds the row, builds its entry items again for the changed page and decides which item takes the
// focus. It keeps the entry controls within the number the window can make, asks before a filled row
// goes, and saves and loads a tagged row's remembered content. Questions answered while message
// display is off count as No.

#include "afx/WinTypes.h"
#include "forms/entryrules/RowCommandRules.h"

#include <string>
#include <vector>

class IRowCommandWindow;
class feItem;
class kDrawing;
class kShape;

class FormEntryRowCommands {
public:
  // "Row is not empty. Delete anyway?"
  static constexpr UINT kAskDeleteFilledRow = 5225;
  static constexpr const char* kNoMoreRowsText =
      "Due to resource constraints no additional rows can be added to this form.";
  // The tag of the row a remember button saves or loads.
  static constexpr WORD kPropBtnRowTag = 1329;

  explicit FormEntryRowCommands(IRowCommandWindow& window) : m_window(window) {}

  // A command of an item menu (40109 to 40149, 40500 to 40511) on the window's target item.
  void Exec_Command(UINT command);
  // A row request or a row button's message (row_commands::IsRowMessage); wParam the button's index.
  void HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);

private:
  // What the rebuild remembers of the entry items before the command.
  struct Before {
    std::vector<DWORD> ids;
    std::vector<DWORD> focusedPath;
    int focusIndex = -1;
  };

  void Exec_DynamicRowCommand(int target, UINT command);
  void Exec_FormRowCommand(int target, UINT command);
  void Exec_CollapseRow(int index);
  void Exec_RowMemory(int index, bool saving);
  // The entry items left and freed, "FORMROW" with the code applied to the path, the page taken
  // again (and the view refitted after a delete or a collapse that shortened it), the bars and the
  // entry items built again.
  Before Exec_Rebuild(const std::vector<DWORD>& path, UINT code);
  // The first rule that finds an item wins; then the remembered focus index while it is valid.
  int Qry_FocusAfter(const Before& before, int found) const;
  // 1751 posted for the index, the queued ones removed first when asked; nothing for -1.
  void Exec_PlaceFocus(int index, bool dropQueued);
  // The row highlighted while the question is asked; true only for Yes.
  bool Ask(kShape& row, UINT question);
  void SetHighlight(kShape& row, bool on);
  std::vector<row_commands::EntryFacts> Qry_EntryFacts() const;
  int Qry_WindowOwningItems() const;
  // The entry item whose form item is the first item taking entry of the row; -1 for none or when the
  // row is no longer on the "Form Entry" layer.
  int Qry_RowEntryIndex(kDrawing& drawing, const kShape* row) const;

  IRowCommandWindow& m_window;
};
