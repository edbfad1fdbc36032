#pragma once
// The entry item of a check box: the window's single check box control lies over it. A click that
// enters the item inverts the value once and sends it at once; Space and clicks on the entered item
// do the same through the control.

#include "forms/entry/feItem.h"

class IEntryCheckboxControl;

class feCheckbox : public feItem {
public:
  feCheckbox(const SRect& bounds, std::string name, DWORD layerId, DWORD itemId);

  void Exec_Refresh() override;
  void Ntfy_Scrolled(int) override {}
  void Exec_Activate(const RECT& rect, const std::optional<POINT>& click) override;
  void Exec_Deactivate() override;
  // "NVALUE" with the value; the command machine marks the document when the value changed.
  void Exec_SendText(bool final) override;
  int Qry_Cursor() const override;
  bool Qry_IsActive() const override;

  int Qry_Value() const { return m_value; }
  // Inverts the value (a click or Space on the control) and sends it.
  void Exec_Toggle();

private:
  // The window's check box control when it holds this item.
  IEntryCheckboxControl* Qry_HoldingControl() const;
  // The value the drawing holds: 1 when the item's text reads as 1.
  void Exec_ReadValue(kDrawing& drawing);

  int m_value = 0;
};
