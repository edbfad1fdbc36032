// The tool dialogs beside an open picture as windows: each loads its layout, and its controls carry
// the clicks, checks and spins to the image page and the owner.
#include "afx/MessageTarget.h"
#include "control/tests/WindowDrawingFake.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/WindowMessages.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "images/ui/tools/ImageAnnotationTools.h"
#include "images/ui/tools/ToolDialogParts.h"
#include "images/ui/tools/kDlgImageToolsAnnotation.h"
#include "images/ui/tools/kDlgImageToolsBrightness.h"
#include "images/ui/tools/kDlgImageToolsCrop.h"
#include "images/ui/tools/kDlgImageToolsRotation.h"
#include "images/ui/tools/kDlgImageToolsSaveAs.h"
#include "images/ui/tools/kDlgLabel_Area.h"
#include "shapes/shape/kShape.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/WxResourceEnvironment.h"
#include "wx/MessageEvent.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

namespace image_tools_windows_test {

[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

using control_test::WindowDrawingFake;

// Dialogs are made with new and become children of the frame in Create, so wxWidgets owns them
// from then on and the tests end them with Destroy, never delete. What a dialog does is read back
// from two places: the page, which records commands and properties, and the owner, which queues
// the messages posted to it.
class ToolWindows : public ::testing::Test {
protected:
  ToolWindows() { m_frame = new wxFrame(nullptr, wxID_ANY, "tools"); }
  ~ToolWindows() override { m_frame->Destroy(); }

  // The (command, parameter) pairs the owner was posted.
  std::vector<std::pair<WPARAM, LPARAM>> ToolRequests()
  {
    std::vector<std::pair<WPARAM, LPARAM>> requests;
    for (const PostedMessage& message : TakeMessages(m_owner.Id(), Messages::kCommandWithParameter))
      requests.emplace_back(message.wParam, message.lParam);
    return requests;
  }
  static void Send(wxWindow& dialog, UINT message, WPARAM wParam, LPARAM lParam = 0)
  {
    // Processed on the spot, not queued, so the effect can be checked on the next line and lParam
    // may carry the address of a caller's local.
    MessageEvent event(message, wParam, lParam);
    dialog.GetEventHandler()->ProcessEvent(event);
  }
  static void Toggle(wxToggleButton& button)
  {
    // SetValue sends no event, so the state is flipped first and the event sent after it, as in a
    // real click: the handler already sees the new state.
    button.SetValue(!button.GetValue());
    wxCommandEvent event(wxEVT_TOGGLEBUTTON, button.GetId());
    event.SetEventObject(&button);
    event.SetInt(button.GetValue() ? 1 : 0);
    button.GetEventHandler()->ProcessEvent(event);
  }
  static void Choose(wxRadioButton& radio)
  {
    // Selecting one radio button clears the others of its group, but sends no event; that has to
    // follow by hand.
    radio.SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio.GetId());
    event.SetEventObject(&radio);
    event.SetInt(1);
    radio.GetEventHandler()->ProcessEvent(event);
  }
  static void Spin(wxSpinButton& spin, wxEventType type)
  {
    // Only the event is sent and the control's own value stays as it was, so the dialog has to act
    // on the event's type, up or down.
    wxSpinEvent event(type, spin.GetId());
    event.SetEventObject(&spin);
    spin.GetEventHandler()->ProcessEvent(event);
  }
  // The hidden title the tools panel shows on the dialog's tab.
  static wxString TabTitle(wxWindow& dialog)
  {
    // A dialog without this control gives an empty title, the same result as one whose title is
    // blank.
    auto* title = dynamic_cast<wxStaticText*>(dialog.FindWindow(4977));
    return title == nullptr ? wxString() : title->GetLabel();
  }

  WindowDrawingFake m_page;
  kDrawWndContext m_context;
  // The handler does nothing, because the tests take the owner's messages from its queue.
  QueuedMessageTarget m_owner{[](UINT, WPARAM, LPARAM) {}};
  wxFrame* m_frame = nullptr;
};

TEST_F(ToolWindows, EachDialogLoadsItsLayoutAndNamesItsTab)
{
  struct Case {
    const char* name;
    wxWindow* dialog;
    bool created;
    const char* title;
  };
  auto* brightness = new kDlgImageToolsBrightness(m_page, m_context);
  auto* rotation = new kDlgImageToolsRotation(m_page, m_context);
  auto* annotation = new kDlgImageToolsAnnotation(m_page, m_owner.Id());
  auto* saveAs = new kDlgImageToolsSaveAs(m_owner.Id());
  auto* crop = new kDlgImageToolsCrop(m_page, m_owner.Id());
  auto* label = new kDlgLabel_Area(m_page);
  // The Create calls run while the table is filled, and their results are checked in the loop, so
  // one dialog that fails to load does not keep the rest from being tested. The doubled ampersand
  // is the label's raw text: wxWidgets reads a single one as a mnemonic mark, and GetLabel does
  // not strip it.
  const Case cases[] = {
      {"brightness", brightness, brightness->Create(m_frame), "Brightness && Contrast"},
      {"rotation", rotation, rotation->Create(m_frame), "Rotation"},
      {"annotation", annotation, annotation->Create(m_frame), "Annotation"},
      {"save as", saveAs, saveAs->Create(m_frame), "Save As"},
      {"crop", crop, crop->Create(m_frame), "Crop"},
      {"label number", label, label->Create(m_frame), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.created);
    c.dialog->Show();
    c.dialog->Layout();
    EXPECT_GT(c.dialog->GetClientSize().GetWidth(), 0);
    EXPECT_EQ(TabTitle(*c.dialog), c.title);
    c.dialog->Destroy();
  }
}

TEST_F(ToolWindows, RotationLinksTurnThePicture)
{
  auto* dialog = new kDlgImageToolsRotation(m_page, m_context);
  ASSERT_TRUE(dialog->Create(m_frame));
  Send(*dialog, Messages::kLinkClicked, 4974);
  Send(*dialog, Messages::kLinkClicked, 4248);
  Send(*dialog, Messages::kLinkClicked, 4973);
  // Three links were clicked but two commands are expected, so at least one of the ids must send
  // the page nothing. The size is asserted because the lines below index the list.
  ASSERT_EQ(m_page.commands.size(), 2U);
  EXPECT_EQ(m_page.commands[0].command, Commands::kLastRotation);
  EXPECT_EQ(m_page.commands[0].texts, (std::array<std::string, 5>{"APPLYTOALL", "ZOOMTOFIT", "", "", ""}));
  EXPECT_EQ(m_page.commands[1].command, Commands::kRotateLeft90);
  dialog->Destroy();
}

TEST_F(ToolWindows, AnnotationButtonsChooseCheckAndPutDownTheirTools)
{
  auto* dialog = new kDlgImageToolsAnnotation(m_page, m_owner.Id());
  ASSERT_TRUE(dialog->Create(m_frame));
  dialog->Show();
  // A column of the table's buttons, top to bottom, with their icons and, on a page this wide, their
  // whole texts.
  dialog->SetSize(1600, 600);
  // Each button must start below the last row of the one before it, which rules out overlap and a
  // wrong order. Starting from 0 also keeps the first button off the top edge.
  int previousBottom = 0;
  for (const AnnotationTool& tool : ImageAnnotationTools::Tools()) {
    wxToggleButton* button = dialog->Button(tool.command);
    ASSERT_NE(button, nullptr) << tool.command;
    EXPECT_EQ(button->GetLabel().ToStdString(wxConvUTF8), ImageAnnotationTools::ButtonText(tool));
    EXPECT_TRUE(button->GetBitmap().IsOk()) << tool.icon;
    EXPECT_GT(button->GetPosition().y, previousBottom);
    previousBottom = button->GetRect().GetBottom();
  }
  // A command outside the tool table has no button, and the lookup answers null instead of
  // failing.
  EXPECT_EQ(dialog->Button(Commands::kStreetTool), nullptr);

  // The page reports the line tool while the arc button is pressed. The press stays visible until
  // the idle update, which then sets the checks from the page's tool and not from the last click.
  m_page.tool = IWindowDrawing::ActiveTool{false, 0, Commands::kLineTool};
  Toggle(*dialog->Button(Commands::kArcTool));
  EXPECT_TRUE(dialog->Button(Commands::kArcTool)->GetValue());
  Send(*dialog, Messages::kIdleUpdate, 0);
  EXPECT_FALSE(dialog->Button(Commands::kArcTool)->GetValue());
  EXPECT_TRUE(dialog->Button(Commands::kLineTool)->GetValue());
  // The current tool's button again: back to the selection pointer.
  Toggle(*dialog->Button(Commands::kLineTool));
  EXPECT_FALSE(dialog->Button(Commands::kLineTool)->GetValue());
  // Pressing a tool posts its command with 1, and releasing the current one posts the selection
  // pointer with 0. The idle update between them changes the checks without posting anything.
  EXPECT_EQ(ToolRequests(),
            (std::vector<std::pair<WPARAM, LPARAM>>{{Commands::kArcTool, 1}, {Commands::kSelectionPointer, 0}}));
  dialog->Destroy();
}

TEST_F(ToolWindows, AnnotationButtonsSpanThePageAndShortenTextsThatDoNotFit)
{
  struct Case {
    const char* name;
    int width;
    bool shortens;
  };
  // The tools pane's width, where the longest texts do not fit beside their icons, and one wide enough
  // for every text; then narrow again, so that the texts come back from their shortened forms and go again.
  const Case cases[] = {{"narrow", 200, true}, {"wide", 1600, false}, {"narrow again", 200, true}};
  auto* dialog = new kDlgImageToolsAnnotation(m_page, m_owner.Id());
  ASSERT_TRUE(dialog->Create(m_frame));
  dialog->Show();
  // Taken from the helper shared by the tool dialogs, so the expected width does not depend on a
  // number fixed here.
  const int margin = tool_dialog_parts::Margin(*dialog);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialog->SetSize(c.width, 600);
    // The width between the two margins: a client width of 200 with a margin of 5 would leave 190.
    const int across = dialog->GetClientSize().GetWidth() - 2 * margin;
    int shortened = 0;
    for (const AnnotationTool& tool : ImageAnnotationTools::Tools()) {
      const wxString text = wxString::FromUTF8(ImageAnnotationTools::ButtonText(tool));
      SCOPED_TRACE(text.ToStdString(wxConvUTF8));
      wxToggleButton* button = dialog->Button(tool.command);
      ASSERT_NE(button, nullptr);
      // The button's own y and height go into the expected rectangle, so only the left edge and
      // the width are really compared.
      EXPECT_EQ(button->GetRect(), wxRect(margin, button->GetPosition().y, across, button->GetSize().GetHeight()));
      // What the button shows fits in it, and a shortened text keeps its start and tells the rest on hover.
      EXPECT_LE(button->GetBestSize().GetWidth(), across);
      const wxString label = button->GetLabel();
      // A text shown whole must have no tooltip, including one left over from an earlier, narrower
      // width.
      if (label == text) {
        EXPECT_EQ(button->GetToolTipText(), "");
        continue;
      }
      ++shortened;
      wxString start;
      // The ending may be three dots or the single ellipsis character, and start receives what
      // stands before it. If neither matched, start would be empty and the StartsWith check below
      // would pass for nothing, so this check has to stand on its own.
      EXPECT_TRUE(label.EndsWith("...", &start) || label.EndsWith(wxString::FromUTF8("\u2026"), &start));
      EXPECT_TRUE(text.StartsWith(start));
      EXPECT_EQ(button->GetToolTipText(), text);
    }
    // The count itself depends on the font; what is fixed is whether any text was shortened at
    // this width.
    EXPECT_EQ(shortened > 0, c.shortens) << shortened;
  }
  dialog->Destroy();
}

