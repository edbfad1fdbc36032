#include "shapes-symbols/ui/kTextEntryModal.h"

#include "core/ui/CSpellEditCtrl.h"
#include "tests/support/WxResourceEnvironment.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/timer.h>

namespace {

[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

using Step = std::function<void(kTextEntryModal&)>;

// Plays the steps on the running text entry, one a tick, as a user would; a box still up after the
// last step is ended with Cancel so that a failing test cannot hang.
class UserScript : public wxTimer {
public:
  UserScript(kTextEntryModal& box, std::vector<Step> steps) : m_box(box), m_steps(std::move(steps)) { Start(30); }
  void Notify() override
  {
    if (!m_box.IsModal())
      return;
    // The box takes the mouse once its modal loop runs, and again after losing it, each time through
    // the event queue; a busy machine can fire this timer first, so each step waits for the mouse (three
    // seconds at most: past that the step runs and the test's own checks report the missing capture).
    if (!m_box.HasCapture() && ++m_waited < kPatienceTicks)
      return;
    m_waited = 0;
    if (m_next < m_steps.size()) {
      m_steps[m_next++](m_box);
      return;
    }
    Stop();
    m_box.EndModal(wxID_CANCEL);
  }

private:
  kTextEntryModal& m_box;
  std::vector<Step> m_steps;
  std::size_t m_next = 0;
  static constexpr int kPatienceTicks = 100;
  int m_waited = 0;
};

// Types the characters into the edit as key presses.
Step Type(const std::string& text)
{
  return [text](kTextEntryModal& box) {
    for (const char c : text) {
      wxKeyEvent key(wxEVT_CHAR);
      key.m_keyCode = c;
      key.m_uniChar = static_cast<wxChar>(c);
      box.Qry_Edit()->EmulateKeyPress(key);
    }
  };
}

// A key the dialog sees before its edit does.
Step Press(int keyCode)
{
  return [keyCode](kTextEntryModal& box) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = keyCode;
    key.SetEventObject(box.Qry_Edit());
    box.GetEventHandler()->ProcessEvent(key);
  };
}

// A left press at the point of the box's client area, as the mouse the box holds delivers it.
Step ClickAt(const wxPoint& point)
{
  return [point](kTextEntryModal& box) {
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetPosition(point);
    press.SetEventObject(&box);
    box.GetEventHandler()->ProcessEvent(press);
  };
}

const POINT kScreenPoint{300, 200};

TEST(kTextEntryModal, OpensCentredOnThePointWithTheTextAndTheHiddenButtons)
{
  kTextEntryModal box(kScreenPoint, "Skid", nullptr, 0);
  ASSERT_TRUE(box.IsOk());
  EXPECT_EQ(box.Qry_Edit()->GetValue(), "Skid");
  EXPECT_NE(box.FindWindow(wxID_OK), nullptr);
  EXPECT_FALSE(box.FindWindow(wxID_OK)->IsShown());
  EXPECT_FALSE(box.FindWindow(wxID_CANCEL)->IsShown());
  const wxSize client = box.GetClientSize();
  EXPECT_EQ(box.GetPosition(), wxPoint(300 - client.x / 2, 200 - client.y / 2));
}

TEST(kTextEntryModal, AClickOutsideTakesTheTypedTextAndALostMouseIsTakenBack)
{
  kTextEntryModal box(kScreenPoint, "", nullptr, 6);
  bool capturedAtFirst = false;
  bool capturedAgain = false;
  bool insideKeptItOpen = false;
  UserScript user(box, {[&](kTextEntryModal& b) { capturedAtFirst = b.HasCapture(); }, Type("Glass shards"),
                        [](kTextEntryModal& b) {
                          // Someone else takes the mouse away.
                          b.ReleaseMouse();
                          wxMouseCaptureLostEvent lost(b.GetId());
                          lost.SetEventObject(&b);
                          b.GetEventHandler()->ProcessEvent(lost);
                        },
                        [&](kTextEntryModal& b) { capturedAgain = b.HasCapture(); }, ClickAt(wxPoint(2, 2)),
                        [&](kTextEntryModal& b) { insideKeptItOpen = b.IsModal(); }, ClickAt(wxPoint(-20, -20))});
  EXPECT_EQ(box.ShowModal(), wxID_OK);
  EXPECT_TRUE(capturedAtFirst) << "the box takes the mouse when it shows";
  EXPECT_TRUE(capturedAgain) << "and takes it back after losing it";
  EXPECT_TRUE(insideKeptItOpen) << "a press inside is ignored";
  EXPECT_EQ(box.Qry_Text(), "Glass ") << "six characters at most";
  EXPECT_FALSE(box.HasCapture());
}

TEST(kTextEntryModal, EnterTakesTheTextAndEscapeCancels)
{
  struct Case {
    const char* name;
    int key;
    int code;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"Enter", WXK_RETURN, wxID_OK, "Tyre mark"},
      {"Enter of the keypad", WXK_NUMPAD_ENTER, wxID_OK, "Tyre mark"},
      {"Escape", WXK_ESCAPE, wxID_CANCEL, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kTextEntryModal box(kScreenPoint, "Tyre", nullptr, 0);
    UserScript user(box, {Type(" mark"), Press(c.key)});
    EXPECT_EQ(box.ShowModal(), c.code);
    EXPECT_EQ(box.Qry_Text(), c.text);
    EXPECT_FALSE(box.HasCapture());
  }
}

}  // namespace
