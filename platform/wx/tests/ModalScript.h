#pragma once
// What the window tests of the program's modal dialogs play on them: steps run one a timer
// tick while the dialog is up (a dialog still up after the last step is cancelled, so that a
// failing test cannot hang), button presses, simulated typing and keys. Each waits for what its
// input does to arrive, never for a fixed time: on a loaded machine the display server delivers
// simulated input late.

#include "tests/support/DispatchUntil.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>
#include <wx/dialog.h>
#include <wx/textentry.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

template <class Dialog>
class ModalScript : public wxTimer {
public:
  using Step = std::function<void(Dialog&)>;

  explicit ModalScript(std::vector<Step> steps) : m_steps(std::move(steps)) { Start(50); }
  void Notify() override
  {
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* dialog = dynamic_cast<Dialog*>(window); dialog && dialog->IsModal()) {
        if (m_next < m_steps.size())
          m_steps[m_next++](*dialog);
        else
          dialog->EndModal(wxID_CANCEL);
        return;
      }
  }
  std::size_t StepsPlayed() const { return m_next; }

private:
  std::vector<Step> m_steps;
  std::size_t m_next = 0;
};

// The button's click as the dialog receives it.
inline void Press(wxWindow& dialog, int id)
{
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(dialog.FindWindow(id));
  dialog.ProcessWindowEvent(click);
}

// Types the text into the open editor with the simulated keyboard, the pointer over it, a character at
// a time: each is sent when the editor shows the one before, so that none is sent into a queue the
// editor has not caught up with, and the step ends when the editor shows the last.
inline void Type(wxWindow& editor, const std::string& text)
{
  wxUIActionSimulator keyboard;
  keyboard.MouseMove(editor.GetScreenRect().GetPosition() + wxPoint(3, 3));
  editor.SetFocus();
  DispatchUntil([&] { return editor.HasFocus(); });
  auto* entry = dynamic_cast<wxTextEntry*>(&editor);
  for (const char c : text) {
    const wxString before = entry != nullptr ? entry->GetValue() : wxString();
    keyboard.Text(std::string(1, c).c_str());
    if (entry != nullptr)
      DispatchUntil([&] { return entry->GetValue() != before; });
  }
}

// Presses the key and waits until `arrived`, what the key does, holds.
inline void Key(int key, const std::function<bool()>& arrived)
{
  wxUIActionSimulator().Char(key);
  DispatchUntil(arrived);
}
