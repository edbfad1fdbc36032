/*
 * Tests the check-list, command and image export dialogs, first on their own and then through the
 * seams by which other code opens them. Some tests create a dialog without a modal loop and work
 * its controls directly. Others call a Run function while a ModalDriver is alive, which queues an
 * action that fills in the fields and ends the dialog from inside its own modal loop. The display
 * metrics, the message setting and the seams are process-wide, so the fixtures and SeamGuard save
 * them and put them back. The last test installs the dialogs and identifies each one opened by its
 * window name.
 */
#include "control/firstuse/CaseDialogs.h"
#include "core/display/DisplayMetricsSource.h"
#include "core/display/ImageExportFormats.h"
#include "core/seams/desktop/CommandPrompt.h"
#include "core/settings/CachedSettingQueries.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/rendering/ExportFileRules.h"
#include "forms/ui/dialogs/CFormItemPropEditorDlg.h"
#include "profile/ProfileFile.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempProfile.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/dialogs/CImageExportDlg.h"
#include "ui/dialogs/GeneralDialogsInstall.h"
#include "ui/dialogs/kChecklistDlg.h"
#include "ui/dialogs/kCommandDlg.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

namespace general_dialogs_test {

// Initialising this at namespace scope registers the environment before main runs the tests.
// GoogleTest takes ownership of the pointer, so nothing here deletes it.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

namespace {

// Runs the action inside each dialog's modal loop; records the dialogs' layouts by their classes.
class ModalDriver : public wxModalDialogHook {
public:
  // The hook is active from here until the destructor, so a driver has to be constructed before
  // the call that opens the dialog and stay alive until that call returns.
  explicit ModalDriver(std::function<void(wxDialog&)> action) : m_action(std::move(action)) { Register(); }
  ~ModalDriver() override { Unregister(); }

  // Counts the dialogs that entered ShowModal while this driver was registered, whether or not the
  // action has run yet.
  int shown = 0;

protected:
  // wx calls this before the modal loop starts, so the action can only be queued here. Returning
  // wxID_NONE lets the dialog open normally; another value would become ShowModal's result without
  // the dialog being shown.
  int Enter(wxDialog* dialog) override
  {
    ++shown;
    Act(*dialog);
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

private:
  // The queued call may be dispatched before the dialog has become modal, and EndModal is valid
  // only on a modal dialog. In that case the call queues itself again until IsModal holds. It
  // holds the driver and the dialog by reference, so both must still exist when it runs.
  void Act(wxDialog& dialog)
  {
    wxTheApp->CallAfter([this, &dialog] {
      if (!dialog.IsModal())
        Act(dialog);
      else
        m_action(dialog);
    });
  }

  std::function<void(wxDialog&)> m_action;
};

// Sends the button's command event directly, without mouse or focus, and lets it propagate from
// the button to the dialog's handlers as a real click does. A missing button fails the test with
// its id, but ASSERT_NE leaves only this helper, not the calling test.
void Click(wxWindow& dialog, int id)
{
  wxWindow* button = dialog.FindWindow(id);
  ASSERT_NE(button, nullptr) << id;
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(button);
  button->HandleWindowEvent(click);
}

// Finds a control by id and checks its class with the cast. A wrong id and a wrong control type
// are both reported with the id.
template <typename Control>
Control& Field(wxWindow& dialog, int id)
{
  auto* control = dynamic_cast<Control*>(dialog.FindWindow(id));
  EXPECT_NE(control, nullptr) << id;
  return *control;
}

// The seams the dialogs go into, restored after each test.
class SeamGuard {
public:
  // The drawing and prompt setters return what was installed before, so setting an empty value is
  // how the old one is read. The body then puts both back, which leaves the seams as they were
  // once construction ends. The other two have getters and need no such swap.
  SeamGuard()
      : m_drawing(SetDrawingDialogs({})),
        m_prompt(SetCommandPrompt({})),
        m_chooser(GetGridColumnChooser()),
        m_case(g_caseDialogs.Get())
  {
    SetDrawingDialogs(m_drawing);
    SetCommandPrompt(m_prompt);
  }
  ~SeamGuard()
  {
    SetDrawingDialogs(m_drawing);
    SetCommandPrompt(m_prompt);
    SetGridColumnChooser(m_chooser);
    g_caseDialogs.Set(m_case);
  }

private:
  DrawingDialogs m_drawing;
  CommandPrompt m_prompt;
  GridColumnChooser m_chooser;
  CaseDialogs m_case;
};

// ---- the check-list dialog

class ChecklistDialog : public ::testing::Test {
protected:
  // wx deletes a destroyed top-level window later rather than at once, so pending events are
  // dispatched here to keep the dialog from lingering into the next test.
  void TearDown() override
  {
    if (m_dialog != nullptr)
      m_dialog->Destroy();
    DispatchPendingEvents();
  }
  // Creates the dialog without a modal loop. The dialog gets the address of the caller's vector,
  // so items must outlive it. The prompt is set before Create, which builds the controls that show
  // it.
  kChecklistDlg& Open(std::vector<std::string>& items)
  {
    m_dialog = new kChecklistDlg(&items);
    m_dialog->prompt = "Select Grid Columns";
    EXPECT_TRUE(m_dialog->Create(nullptr));
    return *m_dialog;
  }
  wxCheckListBox& List() { return Field<wxCheckListBox>(*m_dialog, kChecklistDlg::kList); }

