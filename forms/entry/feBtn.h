#pragma once
// The entry item of a command button: its own icon button, made when the item is bound, lies over
// the item and posts the action's message when clicked. Buttons are reached with the mouse only.

#include "forms/controls/EntryControls.h"
#include "forms/entry/feItem.h"

#include <memory>
#include <string>

class feBtn : public feItem {
public:
  feBtn(const SRect& bounds, std::string name, DWORD layerId, DWORD itemId, int rowId, int action, std::string caption,
        std::string image, std::string tooltip);
  ~feBtn() override;

  // Also makes the icon button over the item when there is none.
  void Bind(IFormEntryWindow* window, int index) override;
  void Exec_ReleaseControl() override { m_button.reset(); }
  // Lays the button out again at the window's scale.
  void Exec_Refresh() override;
  void Exec_Activate(const RECT& rect, const std::optional<POINT>& click) override;
  void Exec_Deactivate() override;
  bool Qry_CanFocus() const override { return false; }
  int Qry_Cursor() const override;
  bool Qry_IsActive() const override;
  bool Qry_HasOwnWindow() const override { return true; }
  int Qry_RowId() const override { return m_rowId; }

  int Qry_Action() const { return m_action; }
  const std::string& Qry_Caption() const { return m_caption; }
  const std::string& Qry_Image() const { return m_image; }
  const std::string& Qry_ToolTip() const { return m_tooltip; }
  IEntryIconButton* Qry_Button() const { return m_button.get(); }
  // The item's bounds in the window's device units; the empty rectangle without a drawing context.
  RECT Qry_DeviceRect() const;

private:
  std::unique_ptr<IEntryIconButton> m_button;
  int m_rowId = 0;
  int m_action = 0;
  std::string m_caption;
  std::string m_image;
  std::string m_tooltip;
};
