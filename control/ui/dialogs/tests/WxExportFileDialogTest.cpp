/*
 * Runs the image export dialog with real toolkit windows and checks the files and messages that
 * come out. FileDialogDriver hooks into modal dialogs and plays one scripted action for each
 * showing, so Run returns without a user. The fixture builds a one-box drawing, replaces the
 * options dialog with a callback that types a resolution, and puts the earlier providers back
 * afterwards. Expectations on what a dialog showed are made after Run, from values the actions
 * stored.
 */
#include "control/ui/dialogs/WxExportFileDialog.h"

#include "control/ui/WindowProviders.h"
#include "core/app/CAppCommon.h"
#include "core/display/DisplayMetricsSource.h"
#include "core/display/ImageExportFormats.h"
#include "core/seams/module/ModuleHooks.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "shapes/kinds/kCfWrap.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/ImageFileFacts.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"
#include "wx/WxRuntime.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>

namespace wx_export_file_dialog_test {
namespace {

const kDgmScale kInchScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);
// The JPEG entry of the format table (1-based), and the toolkit's index of it (0-based).
constexpr int kJpegFilter = 2;

// Runs one action a showing inside each file dialog's modal loop, in order; a showing without an
// action is cancelled.
class FileDialogDriver : public wxModalDialogHook {
public:
  explicit FileDialogDriver(std::vector<std::function<void(wxFileDialog&)>> actions) : m_actions(std::move(actions))
  {
    // The hook sees modal dialogs from here until the destructor unregisters it, so a driver must
    // exist before Run and outlive the callbacks it queues.
    Register();
  }
  ~FileDialogDriver() override { Unregister(); }

  int shown = 0;

protected:
  int Enter(wxDialog* dialog) override
  {
    auto* file = dynamic_cast<wxFileDialog*>(dialog);
    // The toolkit's file dialog enters twice for one showing: its own ShowModal and the dialog's.
    if (!file || file == m_current)
      return wxID_NONE;
    // Remembering the dialog filters out the second entry for the same showing; Exit clears it, so
    // the next showing counts again.
    m_current = file;
    // The index is the count before the increase: the first showing gets action 0 and leaves
    // `shown` at 1.
    Act(*file, static_cast<std::size_t>(shown++));
    // wxID_NONE lets the dialog open as usual; another value would be taken as its result without
    // showing it.
    return wxID_NONE;
  }
  void Exit(wxDialog*) override { m_current = nullptr; }

private:
  // Acts once the dialog runs its modal loop.
  void Act(wxFileDialog& dialog, std::size_t showing)
  {
    // Enter runs before the modal loop starts, when EndModal would be too early. The call is
    // queued again until IsModal is true, and then the showing's action runs.
    wxTheApp->CallAfter([this, &dialog, showing] {
      if (!dialog.IsModal())
        Act(dialog, showing);
      else if (showing < m_actions.size())
        m_actions[showing](dialog);
      else
        dialog.EndModal(wxID_CANCEL);
    });
  }

  std::vector<std::function<void(wxFileDialog&)>> m_actions;
  wxFileDialog* m_current = nullptr;
};

// The button with the label among the window's descendants; null when there is none.
wxButton* FindButton(wxWindow& window, const wxString& label)
{
  // Searches depth first: each child is tested before its own descendants, and the first match
  // ends the search.
  for (wxWindow* child : window.GetChildren()) {
    if (auto* button = dynamic_cast<wxButton*>(child); button && button->GetLabel() == label)
      return button;
    if (wxButton* found = FindButton(*child, label))
      return found;
  }
  return nullptr;
}

void Click(wxButton& button)
{
  wxCommandEvent click(wxEVT_BUTTON, button.GetId());
  // Handlers can ask the event for its sender, so it is set as a real click would have it.
  click.SetEventObject(&button);
  button.HandleWindowEvent(click);
}

// Types the name and confirms it.
void Accept(wxFileDialog& dialog, const wxString& name)
{
  // The name is set first because EndModal makes ShowModal return wxID_OK, after which the export
  // code reads the name. The dialog's own button is not pressed.
  dialog.SetFilename(name);
  dialog.EndModal(wxID_OK);
}

class WxExportFileDialog : public ::testing::Test {
protected:
  void SetUp() override
  {
    std::string error;
    // The toolkit must run before windows or providers are made; ASSERT_TRUE leaves SetUp at once
    // when it cannot start.
    ASSERT_TRUE(EnsureWxRuntime(&error)) << error;
    InstallWindowProviders();
    m_strings.Set(6690, "Image Export");
    m_strings.Set(6777, "Export: PixelsPerInch must be in the range 25 - 1200");
    // Default metrics replace those of the real screen, so the results do not depend on the
    // machine.
    m_previousScreen = SetDisplayMetricsProvider([] { return std::optional<DisplayMetrics>(DisplayMetrics()); });
    // The setter returns the set it replaces, so passing an empty set reads the installed one.
    // That set is kept for TearDown, and a copy with only exportOptions changed is installed.
    DrawingDialogs dialogs = SetDrawingDialogs({});
    m_previousDialogs = dialogs;
    dialogs.exportOptions = [this](void*, ExportOptionTexts& texts, const std::vector<imageColorBits>&) {
      // Records the texts as they arrive, before the resolution is overwritten; returning true
      // confirms the options.
      m_optionsShown.push_back(texts);
      texts.resolution = m_resolutionTyped;
      return true;
    };
    SetDrawingDialogs(dialogs);
    kLayer* layer = m_drawing.Exec_AddLayer("Layer");
    auto box = std::make_unique<kCfWrap>(SRect(0, 100, 200, 0));
    box->Qry_Style().SetFill(0x0000FF, 1, std::int16_t{0});
    layer->Exec_AddShape(std::move(box), false);
  }
  void TearDown() override
  {
    // These settings outlive the test object, and the exportOptions callback captures this
    // fixture, so it must be taken out before the fixture goes.
    SetDrawingDialogs(m_previousDialogs);
    SetDisplayMetricsProvider(m_previousScreen);
  }