TEST_F(ToolWindows, SaveAsNamesThePictureAndExportsTheChoice)
{
  auto* dialog = new kDlgImageToolsSaveAs(m_owner.Id());
  ASSERT_TRUE(dialog->Create(m_frame));
  wxWindow* link = dialog->FindWindow(kDlgImageToolsSaveAs::kLink);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->GetLabel(), "Save %1");
  const std::string name = "IMG_0001";
  // The name travels as the address of a local string, which works because Send returns only after
  // the message has been processed.
  Send(*dialog, Messages::kSaveAsName, 0, reinterpret_cast<LPARAM>(&name));
  EXPECT_EQ(link->GetLabel(), "Save IMG_0001");
  const std::string other = "IMG_0002";
  // After the first name the label no longer holds %1, so the second name appears only if the
  // dialog fills in its original text again and not the label on show.
  Send(*dialog, Messages::kSaveAsName, 0, reinterpret_cast<LPARAM>(&other));
  EXPECT_EQ(link->GetLabel(), "Save IMG_0002");

  Send(*dialog, Messages::kLinkClicked, kDlgImageToolsSaveAs::kLink);
  auto* edited = dynamic_cast<wxRadioButton*>(dialog->FindWindow(kDlgImageToolsSaveAs::kEdited));
  ASSERT_NE(edited, nullptr);
  Choose(*edited);
  Send(*dialog, Messages::kLinkClicked, kDlgImageToolsSaveAs::kLink);
  const std::vector<PostedMessage> posted = TakeMessages(m_owner.Id(), Messages::kExportPicture);
  ASSERT_EQ(posted.size(), 2U);
  // The first click came before any choice and exports 1, the layout's starting state; after the
  // edited picture is chosen the same link exports 0.
  EXPECT_EQ(posted[0].wParam, 1U);
  EXPECT_EQ(posted[1].wParam, 0U);
  dialog->Destroy();
}

