#pragma once
// What the window tests of the measurement dialogs play on a modal dialog: steps run one a timer
// tick while the dialog is up (a dialog still up after the last step is cancelled, so that a
// failing test cannot hang), button presses, simulated typing and keys.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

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

// Lets the simulated input arrive and its events run.
inline void Settle()
{
  for (int i = 0; i < 10; ++i) {
    wxMilliSleep(10);
    wxYield();
  }
}

// Types the text into the open editor with the simulated keyboard, the pointer over it.
inline void Type(wxWindow& editor, const std::string& text)
{
  wxUIActionSimulator keyboard;
  keyboard.MouseMove(editor.GetScreenRect().GetPosition() + wxPoint(3, 3));
  editor.SetFocus();
  wxYield();
  keyboard.Text(text.c_str());
  Settle();
}

inline void Key(int key)
{
  wxUIActionSimulator().Char(key);
  Settle();
}
