/*
 * Checks which windows IsKeyboardEntryWindow takes for places to type in, by asking it about one
 * real control of each kind. Text and combo controls count by what they are, another window only
 * through the IKeyboardEntryWindow base, and a null window is answered with false.
 */
#include "core/ui/KeyboardEntryWindow.h"

#include "core/ui/CSpellEditCtrl.h"
#include "wx/WxRuntime.h"

#include <gtest/gtest.h>
#include <string>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

namespace {

// Differs from the plain panel of the table only by its second base, so the two rows together show
// that the base alone turns the answer.
class MarkedPanel : public wxPanel, public IKeyboardEntryWindow {
public:
  explicit MarkedPanel(wxWindow* parent) : wxPanel(parent) {}
};

TEST(KeyboardEntryWindowTest, TextAndComboControlsAndMarkedWindowsTakeEntry)
{
  std::string error;
  ASSERT_TRUE(EnsureWxRuntime(&error)) << error;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "test");
  // Made in two steps: the object is constructed first, and its window exists only after Create.
  auto* spellEdit = new CSpellEditCtrl;
  ASSERT_TRUE(spellEdit->Create(0, RECT{0, 0, 100, 20}, frame, 1));
  const struct {
    const char* name;
    wxWindow* window;
    bool entry;
  } cases[] = {
      {"text control", new wxTextCtrl(frame, wxID_ANY), true},
      {"spell-checking edit", spellEdit, true},
      {"combo box", new wxComboBox(frame, wxID_ANY), true},
      {"choice", new wxChoice(frame, wxID_ANY), true},
      {"marked window", new MarkedPanel(frame), true},
      {"plain panel", new wxPanel(frame), false},
      {"button", new wxButton(frame, wxID_ANY, "OK"), false},
      {"frame", frame, false},
      {"no window", nullptr, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsKeyboardEntryWindow(c.window), c.entry) << c.name;
  // The controls are children of the frame and are deleted with it, so none is deleted here.
  frame->Destroy();
  DispatchPendingEvents();
}

}  // namespace