TEST_F(ToolWindows, CropTakesItsDestinationStartsEndsAndEndsWhenHidden)
{
  kShape pending;
  // The page is pointed at a local shape, so the test can read property 11001 from it directly and
  // see whether a destination reached the crop.
  m_page.pendingShape = &pending;
  auto* dialog = new kDlgImageToolsCrop(m_page, m_owner.Id());
  ASSERT_TRUE(dialog->Create(m_frame));
  dialog->Show();
  wxToggleButton* button = dialog->CropButton();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetLabel(), "Crop");
  EXPECT_TRUE(button->GetBitmap().IsOk());
  EXPECT_GT(button->GetPosition().y, dialog->FindWindow(kDlgImageToolsCrop::kButtonSeparator)->GetPosition().y);

  // Not cropping: the destination waits for the crop button.
  auto* clipboard = dynamic_cast<wxRadioButton*>(dialog->FindWindow(kDlgImageToolsCrop::kClipboard));
  ASSERT_NE(clipboard, nullptr);
  Choose(*clipboard);
  EXPECT_EQ(pending.Qry_Property(11001), "");
  Toggle(*button);
  EXPECT_TRUE(button->GetValue());

  // Cropping: a destination goes to the crop under way, the button ends it, and so does hiding.
  m_page.tool = IWindowDrawing::ActiveTool{true, 0, Commands::kCropTool};
  auto* replace = dynamic_cast<wxRadioButton*>(dialog->FindWindow(kDlgImageToolsCrop::kReplaceImage));
  ASSERT_NE(replace, nullptr);
  Choose(*replace);
  EXPECT_EQ(pending.Qry_PropertyInt(11001), 2);
  Toggle(*button);
  EXPECT_FALSE(button->GetValue());
  // The button was released, but the page still has the crop tool, so the idle update presses it
  // again. That also sets up the next step, which hides the dialog during a crop.
  Send(*dialog, Messages::kIdleUpdate, 0);
  EXPECT_TRUE(button->GetValue());
  dialog->Hide();
  EXPECT_FALSE(button->GetValue());
  // The two pointer requests have different causes, first the released button and then hiding.
  // Choosing a destination posts nothing to the owner.
  EXPECT_EQ(ToolRequests(),
            (std::vector<std::pair<WPARAM, LPARAM>>{
                {Commands::kCropTool, 1}, {Commands::kSelectionPointer, 0}, {Commands::kSelectionPointer, 0}}));
  dialog->Destroy();
}

