// The print to scale, export, text and streets pages in the sheet: lengths shown in the unit system
// when a page becomes active, arrows, the order of the checks when a page is left, and what OK writes.

#include "afx/MessageBox.h"
#include "attributes/ui/optionpages/CTextPage.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "attributes/ui/tests/OptionPageHarness.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/kDgmScale.h"
#include "profile/ProfileFile.h"

#include <gtest/gtest.h>

namespace {

// Writes straight into the application profile. The tests here call it before Open, because the
// sheet has to find the value when it loads its settings.
void Store(std::string_view section, std::string_view key, std::string_view text)
{
  profile::WriteString(profile::ApplicationProfile(), section, key, text);
}

class OutputAndDrawingPagesTest : public OptionPageHarness {};

TEST_F(OutputAndDrawingPagesTest, PrintToScaleShowsTheMarginsInTheUnitSystemWhenActive)
{
  // 2.54 cm is exactly one inch, so the left margin has to appear as 1" although it was stored in
  // centimetres.
  Store("PrintToScale", "LeftMargin", "2.54 cm");
  Open(kPrintToScalePageId);
  EXPECT_EQ(Text(kPrintToScalePageId, 4085), "1\"");
  // Nothing was stored for the top margin, so this 1" is its default.
  EXPECT_EQ(Text(kPrintToScalePageId, 4086), "1\"");
  // One step up on this arrow adds a tenth of an inch to the left margin: 1" becomes 1.1".
  Arrow(kPrintToScalePageId, 4577, true);
  EXPECT_EQ(Text(kPrintToScalePageId, 4085), "1.1\"");
}

// Each case types bad values into one page and tries to move to the editor page. The move has to
// be refused with a single message, and the focus has to land on the field that message names.
TEST_F(OutputAndDrawingPagesTest, APageLeftWithWrongLengthsNamesTheFirstInItsOrder)
{
  const struct {
    const char* name;
    UINT page;
    // Control number and typed text. Where two fields are bad, the expected message shows which is
    // checked first. The streets cases chain neighbours in this way and fix the order 4100, 4102,
    // 4101, 4103, 40574, 40578, which does not follow the control numbers.
    std::vector<std::pair<UINT, const char*>> typed;
    // Only a part of the message is needed, as it is searched for in the shown text. The cases
    // that give the whole sentence also fix the range and its unit marks, such as 3' to 50' for
    // the travel lane, where 2 ft is too small.
    const char* message;
    // The icon belongs to the page: the export page warns, while the print to scale and streets
    // pages inform.
    UINT icon;
    UINT focus;
  } cases[] = {
      {"left margin before bottom",
       kPrintToScalePageId,
       {{4085, "9"}, {4006, "-"}},
       "Please correct the Left Margin setting using a value between 0.0\" and 8\"",
       MB_ICONINFORMATION,
       4085},
      {"top margin", kPrintToScalePageId, {{4086, "8.5"}}, "the Top Margin setting", MB_ICONINFORMATION, 4086},
      {"right margin before bottom",
       kPrintToScalePageId,
       {{4087, "8.5 in"}, {4006, "9"}},
       "the Right Margin setting",
       MB_ICONINFORMATION,
       4087},
      {"bottom margin", kPrintToScalePageId, {{4006, "21 cm"}}, "the Bottom Margin setting", MB_ICONINFORMATION, 4006},
      {"export width that does not parse",
       kExportPageId,
       {{4091, "x"}, {4093, "2"}},
       "Please correct the Width setting using a value between 1.5\" and 8\"",
       MB_ICONWARNING,
       4091},
      {"export height", kExportPageId, {{4092, "9 in"}, {4093, "2"}}, "the Height setting", MB_ICONWARNING, 4092},
      {"export margin",
       kExportPageId,
       {{4093, "1.5"}},
       "Please correct the Margin setting using a value between 0.0\" and 1\"",
       MB_ICONWARNING,
       4093},
      {"travel lane first",
       kStreetsPageId,
       {{4100, "2 ft"}, {4102, "60"}},
       "Please correct the Travel Lane Width setting using a value between 3' and 50'",
       MB_ICONINFORMATION,
       4100},
      {"shoulder",
       kStreetsPageId,
       {{4102, "60"}, {4101, "60"}},
       "the Shoulder Width setting",
       MB_ICONINFORMATION,
       4102},
      {"curb return",
       kStreetsPageId,
       {{4101, "60"}, {4103, "30"}},
       "the Curb Return Setbacks setting",
       MB_ICONINFORMATION,
       4101},
      {"inner stripe",
       kStreetsPageId,
       {{4103, "30"}, {40574, "60"}},
       "the Inner Stripe Setback setting",
       MB_ICONINFORMATION,
       4103},
      {"dash gap before dash length",
       kStreetsPageId,
       {{40574, "60"}, {40578, "60"}},
       "the Dash Gap Length setting",
       MB_ICONINFORMATION,
       40574},
      {"dash length", kStreetsPageId, {{40578, "60"}}, "the Dash Length setting", MB_ICONINFORMATION, 40578},
  };
  for (const auto& c : cases) {
    const auto shown = LeaveRefused(c.page, kEditorPageId, c.typed, c.focus);
    // Exactly one box, even when two fields are bad: checking stops at the first. It is an ASSERT
    // because the lines below index shown[0].
    ASSERT_EQ(shown.size(), 1u) << c.name;
    EXPECT_NE(shown[0].first.find(c.message), std::string::npos) << c.name << ": " << shown[0].first;
    EXPECT_EQ(shown[0].second, c.icon) << c.name;
  }
}

// A page that was never opened still takes part in OK. The sheet writes the margin it loaded, in
// its own spelling: "2.54cm" goes in and "1 in" comes out.
TEST_F(OutputAndDrawingPagesTest, ConfirmingWithoutOpeningPrintToScaleWritesTheLoadedMarginsNormalised)
{
  Store("PrintToScale", "TopMargin", "2.54cm");
  Open(kEditorPageId);
  m_sheet->PressOk();
  EXPECT_EQ(Stored("PrintToScale", "TopMargin"), "1 in");
  // The page has no window, so the written margin cannot have been read from its controls.
  EXPECT_EQ(Page(kPrintToScalePageId).GetWindow(), nullptr);
}

TEST_F(OutputAndDrawingPagesTest, ExportSelectsTheStoredFormatAndWritesTheChosenExtension)
{
  // The setting holds the bare extension, while the list shows a description with the pattern. The
  // test follows both directions: png selects "PNG Image (*.png)", and the third entry is written
  // as jpg.
  Store("Export", "DefaultFormat", "png");
  Open(kExportPageId);
  auto* formats = Find<wxChoice>(kExportPageId, 4129);
  ASSERT_NE(formats, nullptr);
  // The list is filled from the environment's export formats, one entry for each, so the index
  // chosen below depends on their order.
  EXPECT_EQ(formats->GetCount(), m_effects.exportFormats.size());
  EXPECT_EQ(formats->GetStringSelection().utf8_string(), "PNG Image (*.png)");
  EXPECT_FALSE(Page(kExportPageId).FindControl(4969)->IsShown());
  formats->SetSelection(2);
  m_sheet->PressOk();
  EXPECT_EQ(Stored("Export", "DefaultFormat"), "jpg");
  // OK also writes settings that nobody touched in this test.
  EXPECT_EQ(Stored("Export", "ExportOnSave"), "0");
}

// Values over the limit are accepted and reduced, not refused: 40 Pts gives 36 Pts, and 30 ft
// gives 24', still in feet. A step of 3 moves 12 Pts by a single point to 13 Pts. Text that does
// not parse is the only refusal here.
TEST_F(OutputAndDrawingPagesTest, TheTextSizeIsClampedOnTheDrawingsScale)
{
  const kDgmScale scale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100);
  const struct {
    const char* typed;
    int step;
    bool accepted;
    const char* shown;
  } cases[] = {
      {"40 Pts", 0, true, "36 Pts"},
      {"12 Pts", 3, true, "13 Pts"},
      {"30 ft", 0, true, "24'"},
      {"x", 0, false, ""},
  };
  for (const auto& c : cases) {
    std::string shown;
    EXPECT_EQ(CommitTextSize(scale, c.typed, c.step, false, shown), c.accepted) << c.typed;
    // The text left behind by a refusal is not checked, so the empty string in the last case is
    // only a filler.
    if (c.accepted) {
      EXPECT_EQ(shown, c.shown) << c.typed;
    }
  }
}

