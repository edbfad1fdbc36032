#pragma once
// What the form entry window does when a command button is pressed, apart from the toolkit: filling
// the date and time destinations, remembering and forgetting entries and rows, running the command
// line, copying one item's text into another, the click event, and the test values. The window shows
// the calendar, the date and time dialog, the file dialog and menus, and hands the results here.
//
// "The button" is the entry item at an index and its form item. Filling a destination gives the first
// entry item of that name (no case) the text and has it send the text as final. Every action ends
// quietly when its item, page, document, destination or resources are missing.

#include "afx/WinTypes.h"
#include "forms/buttons/ButtonCommandLine.h"
#include "forms/buttons/ButtonDateTime.h"

#include <memory>
#include <optional>
#include <string>

class FormEntryItems;
class IFormEntryWindow;
class feItem;
class fiBtn;
struct kParentResources;

class ButtonActions {
public:
  // The questions and texts of the actions.
  static constexpr UINT kSavedText = 5222;
  static constexpr UINT kEraseEntriesQuestion = 5224;
  static constexpr UINT kEraseRowsQuestion = 5226;
  static constexpr UINT kRememberRowsQuestion = 5227;
  static constexpr UINT kReplaceRowsQuestion = 5228;

  ButtonActions(IFormEntryWindow& window, FormEntryItems& items);

  // The form item of the entry item at the index when it is a button; null otherwise.
  fiBtn* Qry_Button(int index) const;

  // The calendar's pick: the button is left and the seven date destinations, named as they stand,
  // get the date in their Format or the calendar's.
  void Exec_FillCalendarDate(int index, const CivilDateTime& date);
  // 1785: the time destination gets the local time now in its Format or "%H:%M".
  void Exec_SetCurrentTime(int index);
  // 1786: the dialog's first text: the full-date item's date-time less its offset, else 1306, else
  // the default item's (a button's 1306, else its text) less its offset; empty when none reads.
  std::string Qry_DialogInitialText(int index);
  // 1786 after OK: a casebook keeps the value in 1306; the eight destinations get the value plus
  // their offsets in their Format or the dialog's.
  void Exec_DialogPicked(int index, button_dates::LocalTime picked);
  // 1789: the form's RememberMe items store their values; 5222 says so with the button's label.
  void Exec_RememberEntries(int index);
  // 1790: after Yes to 5224 (the label of the form's first remember button), the form forgets its
  // remembered values. True when the window should repaint.
  bool Exec_ForgetEntries(int index);
  // 1791: after Yes to 5227 (rows hold data) or 5226, the rows of the remember group are saved.
  void Exec_RememberRows(int index);
  // 1792: after Yes to 5228, or without asking when no row holds data, the rows of the group are
  // loaded; true when they were, so that the window builds its items again.
  bool Exec_LoadRows(int index);
  // 1796: the command line the named item holds.
  std::optional<button_command::RunResult> Exec_RunCommandLine(int index);
  // 1798: the destination inserts the source's text; its message is shown when that fails.
  void Exec_InsertText(int index);
  // 1807: the button's script click event.
  void Exec_ClickEvent(int index);
  // 1788: the forms the button names are inserted after the page, the form pages laid out again and
  // told "RECALC", the casebook marked changed and its scripts told of the management.
  void Exec_InsertForms(int index);
  // The lower-cased BtnImageTag of the button; empty without one.
  std::string Qry_ImageTag(int index) const;
  // Whether the casebook holds the custom image of the tag (the attachment named "*" + tag).
  bool Qry_HasCustomImage(const std::string& tag) const;
  // 36251 after the file dialog: the file is attached as the tag's image, replacing the one before,
  // the workbook hears "CUSTOM_IMAGE_ATTACHED" with its GUID, and the file's folder is kept in
  // [Folders] "CustomImage_" + tag. False when it could not be attached.
  bool Exec_AttachCustomImage(const std::string& tag, const std::string& path);
  // 36252: the tag's image is removed and the workbook hears "CUSTOM_IMAGE_ATTACHED" without GUID.
  void Exec_RemoveCustomImage(const std::string& tag);
  // 1835: the focused item and those after it that can take focus get test values, one per message;
  // at the last the frame is asked for the next form.
  void Exec_FillTestValues(int n);

private:
  std::shared_ptr<kParentResources> Qry_Resources() const;
  // The button's text of the property as its entry item reads it.
  std::string Qry_ButtonProperty(int index, WORD number) const;
  bool Qry_RowsHoldData();

  IFormEntryWindow& m_window;
  FormEntryItems& m_items;
};