TEST_F(ToolWindows, TheLabelNumberStepsTheDrawingsPropertyAndStaysPositive)
{
  // Set before Create, because the first text shown is expected to come from the drawing.
  m_page.properties[1018] = "2";
  auto* dialog = new kDlgLabel_Area(m_page);
  ASSERT_TRUE(dialog->Create(m_frame));
  dialog->Show();
  auto* text = dynamic_cast<wxStaticText*>(dialog->FindWindow(kDlgLabel_Area::kValueText));
  auto* spin = dynamic_cast<wxSpinButton*>(dialog->FindWindow(kDlgLabel_Area::kSpin));
  ASSERT_NE(text, nullptr);
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(text->GetLabel(), "2");

  Spin(*spin, wxEVT_SPIN_UP);
  EXPECT_EQ(m_page.properties[1018], "3");
  EXPECT_EQ(text->GetLabel(), "3");
  // Four steps down from 3 give 2, then 1, and the last two change nothing, since the number stops
  // at 1.
  for (int step = 0; step < 4; ++step)
    Spin(*spin, wxEVT_SPIN_DOWN);
  EXPECT_EQ(m_page.properties[1018], "1");
  EXPECT_EQ(text->GetLabel(), "1");

  // The idle update follows the drawing; a number that is not positive shows 1.
  m_page.properties[1018] = "9";
  Send(*dialog, Messages::kIdleUpdate, 0);
  EXPECT_EQ(text->GetLabel(), "9");
  m_page.properties[1018] = "-3";
  Send(*dialog, Messages::kIdleUpdate, 0);
  EXPECT_EQ(text->GetLabel(), "1");
  dialog->Destroy();
}