TEST_F(OutputAndDrawingPagesTest, TheTextPageCommitsOnlyWithADrawingAndNamesTheUnitsWhenItFails)
{
  m_strings.Set(6653, "'");
  // Must outlive the sheet that gets its address, so it is declared before Open and still exists
  // at Close.
  kDrawing drawing("Scene", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100));
  Open(kTextPageId, &drawing);
  Type(kTextPageId, 4160, "40 Pts");
  ASSERT_TRUE(Activate(kStreetsPageId));
  // Leaving the page commits the size: 40 Pts is over the limit, is reduced to 36 Pts, and does
  // not hold the user on the page.
  EXPECT_EQ(Text(kTextPageId, 4160), "36 Pts");
  ASSERT_TRUE(Activate(kTextPageId));
  Type(kTextPageId, 4160, "big");
  // "big" has no size in it, so the page refuses to be left, says which units it takes and gets
  // the focus back.
  EXPECT_FALSE(Activate(kStreetsPageId));
  EXPECT_EQ(m_effects.boxes, std::vector<std::string>{"Enter the font size in inches, centimeters or points."});
  EXPECT_TRUE(FocusReaches(kTextPageId, 4160));
  Close();

  m_effects.boxes.clear();
  // The same typing without a drawing: the page lets go, leaves the text as typed and shows no
  // message. The boxes were cleared above so that the last check sees only this part.
  Open(kTextPageId);
  Type(kTextPageId, 4160, "big");
  EXPECT_TRUE(Activate(kStreetsPageId));
  EXPECT_EQ(Text(kTextPageId, 4160), "big");
  EXPECT_TRUE(m_effects.boxes.empty());
}