  kChecklistDlg* m_dialog = nullptr;
};

TEST_F(ChecklistDialog, ListsTheTextsUntickedUnderThePrompt)
{
  std::vector<std::string> items = {"Type", "ID", "Name"};
  Open(items);
  EXPECT_EQ(Field<wxTextCtrl>(*m_dialog, kChecklistDlg::kPromptEdit).GetValue(), "Select Grid Columns");
  ASSERT_EQ(List().GetCount(), 3u);
  EXPECT_EQ(List().GetString(2), "Name");
  for (unsigned int i = 0; i < 3; ++i)
    EXPECT_FALSE(List().IsChecked(i));
}

// One item is ticked by hand first, so Select All starts from a mixed state and must tick the
// others without toggling that one off.
TEST_F(ChecklistDialog, SelectAllAndSelectNoneTickAndUntickEveryItem)
{
  std::vector<std::string> items = {"Type", "ID", "Name"};
  Open(items);
  List().Check(1);
  Click(*m_dialog, kChecklistDlg::kSelectAll);
  for (unsigned int i = 0; i < 3; ++i)
    EXPECT_TRUE(List().IsChecked(i));
  Click(*m_dialog, kChecklistDlg::kSelectNone);
  for (unsigned int i = 0; i < 3; ++i)
    EXPECT_FALSE(List().IsChecked(i));
}

// One run of the modal check list: ticks holds indices into offered, in the order they are ticked,
// and ticked holds the texts expected back.
struct ChecklistCase {
  const char* name;
  std::vector<std::string> offered;
  std::vector<unsigned int> ticks;
  std::vector<std::string> ticked;
};

class ChecklistOk : public testing::TestWithParam<ChecklistCase> {};

// The result vector starts with a stale entry, so the comparison also shows that OK replaces the
// contents instead of appending to them.
TEST_P(ChecklistOk, ReturnsTheTickedTextsInListOrder)
{
  std::vector<std::string> ticked = {"before"};
  const ModalDriver driver([](wxDialog& dialog) {
    for (unsigned int tick : GetParam().ticks)
      Field<wxCheckListBox>(dialog, kChecklistDlg::kList).Check(tick);
    Click(dialog, wxID_OK);
  });
  EXPECT_TRUE(RunChecklistDialog(nullptr, "Select Grid Columns", GetParam().offered, ticked));
  EXPECT_EQ(ticked, GetParam().ticked);
}

// In the first case index 3 (Label) is ticked before index 1 (ID), yet the result is ID, Label:
// list order wins over ticking order. The other two cases show that OK with nothing ticked, or
// with nothing offered, still returns true and empties the caller's vector.
INSTANTIATE_TEST_SUITE_P(
    Texts, ChecklistOk,
    testing::Values(ChecklistCase{"TickedInListOrder", {"Type", "ID", "Name", "Label"}, {3, 1}, {"ID", "Label"}},
                    ChecklistCase{"NothingTickedEmpties", {"Type", "ID"}, {}, {}},
                    ChecklistCase{"EmptyListGivesEmpty", {}, {}, {}}),
    [](const testing::TestParamInfo<ChecklistCase>& info) { return std::string(info.param.name); });

// An item is ticked before Cancel, so a dialog that wrote its result regardless of the button
// would change the vector and fail here.
TEST(ChecklistDialogModal, CancelLeavesTheCallersTextsUnchanged)
{
  std::vector<std::string> ticked = {"before"};
  const ModalDriver driver([](wxDialog& dialog) {
    Field<wxCheckListBox>(dialog, kChecklistDlg::kList).Check(0);
    dialog.EndModal(wxID_CANCEL);
  });
  EXPECT_FALSE(RunChecklistDialog(nullptr, "Select Grid Columns", {"Type", "ID"}, ticked));
  EXPECT_EQ(ticked, std::vector<std::string>{"before"});
  EXPECT_EQ(driver.shown, 1);
}

// ---- the command dialog

TEST(CommandDialog, OkReturnsTheTypedLineEvenAnEmptyOne)
{
  // The empty string checks that OK on an empty entry counts as an answer: the call returns true
  // and overwrites the previous text. Each pass has its own driver, unregistered before the next
  // one begins.
  for (const std::string typed : {"SHOWGRID 1", ""}) {
    std::string text = "previous";
    std::string prompt;
    const ModalDriver driver([&](wxDialog& dialog) {
      // Copied out while the dialog is open, since its controls can't be relied on after
      // RunCommandDialog returns.
      prompt = Field<wxTextCtrl>(dialog, kCommandDlg::kPromptEdit).GetValue().utf8_string();
      Field<wxTextCtrl>(dialog, kCommandDlg::kEntryEdit).ChangeValue(typed);
      Click(dialog, wxID_OK);
    });
    EXPECT_TRUE(RunCommandDialog(nullptr, "Enter drawing command", text));
    EXPECT_EQ(text, typed);
    EXPECT_EQ(prompt, "Enter drawing command");
  }
}

TEST(CommandDialog, CancelReturnsNothing)
{
  std::string text = "kept";
  const ModalDriver driver([](wxDialog& dialog) {
    Field<wxTextCtrl>(dialog, kCommandDlg::kEntryEdit).ChangeValue("typed");
    dialog.EndModal(wxID_CANCEL);
  });
  EXPECT_FALSE(RunCommandDialog(nullptr, "Enter layer command", text));
  EXPECT_EQ(text, "kept");
}

// ---- the image export options dialog

const std::vector<imageColorBits> kPalettes = {{0, "Monochrome", 1}, {0, "256 Colors", 8}, {0, "True Color", 24}};

// Holds the export dialog under a fixed screen of 96 pixels per inch and a switchable message
// setting, so neither the unit conversion nor the message boxes depend on the machine.
class ImageExportDialog : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The query reads m_messages each time it is called, so a test can switch messages off by
    // assigning the member. It captures the fixture and therefore must be replaced before the
    // fixture goes.
    m_previousDisplay = SetMessageDisplayQuery([this] { return m_messages ? 1 : 0; });
    m_previousScreen = SetDisplayMetricsProvider([] {
      return std::optional<DisplayMetrics>(DisplayMetrics{96, 96, 1, 32});
    });
  }
  // The dialog is destroyed and its pending events dispatched while the test's providers are still
  // in place; only then are the previous ones restored.
  void TearDown() override
  {
    if (m_dialog != nullptr)
      m_dialog->Destroy();
    DispatchPendingEvents();
    SetMessageDisplayQuery(m_previousDisplay);
    SetDisplayMetricsProvider(m_previousScreen);
  }

