#pragma once
// The options sheet with the real pages for window tests: opened on a page over a test's app.ini,
// shown, with helpers that type into a page's fields, click its buttons and arrows and read what it
// shows.

#include "attributes/ui/options/CKVProperty.h"
#include "attributes/ui/options/OptionPagesInstall.h"
#include "attributes/ui/tests/OptionsFakes.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

class kDrawing;

class OptionPageHarness : public ::testing::Test {
protected:
  explicit OptionPageHarness(std::string_view ini = {}) : m_profile(ini), m_previousPages(InstallOptionPages())
  {
    SetOptionStrings(m_strings);
    for (const auto& [number, text] : std::initializer_list<std::pair<UINT, const char*>>{
             {5801, "Please correct the %1 setting using a value between %2 and %3"},
             {4085, "Left Margin"},
             {4086, "Top Margin"},
             {4087, "Right Margin"},
             {4006, "Bottom Margin"},
             {4091, "Width"},
             {4092, "Height"},
             {4093, "Margin"},
             {4089, "Width"},
             {4090, "Height"},
             {4100, "Travel Lane Width"},
             {4101, "Curb Return Setbacks"},
             {4102, "Shoulder Width"},
             {4103, "Inner Stripe Setback"},
             {40574, "Dash Gap Length"},
             {40578, "Dash Length"},
             {40826, "Not a valid folder: %1"},
             {5494, "Enter the font size in inches, centimeters or points."}})
      m_strings.Set(number, text);
  }
  ~OptionPageHarness() override
  {
    Close();
    SetOptionPageFactory(m_previousPages);
  }

  // Builds, shows and returns the sheet opened at the page of that template number.
  CKVProperty& Open(UINT startPage, kDrawing* drawing = nullptr)
  {
    m_sheet = new CKVProperty("", nullptr, nullptr, drawing, startPage, FakeOptionsEnvironment(m_effects), &m_store);
    EXPECT_TRUE(m_sheet->CreateSheet(nullptr));
    m_sheet->Show();
    DispatchPendingEvents();
    return *m_sheet;
  }
  void Close()
  {
    if (m_sheet != nullptr) {
      m_sheet->Destroy();
      m_sheet = nullptr;
      DispatchPendingEvents();
    }
  }
  // The page of the shown sheet, or of the sheet that only owns the pages when one is set.
  COptionPage& Page(UINT templateId)
  {
    return *(m_pagesOwner != nullptr ? m_pagesOwner : m_sheet)->GetOptionPage(templateId);
  }
  bool Activate(UINT templateId) { return m_sheet->SetActivePage(m_sheet->GetOptionPage(templateId)); }
  UINT ActiveTemplate() const { return static_cast<COptionPage*>(m_sheet->GetActivePage())->GetTemplateId(); }

  template <class Control>
  Control* Find(UINT templateId, UINT control)
  {
    return dynamic_cast<Control*>(Page(templateId).FindControl(control));
  }
  std::string Text(UINT templateId, UINT control)
  {
    wxTextCtrl* field = Find<wxTextCtrl>(templateId, control);
    return field != nullptr ? field->GetValue().utf8_string() : "<no field>";
  }
  void Type(UINT templateId, UINT control, const std::string& text)
  {
    if (wxTextCtrl* field = Find<wxTextCtrl>(templateId, control))
      field->SetValue(wxString::FromUTF8(text));
  }
  // Sets the box or button as a click would and sends the click.
  void Click(UINT templateId, UINT control, wxEventType type, bool checked = true)
  {
    wxWindow* window = Page(templateId).FindControl(control);
    ASSERT_NE(window, nullptr) << control;
    if (auto* box = dynamic_cast<wxCheckBox*>(window))
      box->SetValue(checked);
    wxCommandEvent event(type, window->GetId());
    event.SetEventObject(window);
    event.SetInt(checked ? 1 : 0);
    window->ProcessWindowEvent(event);
  }
  void Arrow(UINT templateId, UINT arrows, bool up)
  {
    wxWindow* window = Page(templateId).FindControl(arrows);
    ASSERT_NE(window, nullptr) << arrows;
    wxSpinEvent event(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, window->GetId());
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
  }
  // Whether the control gets the focus once the queued calls have run; true where the display
  // gives no window the focus at all.
  bool FocusReaches(UINT templateId, UINT control)
  {
    wxWindow* window = Page(templateId).FindControl(control);
    return DispatchUntil([&] { return wxWindow::FindFocus() == window; }, std::chrono::seconds(2)) ||
           wxWindow::FindFocus() == nullptr;
  }
  // Opens the sheet at the page, types the texts and tries to leave it for the next page: the page
  // must stay with the focus going to `focus`. The message boxes shown, as (text, type).
  std::vector<std::pair<std::string, UINT>> LeaveRefused(UINT templateId, UINT next,
                                                         const std::vector<std::pair<UINT, const char*>>& typed,
                                                         UINT focus)
  {
    Open(templateId);
    for (const auto& [control, text] : typed)
      Type(templateId, control, text);
    m_effects.boxes.clear();
    m_effects.boxTypes.clear();
    EXPECT_FALSE(Activate(next));
    EXPECT_EQ(ActiveTemplate(), templateId);
    EXPECT_TRUE(FocusReaches(templateId, focus));
    std::vector<std::pair<std::string, UINT>> shown;
    for (std::size_t box = 0; box < m_effects.boxes.size() && box < m_effects.boxTypes.size(); ++box)
      shown.emplace_back(m_effects.boxes[box], m_effects.boxTypes[box]);
    Close();
    return shown;
  }
  std::string Stored(std::string_view section, std::string_view key)
  {
    return m_store.Read(section, key).value_or("<absent>");
  }
  int Writes(std::string_view sectionAndKey) const
  {
    int count = 0;
    for (const std::string& write : m_store.writes)
      count += write.rfind(std::string(sectionAndKey) + "=", 0) == 0 ? 1 : 0;
    return count;
  }

  TempProfile m_profile;
  FakeStringTable m_strings;
  OptionsEffects m_effects;
  RecordingOptionsStore m_store;
  CKVProperty* m_sheet = nullptr;
  CKVProperty* m_pagesOwner = nullptr;

private:
  OptionPageFactory m_previousPages;
};
