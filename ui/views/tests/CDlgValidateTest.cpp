// The validation strip's window: its layout with the flat white buttons and the coloured message, its font,
// command 40047 as the Next button, the message following the strip's width, the white background,
// Enter and Escape doing nothing, the idle message, and its problems going with its window.
#include "ui/views/CDlgValidate.h"

#include "core/commands/EditorFrameCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/ui/CColorStatic.h"
#include "core/ui/ModuleUiFont.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/controls/OwnerDrawnButton.h"
#include "ui/views/tests/StripViewFake.h"
#include "wx/MessageEvent.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/weakref.h>

namespace validation_strip_test {
namespace {

// The initialiser registers the environment before main starts the tests. GoogleTest takes
// ownership of it, so nothing here deletes it, and the pointer itself is not read again.
[[maybe_unused]] const ::testing::Environment* const g_stripEnvironment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

// A real strip window in a shown frame, over a fake view that supplies the rules and records what
// the strip asks. The frame counts the keys and button events that climb out of the strip.
class StripWindowTest : public ::testing::Test {
protected:
  StripWindowTest()
  {
    strings.Set(ValidationStrip::kStrNoErrors, "Validation Complete. No errors found.");
    // Neither counter skips its event, so a count above zero means that the strip let something
    // through to its parent.
    frame->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent&) { ++frameKeys; });
    frame->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++frameButtons; });
    strip = new CDlgValidate(view);
    created = strip->Create(frame);
    frame->Show();
  }
  ~StripWindowTest() override
  {
    // Destroying a frame only marks it for deletion; dispatching lets that happen here, while the
    // fake view that the strip refers to still exists. Members go after this body has run.
    frame->Destroy();
    DispatchPendingEvents();
  }
  void ThreeProblems()
  {
    // Two problems lie on drawing 11 and one on drawing 12. With three of them the last index is
    // 2, so Next stays enabled at indexes 0 and 1 and is disabled at 2.
    view.rules.emplace_back(11, std::vector<std::uint32_t>{1, 101}, "First is required.");
    view.rules.emplace_back(11, std::vector<std::uint32_t>{1, 102}, "Second is required.");
    view.rules.emplace_back(12, std::vector<std::uint32_t>{1, 201}, "Third is required.");
  }
  void Press(int id)
  {
    // Handed to the button itself, from where a command event climbs to its parents as a real
    // click does.
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(strip->FindWindow(id));
    strip->FindWindow(id)->ProcessWindowEvent(click);
  }

  FakeStringTable strings;
  StripViewFake view;
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "strip", wxDefaultPosition, wxSize(700, 200));
  CDlgValidate* strip = nullptr;
  bool created = false;
  int frameKeys = 0;
  int frameButtons = 0;
};

TEST_F(StripWindowTest, TheLayoutHasTwoFlatWhiteButtonsAndARedMessageOnWhite)
{
  ASSERT_TRUE(created);
  auto* validate = dynamic_cast<OwnerDrawnButton*>(strip->FindWindow(CDlgValidate::kValidateButtonId));
  auto* next = dynamic_cast<OwnerDrawnButton*>(strip->FindWindow(CDlgValidate::kNextButtonId));
  auto* message = dynamic_cast<CColorStatic*>(strip->FindWindow(CDlgValidate::kMessageId));
  ASSERT_NE(validate, nullptr);
  ASSERT_NE(next, nullptr);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(validate->GetLabel(), "Validate");
  EXPECT_EQ(next->GetLabel(), "Next >>");
  EXPECT_EQ(validate->GetLook(), OwnerDrawnButton::Look::kPlain);
  EXPECT_EQ(next->GetBackgroundColour(), *wxWHITE);
  EXPECT_FALSE(next->IsEnabled()) << "nothing to go to yet";
  EXPECT_LT(validate->GetPosition().x, next->GetPosition().x);
  EXPECT_LT(next->GetPosition().x, message->GetPosition().x);
  // A COLORREF holds red in its lowest byte, so 0x0000FF is red and not blue.
  EXPECT_EQ(message->GetTextColor(), 0x0000FFu);
  EXPECT_EQ(message->GetBackColor(), 0xFFFFFFu);
  EXPECT_EQ(message->GetFormat(), 0x824u);
}

TEST_F(StripWindowTest, TheButtonsAndTheMessageTakeTheModulesFont)
{
  ASSERT_TRUE(created);
  const wxFont font = ModuleUiFont();
  for (const int id : {CDlgValidate::kValidateButtonId, CDlgValidate::kNextButtonId, CDlgValidate::kMessageId}) {
    SCOPED_TRACE(id);
    const wxFont shown = strip->FindWindow(id)->GetFont();
    EXPECT_EQ(shown.GetPointSize(), font.GetPointSize());
    EXPECT_EQ(shown.GetFaceName(), font.GetFaceName());
  }
}