  void Run()
  {
    ExportDialogStart start;
    start.filter = BuildImageFileFilter(DefaultImageExportFilters(), true);
    // The start counts filters from 1, so 2 here is seen as index 1 in the dialog.
    start.filterIndex = kJpegFilter;
    start.folder = m_folder.Path().string();
    RunExportImageDialog(m_drawing, start);
  }

  TempFolder m_folder;
  TempFolder m_work;
  // The profile text needs the path of m_work, which therefore has to be declared, and so
  // constructed, before it.
  TempProfile m_profile{"[Folders]\nAppData=" + m_work.Path().string() + "\n"};
  FakeStringTable m_strings;
  CAppCommon m_app{ModuleHooks()};
  DisplayMetricsProvider m_previousScreen;
  DrawingDialogs m_previousDialogs;
  std::vector<ExportOptionTexts> m_optionsShown;
  // The text the options callback types; a test may change it before Run.
  std::string m_resolutionTyped = "150";
  kDrawing m_drawing{"Plan", kInchScale};
};

TEST_F(WxExportFileDialog, OffersOptionsAndExportsTheConfirmedNameWithThem)
{
  MessageBoxRecorder boxes;
  wxString title;
  int filter = -1;
  wxString folder;
  bool optionsButton = false;
  FileDialogDriver driver({[&](wxFileDialog& dialog) {
    title = dialog.GetMessage();
    filter = dialog.GetFilterIndex();
    folder = dialog.GetDirectory();
    wxButton* options = FindButton(dialog, "Options >>");
    optionsButton = options != nullptr;
    if (options)
      Click(*options);
    // The name has no extension; the chosen JPEG filter leads to "plan.jpg".
    Accept(dialog, "plan");
  }});
  Run();
  EXPECT_EQ(driver.shown, 1) << "a successful export closes the dialog";
  EXPECT_EQ(title, "Image Export");
  EXPECT_EQ(filter, kJpegFilter - 1);
  EXPECT_EQ(folder.utf8_string(), m_folder.Path().string());
  ASSERT_TRUE(optionsButton);
  ASSERT_EQ(m_optionsShown.size(), 1u);
  // The options opened with 100; the callback changed it to 150 only after recording it.
  EXPECT_EQ(m_optionsShown[0].resolution, "100");
  // 4 inches at the 150 pixels per inch chosen through the options.
  const ImageFileFacts facts = ReadImageFileFacts(m_folder.Path() / "plan.jpg");
  EXPECT_EQ(facts.format, "JPEG");
  EXPECT_EQ(facts.width, 600);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(WxExportFileDialog, AFailedExportShowsTheErrorAndOpensTheDialogAgainWithTheSameChoices)
{
  MessageBoxRecorder boxes;
  // 10 lies below the lowest accepted resolution of 25, so the export fails after the dialog was
  // confirmed.
  m_resolutionTyped = "10";
  wxString nameAgain;
  int filterAgain = -1;
  FileDialogDriver driver({[&](wxFileDialog& dialog) {
                             if (wxButton* options = FindButton(dialog, "Options >>"))
                               Click(*options);
                             Accept(dialog, "plan");
                           },
                           [&](wxFileDialog& dialog) {
                             nameAgain = dialog.GetFilename();
                             filterAgain = dialog.GetFilterIndex();
                             dialog.EndModal(wxID_CANCEL);
                           }});
  Run();
  EXPECT_EQ(driver.shown, 2);
  ASSERT_EQ(boxes.shown.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this checks the message's
  // beginning and allows more text after it.
  EXPECT_EQ(boxes.Texts()[0].rfind("Export: PixelsPerInch must be in the range 25 - 1200", 0), 0u);
  EXPECT_EQ(nameAgain, "plan");
  // The filter index comes back unchanged, which shows that the conversion between 1-based and
  // 0-based survives a second showing.
  EXPECT_EQ(filterAgain, kJpegFilter - 1);
  EXPECT_EQ(m_optionsShown.size(), 1u) << "the options of the first showing are kept, not shown again";
  EXPECT_FALSE(std::filesystem::exists(m_folder.Path() / "plan.jpg"));
}

TEST_F(WxExportFileDialog, CancelExportsNothing)
{
  // With no actions, showing 0 is already past the list and the driver cancels it.
  FileDialogDriver driver({});
  Run();
  EXPECT_EQ(driver.shown, 1);
  EXPECT_TRUE(std::filesystem::is_empty(m_folder.Path()));
}

}  // namespace
}  // namespace wx_export_file_dialog_test
