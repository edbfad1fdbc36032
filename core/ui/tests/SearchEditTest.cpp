// The search box: when its owner's search runs (on a countdown the test runs out by hand), the clear
// button, a callback that is not set, a countdown that cannot start, and its painting: the frame, the
// cue text and the button's pictures and colours.
#include "core/ui/SearchEdit.h"

#include "core/ui/SearchEditButton.h"
#include "core/ui/SearchEditEdit.h"
#include "reslib/CurrentResourceLibrary.h"
#include "reslib/ResourceLibrary.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualSearchTimer.h"
#include "wx/WxRuntime.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/dcmemory.h>
#include <wx/frame.h>

namespace search_edit_test {
namespace {

using Calls = std::vector<std::string>;

// Colours are compared as text of the form #RRGGBB, so a failed check prints both colours
// readably.
std::string Html(const wxColour& colour)
{
  return colour.GetAsString(wxC2S_HTML_SYNTAX).utf8_string();
}

std::string Pixel(const wxImage& image, int x, int y)
{
  return Html(wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)));
}

// Whether any pixel of the rectangle is the colour.
bool HasColour(const wxImage& image, const wxRect& rect, const wxColour& colour)
{
  // GetBottom and GetRight are the last row and column inside the rectangle, hence the <=: a
  // rectangle at x 0 that is 5 wide covers columns 0 to 4.
  for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y)
    for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x)
      if (Pixel(image, x, y) == Html(colour))
        return true;
  return false;
}

class SearchEditTest : public ::testing::Test {
public:
  // The library in use is remembered before another is set, because it is shared by the whole
  // process and the destructor has to put it back.
  SearchEditTest() : m_previousLibrary(CurrentResourceLibrary())
  {
    std::string error;
    EXPECT_TRUE(EnsureWxRuntime(&error)) << error;
    const char* build = std::getenv("QUENDA_BUILD_DIR");
    EXPECT_NE(build, nullptr) << "QUENDA_BUILD_DIR names the build folder holding Lang/EN/libTavlex.so";
    if (build != nullptr)
      SetCurrentResourceLibrary(ResourceLibrary::Open(std::filesystem::path(build) / "Lang" / "EN" / "libTavlex.so"));
    frame = new wxFrame(nullptr, wxID_ANY, "search", wxDefaultPosition, wxSize(300, 100));
    box = new Ribbon::SearchEdit;
    EXPECT_TRUE(box->Create(frame, wxRect(10, 10, 200, 22)));
    // The countdown is the test's own: a pause ends only when a test calls RunOut, so no test
    // waits for real time or depends on it.
    box->SetTimer(timer.Maker());
    box->SetSearchCallback([this](const std::string& text) { calls.push_back(text); });
    box->SetCueText("Search");
    box->GetButton()->LoadIcons();
  }
  ~SearchEditTest() override
  {
    // The window goes first, while the timer and the list of calls that its callbacks reach
    // through this fixture still exist; the library is put back only after that.
    frame->Destroy();
    DispatchPendingEvents();
    SetCurrentResourceLibrary(m_previousLibrary);
  }

  // Each letter is appended by itself, so the edit reports one change per letter, as it does for
  // real keys. The text is taken byte by byte and therefore has to be ASCII.
  void Type(const std::string& text)
  {
    for (char letter : text)
      Edit().AppendText(wxString(letter));
  }
  void PressEnter()
  {
    // The event is handed straight to the edit and handled before the call returns, so a test can
    // check the calls on the next line. Its id and object are those the edit itself would give.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, Ribbon::SearchEdit::kEditId);
    enter.SetEventObject(&Edit());
    Edit().ProcessWindowEvent(enter);
  }
  void ClickButton()
  {
    Ribbon::SearchEditButton& button = *box->GetButton();
    // A click is a press and a release, both at a point inside the button, which is 20 by 18
    // pixels.
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
      wxMouseEvent mouse(type);
      mouse.SetPosition(wxPoint(5, 5));
      mouse.SetEventObject(&button);
      button.ProcessWindowEvent(mouse);
    }
  }
  Ribbon::SearchEditEdit& Edit() { return *box->GetEdit(); }

  std::shared_ptr<const ResourceLibrary> m_previousLibrary;
  wxFrame* frame = nullptr;
  Ribbon::SearchEdit* box = nullptr;
  ManualSearchTimer timer;
  Calls calls;
};