TEST_F(ToolWindows, TheLabelNumbersSpinBarShowsBothButtonsAndStepsBothWays)
{
  m_page.properties[1018] = "4";
  auto* dialog = new kDlgLabel_Area(m_page);
  ASSERT_TRUE(dialog->Create(m_frame));
  dialog->Show();
  auto* text = dynamic_cast<wxStaticText*>(dialog->FindWindow(kDlgLabel_Area::kValueText));
  auto* spin = dynamic_cast<wxSpinButton*>(dialog->FindWindow(kDlgLabel_Area::kSpin));
  ASSERT_NE(text, nullptr);
  ASSERT_NE(spin, nullptr);
  // Positions and screen coordinates mean something only once the window is really on screen, so
  // wait for that before measuring or clicking.
  ASSERT_TRUE(DispatchUntil([&] { return spin->IsShownOnScreen() && dialog->GetClientSize().x > 0; }));
  EXPECT_GE(spin->GetSize().x, spin->GetBestSize().x) << "wide enough for both of its buttons";
  EXPECT_TRUE(wxRect(dialog->GetClientSize()).Contains(spin->GetRect()));
  // GetRight is the last column inside the text, so + 1 is the first column after it: no gap and
  // no overlap.
  EXPECT_EQ(text->GetRect().GetRight() + 1, spin->GetPosition().x) << "the number directly left of it";
  wxWindow* caption = dialog->FindWindow(tool_dialog_parts::kCaption);
  ASSERT_NE(caption, nullptr);
  // The caption's best size is used because its control may be wider than the words in it; only
  // the words must stay clear of the number.
  EXPECT_LE(caption->GetPosition().x + caption->GetBestSize().x, text->GetPosition().x)
      << "clear of the caption's text";

  // The toolkit draws the bar as a "-" button then a "+" button: the middles of its outer quarters.
  const wxRect bar = spin->GetScreenRect();
  wxUIActionSimulator simulator;
  const auto click = [&](bool plus) {
    simulator.MouseMove(plus ? bar.GetRight() - bar.GetWidth() / 8 : bar.GetLeft() + bar.GetWidth() / 8,
                        bar.GetTop() + bar.GetHeight() / 2);
    simulator.MouseClick();
  };
  click(true);
  // Simulated clicks come back through the event queue, so the property is waited for instead of
  // being checked at once.
  EXPECT_TRUE(DispatchUntil([&] { return m_page.properties[1018] == "5"; })) << m_page.properties[1018];
  EXPECT_EQ(text->GetLabel(), "5");
  click(false);
  click(false);
  // Both clicks must count: 5 goes to 4 and then to 3.
  EXPECT_TRUE(DispatchUntil([&] { return m_page.properties[1018] == "3"; })) << m_page.properties[1018];
  EXPECT_EQ(text->GetLabel(), "3");
  dialog->Destroy();
}

}  // namespace image_tools_windows_test
