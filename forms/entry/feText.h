#pragma once
// The entry item of a text box: the window's single edit control shows its text; every change is
// sent live, and leaving sends the text again as one undoable step back to the text it had when the
// user entered it. A box named "MGRS" holding "latitude|longitude" gains the position's MGRS text.

#include "forms/entry/feItem.h"

class IEntryEditControl;

#include <string>

class feText : public feItem {
public:
  // The edit control's window styles as the Win32 bits name them: single-line (child, border, tab
  // stop, automatic horizontal scrolling); multi-line (child, border, vertical scroll bar, tab stop,
  // Enter inserts a line break, automatic vertical scrolling, several lines); and the added bits.
  static constexpr DWORD kSingleLineStyle = 0x40810080;
  static constexpr DWORD kMultilineStyle = 0x40A11044;
  static constexpr DWORD kCentred = 0x1;
  static constexpr DWORD kRightAligned = 0x2;
  static constexpr DWORD kMultiline = 0x4;
  static constexpr DWORD kUpperCase = 0x8;
  static constexpr DWORD kLowerCase = 0x10;
  static constexpr DWORD kVerticalScroll = 0x00200000;

  feText(const SRect& bounds, std::string name, DWORD layerId, DWORD itemId, DWORD style, int maxChars, int textCase,
         int textAllowed);

  void Exec_Refresh() override;
  void Ntfy_Scrolled(int dy) override;
  void Exec_Activate(const RECT& rect, const std::optional<POINT>& click) override;
  void Exec_Deactivate() override;
  void SetText(const std::string& text) override { m_current = text; }
  void Exec_SendText(bool final) override;
  std::string GetText() const override { return m_current; }
  int Qry_Cursor() const override;
  bool Qry_IsActive() const override;
  bool Qry_EditCmdEnabled(UINT command) const override;

  DWORD Qry_Style() const { return m_style; }
  int Qry_MaxChars() const { return m_maxChars; }
  int Qry_TextCaseMode() const { return m_textCase; }
  int Qry_TextAllowed() const { return m_textAllowed; }
  const std::string& Qry_EntryText() const { return m_entry; }

private:
  // The window's edit control when it is bound to this item.
  IEntryEditControl* Qry_BoundEdit() const;
  // "lat|lon[|...]" becomes "lat|lon|<MGRS>" on an item named "MGRS".
  void Exec_AddMgrsText();

  std::string m_entry;
  std::string m_current;
  DWORD m_style = 0;
  int m_maxChars = 0;
  int m_textCase = 0;
  int m_textAllowed = 0;
};