TEST_F(SearchEditTest, TheSearchRunsAfterThePauseOrAtOnceOnEnter)
{
  struct Case {
    const char* name;
    std::function<void(SearchEditTest&)> act;
    Calls expected;
  };
  const std::vector<Case> cases = {
      {"three quick keys, then the pause",
       [](SearchEditTest& t) {
         t.Type("abc");
         EXPECT_TRUE(t.calls.empty()) << "nothing before the pause";
         EXPECT_EQ(t.timer.starts, (std::vector<int>{400, 400, 400})) << "every key starts the pause again";
         // The second RunOut shows that a pause searches once: it finds no countdown running, and
         // the calls stay at the single "abc".
         t.timer.RunOut();
         t.timer.RunOut();
       },
       {"abc"}},
      {"Enter after typing, then the pause",
       [](SearchEditTest& t) {
         t.Type("ab");
         t.PressEnter();
         EXPECT_EQ(t.calls, Calls{"ab"}) << "at once";
         // Enter searches at once but leaves the countdown running, so the same text is searched
         // for a second time when the pause ends.
         t.timer.RunOut();
       },
       {"ab", "ab"}},
      {"Enter on an empty box",
       [](SearchEditTest& t) {
         t.PressEnter();
         // No key was typed, so no countdown runs, and the one search for the empty text is the
         // one Enter made.
         t.timer.RunOut();
       },
       {""}},
      {"the clear button with no text", [](SearchEditTest& t) { t.ClickButton(); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // ChangeValue, unlike SetValue, reports no change of text, so emptying the box between cases
    // starts no countdown. The box is shared by all the cases, so the timer and the calls are
    // reset as well.
    Edit().ChangeValue(wxString());
    timer.starts.clear();
    timer.running = false;
    calls.clear();
    c.act(*this);
    EXPECT_EQ(calls, c.expected);
  }
}

TEST_F(SearchEditTest, TheClearButtonEmptiesTheBoxAndSearchesForNothingAfterThePause)
{
  Type("oak");
  // Ends the pause of the typing, so that "oak" is already among the calls and whatever follows
  // comes from the clear button.
  timer.RunOut();
  EXPECT_EQ(box->GetButton()->GetMode(), Ribbon::SearchEditButton::kClear);
  ClickButton();
  EXPECT_EQ(box->GetText(), "");
  EXPECT_EQ(box->GetButton()->GetMode(), Ribbon::SearchEditButton::kSearch) << "the search picture at once";
  EXPECT_EQ(calls, Calls{"oak"}) << "the empty search waits for the pause";
  EXPECT_EQ(timer.starts.back(), 400);
  timer.RunOut();
  EXPECT_EQ(calls, (Calls{"oak", ""}));
  // The focus may arrive only with later events, so they are dispatched until it does.
  EXPECT_TRUE(DispatchUntil([this] { return Edit().HasFocus(); })) << "the edit takes the focus";
}

TEST_F(SearchEditTest, WithoutASearchNothingRunsAndAFailedPauseLeavesOnlyEnter)
{
  // With no callback set, both the end of the pause and Enter have to pass without calling
  // anything.
  box->SetSearchCallback(nullptr);
  Type("x");
  timer.RunOut();
  PressEnter();
  EXPECT_TRUE(calls.empty());

  box->SetSearchCallback([this](const std::string& text) { calls.push_back(text); });
  timer.startSucceeds = false;
  LogCapture log;
  // The "x" typed above is still in the box, so the search that Enter runs below is for "xy". The
  // failed start leaves no countdown for RunOut to end, only a line in the log.
  Type("y");
  timer.RunOut();
  EXPECT_TRUE(calls.empty());
  EXPECT_NE(log.Text().find("SetTimer() failed! Error: "), std::string::npos);
  PressEnter();
  EXPECT_EQ(calls, Calls{"xy"});
}

TEST_F(SearchEditTest, TheEditAndButtonSitInsideTheFrame)
{
  EXPECT_EQ(box->GetId(), 8654);
  EXPECT_TRUE(box->HasFlag(wxCLIP_SIBLINGS));
  // The inner rectangle is (1, 1, 198, 20).
  EXPECT_EQ(Edit().GetRect(), wxRect(1, 1, 198 - 22, 20));
  // The inner rectangle ends at x 199, so the button starts at 199 - 21 = 178 and leaves one pixel
  // free on its right, above and below. The edit ends at 1 + 176 = 177, one pixel before the
  // button.
  EXPECT_EQ(box->GetButton()->GetRect(), wxRect(1 + 198 - 21, 2, 20, 18));
  EXPECT_EQ(Edit().GetId(), 1);
  EXPECT_EQ(box->GetButton()->GetId(), 2);
}

TEST_F(SearchEditTest, TheBoxIsWhiteInsideItsFrame)
{
  wxBitmap bitmap(40, 22);
  {
    // The inner block ends the DC's life and so releases the bitmap before it is converted to an
    // image.
    wxMemoryDC dc(bitmap);
    // Black is neither the frame's colour nor the fill's, so a pixel left unpainted fails the
    // checks below.
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    Ribbon::SearchEdit::RenderFrame(dc, wxSize(40, 22));
  }
  const wxImage image = bitmap.ConvertToImage();
  const std::string frameColour = "#66A7E8";
  EXPECT_EQ(Pixel(image, 0, 0), frameColour);
  EXPECT_EQ(Pixel(image, 39, 21), frameColour);
  EXPECT_EQ(Pixel(image, 20, 0), frameColour);
  EXPECT_EQ(Pixel(image, 1, 1), "#FFFFFF");
  // The innermost corner on the other side: with the last pixel at (39, 21), the frame is one
  // pixel thick.
  EXPECT_EQ(Pixel(image, 38, 20), "#FFFFFF");
}

TEST_F(SearchEditTest, AnEmptyUnfocusedBoxShowsTheCueInGrey)
{
  EXPECT_TRUE(Edit().ShowsCue());
  wxBitmap bitmap(176, 20);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    Edit().RenderCue(dc, wxSize(176, 20));
  }
  const wxImage image = bitmap.ConvertToImage();
  const wxColour grey(0x7F, 0x7F, 0x7F);
  EXPECT_EQ(Pixel(image, 0, 0), "#FFFFFF");
  // The height is 20, so the cue starts at x 5 and columns 0 to 4 hold no grey.
  EXPECT_FALSE(HasColour(image, wxRect(0, 0, 5, 20), grey)) << "a quarter of the height in";
  EXPECT_TRUE(HasColour(image, wxRect(5, 0, 60, 20), grey));

  // A long cue is cut with an ellipsis within the edit.
  Edit().SetCueText(std::string(200, 'W'));
  wxBitmap narrow(60, 20);
  {
    wxMemoryDC dc(narrow);
    Edit().RenderCue(dc, wxSize(60, 20));
  }
  EXPECT_TRUE(HasColour(narrow.ConvertToImage(), wxRect(40, 0, 20, 20), *wxWHITE));

  struct Case {
    const char* name;
    bool focused;
    const char* text;
    bool cue;
  };
  for (const Case& c : {Case{"empty, unfocused", false, "", true}, Case{"focused", true, "", false},
                        Case{"with text", false, "oak", false}})
  {
    SCOPED_TRACE(c.name);
    Edit().ChangeValue(wxString::FromUTF8(c.text));
    // The change of focus is told by an event sent by hand, so the case does not depend on the
    // desktop giving the window the focus.
    wxFocusEvent focus(c.focused ? wxEVT_SET_FOCUS : wxEVT_KILL_FOCUS);
    focus.SetEventObject(&Edit());
    Edit().ProcessWindowEvent(focus);
    EXPECT_EQ(Edit().ShowsCue(), c.cue);
  }
}

TEST_F(SearchEditTest, TheButtonShowsThePictureOfItsModeAndThePressedColours)
{
  struct Case {
    const char* name;
    int mode;
    bool pressed;
    bool filled;
  };
  for (const Case& c : {Case{"search", 0, false, false}, Case{"search pressed", 0, true, true},
                        Case{"clear", 1, false, false}, Case{"clear pressed", 1, true, true}})
  {
    SCOPED_TRACE(c.name);
    Ribbon::SearchEditButton& button = *box->GetButton();
    // The mode also says whether the box has text: 0 shows the search picture, 1 the clear
    // picture.
    button.SetHasText(c.mode);
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetEventObject(&button);
    if (c.pressed)
      button.ProcessWindowEvent(down);
    ASSERT_TRUE(button.CurrentIcon().IsOk());
    wxBitmap bitmap(20, 18);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxBLACK_BRUSH);
      dc.Clear();
      button.Render(dc, wxSize(20, 18));
    }
    const wxImage image = bitmap.ConvertToImage();
    // The icon is drawn centred at (2, 1); the corners are fill or frame only.
    EXPECT_EQ(Pixel(image, 0, 0), std::string(c.filled ? "#66A7E8" : "#FFFFFF"));
    EXPECT_EQ(Pixel(image, 1, 1), std::string(c.filled ? "#D1E8FF" : "#FFFFFF"));
    const wxImage icon = wxBitmap(button.CurrentIcon()).ConvertToImage();
    // Only fully opaque pixels of the icon are compared, since the others let the fill show
    // through. The offset centres 16 by 16 in 20 by 18: (20 - 16) / 2 = 2 and (18 - 16) / 2 = 1.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (icon.HasAlpha() && icon.GetAlpha(x, y) == 255) {
          ASSERT_EQ(Pixel(image, x + 2, y + 1), Pixel(icon, x, y)) << x << "," << y;
        }
    if (c.pressed) {
      wxMouseEvent up(wxEVT_LEFT_UP);
      // Released outside the button, which has to end the pressed state too; the next case uses
      // the same button.
      up.SetPosition(wxPoint(-5, -5));
      up.SetEventObject(&button);
      button.ProcessWindowEvent(up);
    }
    EXPECT_FALSE(button.IsPressed());
  }
}

}  // namespace
}  // namespace search_edit_test
