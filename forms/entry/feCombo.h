#pragma once
// The entry item of a combo box: its own combo control does the typing and picking and reports code
// and text here; every change is sent live, a final pick and leaving send "FINAL". A combo limited to
// its list that is left with a text matching no entry keeps the text, empties the code and beeps.

#include "forms/controls/EntryControls.h"
#include "forms/entry/feItem.h"

#include <memory>
#include <string>

class kEditTable;

class feCombo : public feItem {
public:
  // Modes outside 0 to 4 are taken as 0.
  feCombo(const SRect& bounds, std::string name, DWORD layerId, DWORD itemId, int maxChars, std::string editTable,
          int listMode, int completion, int display, bool limitToList);
  ~feCombo() override;

  void Exec_ReleaseControl() override { m_control.reset(); }
  void Exec_Refresh() override;
  void Ntfy_Scrolled(int dy) override;
  void Exec_PrepareRect(RECT& rect, int& extra) override;
  void Exec_Activate(const RECT& rect, const std::optional<POINT>& click) override;
  void Exec_Deactivate() override;
  void Exec_SendText(bool final) override;
  int Qry_Cursor() const override;
  bool Qry_IsActive() const override;
  bool Qry_HasOwnWindow() const override { return true; }
  bool Qry_FramedFocus() const override { return m_display == 1; }
  bool Qry_EditCmdEnabled(UINT command) const override;

  // The values the control works on; it sets code and text as the user types or picks.
  const std::string& Qry_Code() const { return m_code; }
  const std::string& Qry_Text() const { return m_text; }
  const std::string& Qry_SuggestedCode() const { return m_suggested; }
  void SetValue(std::string code, std::string text);
  const std::string& Qry_EditTable() const { return m_editTable; }
  int Qry_ListMode() const { return m_listMode; }
  int Qry_Completion() const { return m_completion; }
  int Qry_Display() const { return m_display; }
  bool Qry_LimitToList() const { return m_limitToList; }
  int Qry_MaxChars() const { return m_maxChars; }
  IEntryComboControl* Qry_Control() const { return m_control.get(); }
  // Empties the table and loads the item's edit table into it, without the codes other rows chose
  // when the item is unique in its rows; it stays empty without window, document or table name, or
  // when the table does not resolve.
  void FillEditTable(kEditTable& table) const;
  // The form item's rectangle on the window's device now; empty without window context.
  RECT Qry_DeviceRect() const;
  // Posts the window message for this item.
  bool Exec_PostWindow(UINT msg) const { return Post(msg); }

private:
  std::unique_ptr<IEntryComboControl> m_control;
  std::string m_code;
  std::string m_text;
  std::string m_suggested;
  std::string m_editTable;
  int m_listMode = 0;
  int m_completion = 0;
  int m_display = 0;
  bool m_limitToList = false;
  int m_maxChars = 0;
};
