/*
 * Exercises the export file dialog without a real window: a callback plays the user, and the
 * checks read the files that end up in a temporary folder. The fixture builds a small drawing with
 * a red and a white square and puts a string table, a profile and display metrics in place before
 * each test. Each run hands scripted answers to the dialog and records the choice and options
 * every showing began with, so one recorded showing means the dialog closed after its answer and
 * two mean it was opened again. Message boxes are captured, not shown. The last test leaves the
 * window out and checks how option texts are turned into numbers.
 */
#include "drawing/rendering/ExportFileDialog.h"

#include "core/app/CAppCommon.h"
#include "core/display/DisplayMetricsSource.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/testing/TempGlobals.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "profile/ProfileFile.h"
#include "shapes/kinds/kCfWrap.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/ImageFileFacts.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace export_file_dialog_test {
namespace {

const kDgmScale kInchScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);
// Filter entries of the format table: 1 BMP, 2 JPEG, 6 PNG.
constexpr int kBmpFilter = 1;
constexpr int kJpegFilter = 2;
constexpr int kPngFilter = 6;

std::string ReadAll(const std::filesystem::path& file)
{
  // Binary mode keeps the bytes as they are on disk; text mode on Windows would convert line ends
  // and spoil the pixel search.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether a 24-bit BMP holds a pure red pixel (blue, green, red in the file).
bool HasRedPixel(const std::string& bmp)
{
  // Pixels start at byte 54, after the 14-byte file header and the 40-byte info header. The
  // explicit length 3 is needed because the pattern begins with zero bytes, which would otherwise
  // end the string at once.
  for (std::size_t at = 54; at + 3 <= bmp.size(); at += 3)
    if (bmp.compare(at, 3, std::string("\x00\x00\xff", 3)) == 0)
      return true;
  return false;
}

class ExportFileDialogTest : public testing::Test {
protected:
  ExportFileDialogTest()
  {
    m_strings.Set(6361, "%1 already exists.\nDo you want to replace it?");
    m_strings.Set(6777, "Export: PixelsPerInch must be in the range 25 - 1200");
    // Default metrics replace the machine's own screen; the provider is global, so the destructor
    // puts the previous one back.
    m_previousScreen = SetDisplayMetricsProvider([] { return std::optional<DisplayMetrics>(DisplayMetrics()); });
    kLayer* layer = m_drawing.Exec_AddLayer("Layer");
    // A red square on the left, a white one of the same size on the right.
    auto red = std::make_unique<kCfWrap>(SRect(0, 100, 100, 0));
    red->Qry_Style().SetFill(0x0000FF, 1, std::int16_t{0});
    // The outline has the fill's colour, so a square brings no second colour into the picture.
    red->Qry_Style().SetLineColor(0x0000FF, std::int16_t{0});
    layer->Exec_AddShape(std::move(red), false);
    auto white = std::make_unique<kCfWrap>(SRect(200, 100, 300, 0));
    white->Qry_Style().SetFill(0xFFFFFF, 1, std::int16_t{0});
    white->Qry_Style().SetLineColor(0xFFFFFF, std::int16_t{0});
    layer->Exec_AddShape(std::move(white), false);
  }
  ~ExportFileDialogTest() override { SetDisplayMetricsProvider(m_previousScreen); }

  // Runs the dialog whose window gives the answers in turn (the last one cancels), recording what
  // each showing started from.
  void Run(std::vector<ExportFileChoice> answers, const SRect* area = nullptr,
           std::function<void(ExportDialogOptions&)> setOptions = {})
  {
    m_shown.clear();
    m_shownOptions.clear();
    ExportDialogStart start;
    start.folder = m_folder.Path().string();
    start.filterIndex = kPngFilter;
    start.area = area;
    RunExportFileDialog(m_drawing, start, [&](ExportFileChoice& choice, ExportDialogOptions& options) {
      // Recorded before the count is tested, so the cancelled showing is counted too. With one
      // answer, the first showing (1 > 1 fails) is answered and a second (2 > 1) is cancelled.
      m_shown.push_back(choice);
      m_shownOptions.push_back(options);
      if (m_shown.size() > answers.size())
        return false;
      choice = answers[m_shown.size() - 1];
      // Runs after the options were recorded, so a change made here shows up only in the next
      // showing's record.
      if (setOptions)
        setOptions(options);
      return true;
    });
  }

  ExportFileChoice Typed(const std::string& name, int filter) const { return {m_folder.Path().string(), name, filter}; }

  TempFolder m_folder;
  TempFolder m_work;
  // Reads m_work's path, so it must stay declared after that member. The ColorBits entry is the 24
  // the first test expects among the starting options.
  TempProfile m_profile{"[Folders]\nAppData=" + m_work.Path().string() + "\n[Export]\nColorBits=24\n"};
  TempGlobals m_globals;
  FakeStringTable m_strings;
  CAppCommon m_app{ModuleHooks()};
  DisplayMetricsProvider m_previousScreen;
  kDrawing m_drawing{"Plan", kInchScale};
  std::vector<ExportFileChoice> m_shown;
  std::vector<ExportDialogOptions> m_shownOptions;
};

TEST_F(ExportFileDialogTest, ANameWithoutExtensionIsExportedInTheChosenFormatWithTheDialogsDefaults)
{
  MessageBoxRecorder boxes;
  Run({Typed("plan", kJpegFilter)});
  ASSERT_EQ(m_shown.size(), 1u) << "a successful export closes the dialog";
  EXPECT_EQ(m_shown[0].folder, m_folder.Path().string());
  EXPECT_EQ(m_shown[0].name, "");
  EXPECT_EQ(m_shown[0].filterIndex, kPngFilter);
  EXPECT_EQ(m_shownOptions[0].resolution, 100) << "the dialog's own default, not the settings export's 150";
  EXPECT_EQ(m_shownOptions[0].colorBits, 24);
  // 4 inches at 2540 units per inch.
  EXPECT_EQ(m_shownOptions[0].width, 10160);
  EXPECT_EQ(ReadImageFileFacts(m_folder.Path() / "plan.jpg").format, "JPEG");
  EXPECT_TRUE(boxes.shown.empty());
}

// Run starts with the PNG filter, so answering with BMP counts as a change and overrides the typed
// extension. The second name shows that trailing dots are dropped before the extension is added.
TEST_F(ExportFileDialogTest, AChangedFilterTheWindowDidNotFollowChangesTheExtension)
{
  MessageBoxRecorder boxes;
  Run({Typed("plan.jpg", kBmpFilter)});
  EXPECT_EQ(ReadImageFileFacts(m_folder.Path() / "plan.bmp").format, "BMP");
  EXPECT_FALSE(std::filesystem::exists(m_folder.Path() / "plan.jpg"));
  Run({Typed("site...", kBmpFilter)});
  EXPECT_EQ(ReadImageFileFacts(m_folder.Path() / "site.bmp").format, "BMP");
}

// The filter is still the PNG one the dialog started with, so the typed .jpg decides the format.
TEST_F(ExportFileDialogTest, AnUnchangedFilterKeepsTheTypedExtension)
{
  MessageBoxRecorder boxes;
  Run({Typed("plan.jpg", kPngFilter)});
  EXPECT_EQ(ReadImageFileFacts(m_folder.Path() / "plan.jpg").format, "JPEG");
}

TEST_F(ExportFileDialogTest, AnExistingFileIsReplacedOnlyAfterYes)
{
  const struct {
    const char* name;
    const char* messageDisplay;
    int answer;
    bool replaced;
    std::size_t boxes;
  } cases[] = {{"Yes", "1", IDYES, true, 1}, {"No", "1", IDNO, false, 1}, {"MessagesOff", "0", IDYES, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_shown.clear();
    profile::WriteString(m_profile.File(), "Visual", "MessageDisplay", c.messageDisplay);
    const auto target = m_folder.Path() / "plan.jpg";
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the dialog looks for the file.
    std::ofstream(target, std::ios::binary) << "old";
    MessageBoxRecorder boxes(c.answer);
    Run({Typed("plan", kJpegFilter)});
    ASSERT_EQ(boxes.shown.size(), c.boxes);
    if (c.boxes != 0) {
      EXPECT_EQ(boxes.Texts()[0], target.string() + " already exists.\nDo you want to replace it?");
    }
    EXPECT_EQ(ReadAll(target) != "old", c.replaced);
    // Kept open: shown again with the same folder, name and filter.
    ASSERT_EQ(m_shown.size(), c.replaced ? 1u : 2u);
    if (!c.replaced) {
      EXPECT_EQ(m_shown[1].folder, m_folder.Path().string());
      EXPECT_EQ(m_shown[1].name, "plan");
      EXPECT_EQ(m_shown[1].filterIndex, kJpegFilter);
    }
  }
}

TEST_F(ExportFileDialogTest, AFailedExportShowsItsErrorAndReopensWithTheSameChoicesAndOptions)
{
  MessageBoxRecorder boxes;
  Run({Typed("plan", kJpegFilter)}, nullptr, [](ExportDialogOptions& options) { options.resolution = 10; });
  ASSERT_EQ(boxes.shown.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // lets more text follow the message.
  EXPECT_EQ(boxes.Texts()[0].rfind("Export: PixelsPerInch must be in the range 25 - 1200", 0), 0u) << boxes.Texts()[0];
  ASSERT_EQ(m_shown.size(), 2u);
  EXPECT_EQ(m_shown[1].name, "plan");
  EXPECT_EQ(m_shown[1].filterIndex, kJpegFilter);
  EXPECT_EQ(m_shownOptions[1].resolution, 10);
  EXPECT_FALSE(std::filesystem::exists(m_folder.Path() / "plan.jpg"));
}

TEST_F(ExportFileDialogTest, TheAreaIsExported)
{
  MessageBoxRecorder boxes;
  Run({Typed("whole.bmp", kBmpFilter)});
  // Covers x from 150 to 300: the red square ends at 100 and the white one starts at 200. The
  // whole export before it proves that red would be found.
  const SRect rightHalf(150, 100, 300, 0);
  Run({Typed("area.bmp", kBmpFilter)}, &rightHalf);
  ASSERT_EQ(ReadImageFileFacts(m_folder.Path() / "area.bmp").bitsPerPixel, 24);
  EXPECT_TRUE(HasRedPixel(ReadAll(m_folder.Path() / "whole.bmp")));
  EXPECT_FALSE(HasRedPixel(ReadAll(m_folder.Path() / "area.bmp")));
}

TEST_F(ExportFileDialogTest, OptionsTakeTheOptionsDialogsTextsOnOk)
{
  ExportDialogOptions options;
  EXPECT_FALSE(EditExportOptions(nullptr, options)) << "no options dialog installed";

  std::optional<ExportOptionTexts> shown;
  DrawingDialogs dialogs;
  dialogs.exportOptions = [&](void*, ExportOptionTexts& texts, const std::vector<imageColorBits>&) {
    shown = texts;
    texts.palette = "True Color";
    texts.width = "10 cm";
    texts.resolution = "300";
    texts.compress = false;
    return true;
  };
  const DrawingDialogs previous = SetDrawingDialogs(dialogs);
  const bool edited = EditExportOptions(nullptr, options);
  // Put back before the assertions, since a failing ASSERT leaves the test at once and the
  // installed callback refers to its local variables.
  SetDrawingDialogs(previous);
  ASSERT_TRUE(edited);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->resolution, "100");
  EXPECT_EQ(shown->palette, "256 Colors");
  EXPECT_EQ(shown->width, "4  in");
  EXPECT_EQ(options.colorBits, 24);
  EXPECT_EQ(options.resolution, 300);
  // 10 cm in hundredths of a millimetre; the height text was left alone, so the height keeps its 4
  // inches.
  EXPECT_EQ(options.width, 10000);
  EXPECT_EQ(options.height, 10160);
  EXPECT_FALSE(options.compress);
}

}  // namespace
}  // namespace export_file_dialog_test