TEST_F(OutputAndDrawingPagesTest, StreetsShowsFeetWhenActiveAndStepsWholeFeet)
{
  // 3.048 m is exactly 10 feet.
  Store("StreetDefaults", "TravelLaneWidth", "3.048 m");
  Open(kStreetsPageId);
  EXPECT_EQ(Text(kStreetsPageId, 4100), "10'");
  EXPECT_EQ(Text(kStreetsPageId, 40578), "8'");
  // 50' is the largest lane width the page accepts, so the step up has nowhere to go. It still
  // rewrites the typed "50 ft" as "50'".
  Type(kStreetsPageId, 4100, "50 ft");
  Arrow(kStreetsPageId, 4581, true);
  EXPECT_EQ(Text(kStreetsPageId, 4100), "50'");
  // The dash length goes from its default 8' down to 7', one whole foot.
  Arrow(kStreetsPageId, 4577, false);
  EXPECT_EQ(Text(kStreetsPageId, 40578), "7'");
}

// The list runs against the stored numbers: what is written is 2 minus the position, so the first
// entry gives 2 and the last gives 0. Reordering the list would change the meaning of stored
// settings.
TEST_F(OutputAndDrawingPagesTest, TheVehicleAlignmentIsWrittenByItsPosition)
{
  const struct {
    int position;
    const char* written;
  } cases[] = {{0, "2"}, {1, "1"}, {2, "0"}};
  for (const auto& c : cases) {
    Open(kStreetsPageId);
    Find<wxChoice>(kStreetsPageId, 4002)->SetSelection(c.position);
    m_sheet->PressOk();
    EXPECT_EQ(Stored("StreetDefaults", "AutoVehicleRotation"), c.written) << c.position;
    Close();
  }
}

TEST_F(OutputAndDrawingPagesTest, TheMeasurementItemsPageExchangesItsBoxes)
{
  Store("PrintMeasurements", "InclFmTable", "1");
  Open(kPrintFmPageId);
  EXPECT_TRUE(Find<wxCheckBox>(kPrintFmPageId, 5085)->IsChecked());
  // Only the table setting was stored as 1, so the markers box starts unticked. Ticking it and
  // pressing OK has to reach InclFmMarkers.
  EXPECT_FALSE(Find<wxCheckBox>(kPrintFmPageId, 5090)->IsChecked());
  Find<wxCheckBox>(kPrintFmPageId, 5090)->SetValue(true);
  m_sheet->PressOk();
  EXPECT_EQ(Stored("PrintMeasurements", "InclFmMarkers"), "1");
}

}  // namespace