  // Fills the fields with an acceptable set of options: 4 by 3 inches less a 1 inch margin on both
  // sides leaves 2 by 1 inches. The values are assigned before Create. The window is shown and
  // raised because the refusal tests later ask which control has the keyboard focus.
  CImageExportDlg& Open()
  {
    m_dialog = new CImageExportDlg;
    for (const imageColorBits& palette : kPalettes)
      m_dialog->paletteNames.push_back(palette.description);
    m_dialog->palette = "256 Colors";
    m_dialog->width = "4 in";
    m_dialog->height = "3 in";
    m_dialog->margins = "1 in";
    m_dialog->pixelsPerInch = "300";
    EXPECT_TRUE(m_dialog->Create(nullptr));
    m_dialog->Show();
    m_dialog->Raise();
    DispatchPendingEvents();
    return *m_dialog;
  }

  // ChangeValue sets the text without sending a text-changed event, unlike SetValue.
  void Type(int id, const std::string& text) { Field<wxTextCtrl>(*m_dialog, id).ChangeValue(text); }

  bool m_messages = true;
  IntSettingQuery m_previousDisplay;
  DisplayMetricsProvider m_previousScreen;
  CImageExportDlg* m_dialog = nullptr;
};

TEST_F(ImageExportDialog, ThePaletteListHoldsTheNamesInOrderAndSelectsTheGivenOne)
{
  Open();
  auto& palettes = Field<wxChoice>(*m_dialog, CImageExportDlg::kPaletteChoice);
  ASSERT_EQ(palettes.GetCount(), 3u);
  EXPECT_EQ(palettes.GetString(0), "Monochrome");
  EXPECT_EQ(palettes.GetString(2), "True Color");
  EXPECT_EQ(palettes.GetSelection(), 1);
  auto& resolution = Field<wxComboBox>(*m_dialog, CImageExportDlg::kPixelsPerInchCombo);
  EXPECT_EQ(resolution.GetValue(), "300");
  EXPECT_EQ(resolution.GetCount(), 4u);
}

TEST_F(ImageExportDialog, ARefusalNamesTheFaultAndFocusesTheField)
{
  Open();
  Type(CImageExportDlg::kHeightEdit, "three");
  {
    const MessageBoxRecorder boxes;
    EXPECT_EQ(m_dialog->Accept().focus, image_export_check::Field::kHeight);
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"Please enter bitmap dimensions using this form:\n4.2 in\nor\n7 cm"});
  }
  // The focus change may arrive only through later events, so it is awaited for up to two seconds
  // instead of being checked at once.
  EXPECT_TRUE(DispatchUntil([&] { return wxWindow::FindFocus() == m_dialog->FindWindow(CImageExportDlg::kHeightEdit); },
                            std::chrono::seconds(2)));
  Type(CImageExportDlg::kHeightEdit, "3 in");
  Type(CImageExportDlg::kMarginsEdit, "1.1 in");
  {
    const MessageBoxRecorder boxes;
    EXPECT_EQ(m_dialog->Accept().focus, image_export_check::Field::kWidth);
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"Insufficient bitmap dimensions.\nExport area must be at least 1 inch square"});
  }
  EXPECT_TRUE(DispatchUntil([&] { return wxWindow::FindFocus() == m_dialog->FindWindow(CImageExportDlg::kWidthEdit); },
                            std::chrono::seconds(2)));
}

