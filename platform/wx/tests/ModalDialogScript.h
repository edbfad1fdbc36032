#pragma once
// For window tests: plays steps on the modal dialog of a kind, one a tick, as a user would; a dialog
// still up after the last step is cancelled so that a failing test cannot hang. Header only: compiled
// by the window tests, which link wx.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

template <class Dialog>
class ModalDialogScript : public wxTimer {
public:
  using Step = std::function<void(Dialog&)>;

  explicit ModalDialogScript(std::vector<Step> steps) : m_steps(std::move(steps)) { Start(20); }
  void Notify() override
  {
    Dialog* dialog = Showing();
    if (dialog == nullptr)
      return;
    if (m_next < m_steps.size())
      m_steps[m_next++](*dialog);
    else
      dialog->EndModal(wxID_CANCEL);
  }
  std::size_t StepsPlayed() const { return m_next; }
  // The dialog of the kind shown modally now; null when none is.
  static Dialog* Showing()
  {
    Dialog* found = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* dialog = dynamic_cast<Dialog*>(window); dialog != nullptr && dialog->IsModal())
        found = dialog;
    return found;
  }

private:
  std::vector<Step> m_steps;
  std::size_t m_next = 0;
};