TEST_F(StripWindowTest, Command40047IsTheNextButton)
{
  ASSERT_TRUE(created);
  ThreeProblems();
  // Validate collects the problems and calls Next itself, which moves the index from −1 to 0 and
  // so shows the first one.
  Press(CDlgValidate::kValidateButtonId);
  EXPECT_EQ(strip->MessageStatic().GetText(), "First is required.");
  EXPECT_TRUE(strip->NextButton().IsEnabled());

  // Sent to the strip as a menu command, without any button taking part; the index goes from 0 to
  // 1.
  wxCommandEvent command(wxEVT_MENU, Commands::kNextValidation);
  strip->ProcessWindowEvent(command);
  EXPECT_EQ(strip->MessageStatic().GetText(), "Second is required.");
  Press(CDlgValidate::kNextButtonId);
  EXPECT_EQ(strip->MessageStatic().GetText(), "Third is required.");
  EXPECT_FALSE(strip->NextButton().IsEnabled());
  ASSERT_EQ(view.sent.size(), 3u);
  EXPECT_EQ(view.sent[1].path, (std::vector<DWORD>{1, 102})) << "40047 sent the second problem";
}

TEST_F(StripWindowTest, TheIdleMessageShowsTheFocusedItemsMessage)
{
  ASSERT_TRUE(created);
  ThreeProblems();
  Press(CDlgValidate::kValidateButtonId);
  // The focus is put on the third problem while the strip still stands at the first, so the text
  // expected below can come only from the focused path, not from the strip's index.
  view.boundDrawing = 11;
  view.focus = {1, 201};
  view.itemMessages[{1, 201}] = "Third is required.";
  SendMessageToDescendants(*frame, Messages::kIdleUpdate, 0, 0);
  EXPECT_EQ(strip->MessageStatic().GetText(), "Third is required.");
  EXPECT_EQ(strip->MessageStatic().GetTextColor(), 0x0000FFu);
}

TEST_F(StripWindowTest, TheMessageFollowsTheStripsWidthFromItsLeftAndTop)
{
  ASSERT_TRUE(created);
  // Settles the layout at a known width first, so that the difference measured below comes from
  // the second resize alone.
  strip->SetSize(0, 0, 500, strip->GetSize().y);
  DispatchPendingEvents();
  const wxRect before = strip->MessageStatic().GetRect();
  strip->SetSize(0, 0, 540, strip->GetSize().y);
  // The resize may reach the message through a later event, so the test waits up to two seconds
  // for its rectangle to change.
  ASSERT_TRUE(DispatchUntil([&] { return strip->MessageStatic().GetRect() != before; }, std::chrono::seconds(2)));
  const wxRect after = strip->MessageStatic().GetRect();
  // The 540 − 500 = 40 added pixels all go into the message's width.
  EXPECT_EQ(after.GetWidth(), before.GetWidth() + 40);
  EXPECT_EQ(after.GetPosition(), before.GetPosition());
  EXPECT_EQ(after.GetHeight(), before.GetHeight());
}

TEST_F(StripWindowTest, TheBackgroundIsWhite)
{
  ASSERT_TRUE(created);
  wxBitmap bitmap(strip->GetClientSize());
  wxMemoryDC dc(bitmap);
  // The bitmap starts black, so a white pixel afterwards must have been painted by the strip's
  // erase handler.
  dc.SetBackground(*wxBLACK_BRUSH);
  dc.Clear();
  wxEraseEvent erase(strip->GetId(), &dc);
  erase.SetEventObject(strip);
  EXPECT_TRUE(strip->ProcessWindowEvent(erase)) << "the strip erases itself";
  // The bitmap has to leave the device context before its pixels are read.
  dc.SelectObject(wxNullBitmap);
  const wxImage image = bitmap.ConvertToImage();
  EXPECT_EQ(wxColour(image.GetRed(1, 1), image.GetGreen(1, 1), image.GetBlue(1, 1)).GetAsString(),
            wxColour(*wxWHITE).GetAsString());
}

TEST_F(StripWindowTest, EnterAndEscapeDoNothing)
{
  ASSERT_TRUE(created);
  for (const int key : {WXK_RETURN, WXK_ESCAPE}) {
    wxKeyEvent press(wxEVT_CHAR_HOOK);
    press.m_keyCode = key;
    press.SetEventObject(strip);
    strip->ProcessWindowEvent(press);
  }
  // The button ids that a dialog's Enter and Escape stand for are sent directly too, in case they
  // arrive without a key.
  for (const int id : {wxID_OK, wxID_CANCEL}) {
    wxCommandEvent button(wxEVT_BUTTON, id);
    strip->ProcessWindowEvent(button);
  }
  EXPECT_EQ(frameKeys, 0) << "the keys stop at the strip";
  EXPECT_EQ(frameButtons, 0) << "OK and Cancel close nothing";
  EXPECT_TRUE(strip->IsShown());
}

TEST_F(StripWindowTest, DestroyingTheWindowDeletesTheStripAndItsProblems)
{
  ASSERT_TRUE(created);
  ThreeProblems();
  Press(CDlgValidate::kValidateButtonId);
  // The weak reference turns null when the window is deleted, whereas the fixture's plain pointer
  // would keep its old value.
  const wxWeakRef<CDlgValidate> watch(strip);
  strip->Destroy();
  DispatchPendingEvents();
  EXPECT_FALSE(watch);
  // The strip holds its problems in unique pointers, so all three must have gone with the window.
  EXPECT_EQ(view.deletedProblems, 3);
}

}  // namespace
}  // namespace validation_strip_test