// 1201 is one above the highest accepted resolution. Turning messages off suppresses the box only:
// the verdict and the focus move stay the same.
TEST_F(ImageExportDialog, WithMessagesOffItStillRefusesSilently)
{
  m_messages = false;
  Open();
  Field<wxComboBox>(*m_dialog, CImageExportDlg::kPixelsPerInchCombo).SetValue("1201");
  const MessageBoxRecorder boxes;
  EXPECT_EQ(m_dialog->Accept().focus, image_export_check::Field::kPixelsPerInch);
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_TRUE(
      DispatchUntil([&] { return wxWindow::FindFocus() == m_dialog->FindWindow(CImageExportDlg::kPixelsPerInchCombo); },
                    std::chrono::seconds(2)));
}

// The new sizes are in pixels and must pass the dialog's own check before OK closes it: at 96 per
// inch, 800 by 600 is about 8.33 by 6.25 inches. The resolution is left alone in the dialog and so
// comes back as the 100 it was given.
TEST_F(ImageExportDialog, OkHandsBackTheFieldsAsLeft)
{
  ExportOptionTexts texts;
  texts.palette = "True Color";
  texts.width = "4 in";
  texts.height = "4 in";
  texts.margin = "0.2 in";
  texts.resolution = "100";
  texts.compress = true;
  const ModalDriver driver([](wxDialog& dialog) {
    Field<wxTextCtrl>(dialog, CImageExportDlg::kWidthEdit).ChangeValue("800 PIX");
    Field<wxTextCtrl>(dialog, CImageExportDlg::kHeightEdit).ChangeValue("600 PIX");
    Field<wxTextCtrl>(dialog, CImageExportDlg::kMarginsEdit).ChangeValue("0 PIX");
    Field<wxChoice>(dialog, CImageExportDlg::kPaletteChoice).SetSelection(0);
    Field<wxCheckBox>(dialog, CImageExportDlg::kCompressCheck).SetValue(false);
    Click(dialog, wxID_OK);
  });
  EXPECT_TRUE(RunImageExportDialog(nullptr, texts, kPalettes));
  EXPECT_EQ(texts.width, "800 PIX");
  EXPECT_EQ(texts.margin, "0 PIX");
  EXPECT_EQ(texts.palette, "Monochrome");
  EXPECT_EQ(texts.resolution, "100");
  EXPECT_FALSE(texts.compress);
}

