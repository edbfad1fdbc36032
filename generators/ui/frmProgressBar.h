#pragma once
// The generator's progress window: a fixed dialog with the status line above a bar whose fill moves
// as the run goes, over the window-free model (generators/base/ProgressBarModel.h), laid out in the
// model's twips at 15 twips a pixel. Shown modelessly; ClosePB destroys it.

#include "generators/base/ProgressBarModel.h"

#include <cstdint>
#include <string>
#include <wx/dialog.h>

class wxPanel;
class wxStaticText;

class frmProgressBar : public wxDialog {
public:
  static constexpr int kTwipsPerPixel = 15;

  frmProgressBar(wxWindow* parent, generators::ErrorClass& log, std::string source);

  void SetCaption(std::string text);
  void SetAutomationCaption(std::string text);
  void SetRTLLayout(const std::string& flag);
  // Lets pending events run (the window repaints during long phases), then moves the fill.
  void UpdatePB(std::int16_t value, std::int16_t& minimum, std::int16_t& maximum, std::int16_t delay);
  void ClosePB();

  const generators::ProgressBarModel& Model() const { return m_model; }
  wxStaticText* Label() const { return m_label; }
  wxPanel* Box() const { return m_box; }
  wxPanel* Fill() const { return m_fill; }

private:
  // The controls as the model says.
  void Mirror();

  generators::ProgressBarModel m_model;
  wxStaticText* m_label;
  wxPanel* m_box;
  wxPanel* m_fill;
};
