#pragma once
// A command-state object that records what the command-state rules set.

#include "afx/WinTypes.h"
#include "control/windowcommands/ICommandState.h"

#include <optional>
#include <string>

namespace control_test {

class CommandStateFake : public ICommandState {
public:
  explicit CommandStateFake(UINT id) : m_id(id) {}
  UINT Qry_Id() const override { return m_id; }
  void Enable(bool on) override { enabled = on; }
  void SetCheck(bool on) override { checked = on; }
  void SetText(const std::string& value) override { text = value; }
  void SetDescription(const std::string& value) override { description = value; }
  void RemoveFromMenu() override { removed = true; }
  ISliderElement* Qry_Slider() override { return slider; }

  std::optional<bool> enabled;
  std::optional<bool> checked;
  std::optional<std::string> text;
  std::optional<std::string> description;
  bool removed = false;
  // The slider the state stands for; null for other elements.
  ISliderElement* slider = nullptr;

private:
  UINT m_id;
};

}  // namespace control_test