// ---- each dialog through its opener's seam

TEST(GeneralDialogsInstall, EverySeamOpensItsDialog)
{
  // Taken before the install, so that it saves the seams as they were and puts them back even if
  // an assertion ends the test early.
  const SeamGuard guard;
  const TempProfile profile;
  InstallGeneralDialogs();
  ASSERT_TRUE(IsGeneralDialogsInstalled());
  std::vector<std::string> layouts;
  // Records each dialog's name, then cancels it. The names come in the order of the calls below,
  // so the final comparison shows both that each seam reached a dialog and that it was the right
  // one. The two command seams share a layout, so its name appears twice.
  const ModalDriver driver([&](wxDialog& dialog) {
    layouts.push_back(dialog.GetName().utf8_string());
    dialog.EndModal(wxID_CANCEL);
  });
  std::string text;
  EXPECT_FALSE(AskCommand(nullptr, "Enter drawing command", text));
  EXPECT_FALSE(AskCommandText("Command", text));
  std::vector<std::string> ticked;
  EXPECT_FALSE(GetGridColumnChooser()("Select Grid Columns", {"Type"}, ticked));
  ExportOptionTexts texts;
  EXPECT_FALSE(RunExportOptionsDialog(nullptr, texts, kPalettes));
  EXPECT_FALSE(g_caseDialogs.Get().startupZerurizSelection());
  EXPECT_EQ(layouts, (std::vector<std::string>{"1356", "1356", "2435", "1091", "40522"}));
  // Cancel in the zeruriz selection stores nothing.
  EXPECT_FALSE(profile::ReadString(profile.File(), "ZerurizCustomSettings", "HideZerurizFileNames").has_value());
}

}  // namespace
}  // namespace general_dialogs_test
