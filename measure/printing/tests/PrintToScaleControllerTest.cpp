// The "Print to Scale" dialog's rules without its window: the scale list, the opening choice,
// Apply, list and spin, the border and description options, print and page setup, the preview's
// sheets, printing and the results the caller stores.

#include "measure/printing/PrintToScaleController.h"

#include "core/settings/CachedSettingQueries.h"
#include "core/settings/ProfileAccess.h"
#include "measure/printing/PrintSetupDialogs.h"
#include "measure/printing/tests/PrintToScaleEngineFixture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PdfFileFacts.h"
#include "tests/support/PdfWords.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// Print and page setup dialogs answering as scripted, remembering what they were shown.
class ScriptedSetupDialogs : public IPrintSetupDialogs {
public:
  // An absent preset is recorded as an empty name. The scripted answer goes back as it stands, and
  // an empty one plays a user who cancels.
  std::optional<PrinterSetup> ChoosePrinter(const std::optional<PrinterSetup>& preset) override
  {
    shownPrinter = preset ? preset->printer : std::string();
    return printerAnswer;
  }
  // The margins come in thousandths of an inch, or in hundredths of a millimetre when the flag is
  // set; both are recorded as given, so a test can check the unit as well as the numbers.
  std::optional<PageSetupResult> ChoosePage(const std::optional<PrinterSetup>& preset, const RECT& margins,
                                            bool hundredthsOfMillimetres) override
  {
    shownPrinter = preset ? preset->printer : std::string();
    shownMargins = margins;
    shownMetric = hundredthsOfMillimetres;
    return pageAnswer;
  }

  std::optional<PrinterSetup> printerAnswer;
  std::optional<PageSetupResult> pageAnswer;
  std::string shownPrinter;
  RECT shownMargins{};
  bool shownMetric = false;
};

// Reduces the list to its labels in list order, so that a whole list can be compared with a vector
// of expected texts in one check.
std::vector<std::string> Texts(const std::vector<PrintToScaleEntry>& list)
{
  std::vector<std::string> texts;
  for (const PrintToScaleEntry& entry : list)
    texts.push_back(entry.text);
  return texts;
}

// Ordered by scale number, which is 12 times the feet: 3 feet is 36, 50 feet is 600. The first
// list test pairs these texts by index with its own array of numbers, so a change here needs the
// same change there.
const char* const kImperialStandard[] = {"1 inch = 3 feet",  "1 inch = 5 feet",  "1 inch = 6 feet",
                                         "1 inch = 8 feet",  "1 inch = 10 feet", "1 inch = 12 feet",
                                         "1 inch = 20 feet", "1 inch = 30 feet", "1 inch = 50 feet"};

// 1 in = 9 ft: a scale no list offers.
const kDgmScale kNineFeet(kDgmScale::kPageInch, kDgmScale::kFoot, 9.0, 100);

// The printers of the engine's tests, the dialog's own strings, the border off and the drawing at a scale that is not
// listed.
class PrintToScaleControllerTest : public PrintToScaleEngineTest {
protected:
  PrintToScaleControllerTest()
  {
    // The old profile is destroyed before the new one is constructed; a plain assignment would
    // construct the new one first and run the old one's destructor after it. The tests that change
    // the profile keep this order.
    m_profile.reset();
    m_profile = std::make_unique<TempProfile>("[PrintToScale]\nGridMax=10\nBorder=0\n");
    // At 1:108 no entry matches the drawing, so Open has to choose and apply one. At the fixture's
    // 1 inch = 10 feet it would select that entry and apply nothing.
    m_drawing.Exec_SetScale(kNineFeet);
    m_strings.Set(5047, "Before you can print, you need to install a printer.");
    m_strings.Set(5697, "Pages required: %1");
    m_strings.Set(5833, "%1 pages will be printed. Do you wish to continue?");
  }
  ~PrintToScaleControllerTest() override { SetMessageDisplayQuery(m_previousDisplay); }

  // Lasts until the destructor puts the old query back, so within a test the checks with boxes off
  // have to come before this call.
  void MessageBoxesOn()
  {
    SetMessageDisplayQuery([] { return 1; });
  }

  // Opening takes in the stored properties, the profile and the printers, so tests set those
  // first. The controller works on m_drawing itself: after Open the drawing may have another
  // scale.
  std::unique_ptr<PrintToScaleController> Open()
  {
    auto controller = std::make_unique<PrintToScaleController>(m_drawing, "Case 7");
    controller->Initialise();
    return controller;
  }

  // Gives -1 when no entry has exactly this text, the same value the controller reports as its
  // selection when nothing matches.
  static int IndexOf(const PrintToScaleController& controller, const std::string& text)
  {
    const std::vector<std::string> texts = Texts(controller.Qry_List());
    const auto found = std::find(texts.begin(), texts.end(), text);
    return found == texts.end() ? -1 : static_cast<int>(found - texts.begin());
  }

  // This initialiser runs after the base constructor and before the constructor body, so message
  // boxes are off from then on, and the query that was in force is kept for the destructor.
  IntSettingQuery m_previousDisplay = SetMessageDisplayQuery([] { return 0; });
};

// Splits the list where the "Fit to" texts end and checks each part by its own rule. The engine
// builds its fitting scales from many sheets to one; here they run the other way, from one sheet
// down to the smallest scale number.
TEST_F(PrintToScaleControllerTest, FittingScalesComeFirstFromOnePageThenTheStandardScalesInTheRange)
{
  AddField();
  const auto controller = Open();
  const std::vector<PrintToScaleEntry>& list = controller->Qry_List();
  ASSERT_GE(list.size(), 3u);
  EXPECT_EQ(list.front().text, "Fit to 1 page");
  // 100 ft in 6.5 in of paper: 1:184.6 at least.
  EXPECT_GE(list.front().scale, 185);
  std::size_t standard = 0;
  while (standard < list.size() && list[standard].text.starts_with("Fit to"))
    ++standard;
  ASSERT_GE(standard, 2u);
  EXPECT_EQ(list[standard - 1].text, "Fit to 40 pages");
  // The last fitting entry is the minimum, 1:19, where 100 ft by 50 ft takes 10 by 4 sheets of 6.5
  // by 9 in.
  EXPECT_EQ(list[standard - 1].scale, controller->Qry_MinScale());
  for (std::size_t i = 1; i < standard; ++i) {
    EXPECT_LT(list[i].scale, list[i - 1].scale) << list[i].text;
    EXPECT_NE(list[i].text, list[i - 1].text);
  }
  // The standard scales from the minimum (19) to twice the one-sheet scale, in the table's order.
  std::vector<std::string> expected;
  const std::int32_t numbers[] = {36, 60, 72, 96, 120, 144, 240, 360, 600};
  // Only the upper bound needs a test, as 36 already lies above the minimum of 19. With a
  // one-sheet scale of 185 to 299 the maximum is 370 to 598, which lets 360 in and keeps 600 out.
  for (std::size_t i = 0; i < std::size(numbers); ++i)
    if (numbers[i] <= controller->Qry_MaxScale())
      expected.push_back(kImperialStandard[i]);
  const std::vector<std::string> texts = Texts(list);
  EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<std::ptrdiff_t>(standard), texts.end()), expected);
  EXPECT_EQ(list[standard].scale, 36);
}

TEST_F(PrintToScaleControllerTest, ADrawingFittingOneSheetNearScale100OffersStandardScalesUpTo200Only)
{
  // 54 ft across fits 6.5 in at 1:100.
  Add(SRect(0, 1000, 5400, 0), kRed);
  const auto controller = Open();
  const std::int32_t oneSheet = controller->Qry_List().front().scale;
  // 648 in over 6.5 in is 99.7, so 100 is the least possible. Staying below 120 keeps the doubled
  // maximum below 240, the number of 1 inch = 20 feet, while 120 and 144 stay inside; the checks
  // below rest on these two bounds.
  ASSERT_GE(oneSheet, 100);
  ASSERT_LT(oneSheet, 120);
  EXPECT_EQ(controller->Qry_MaxScale(), 2 * oneSheet);
  EXPECT_GE(IndexOf(*controller, "1 inch = 10 feet"), 0);
  EXPECT_GE(IndexOf(*controller, "1 inch = 12 feet"), 0);
  EXPECT_EQ(IndexOf(*controller, "1 inch = 20 feet"), -1);
}

// Both cases leave the engine without fitting scales, so its range is the fixed 36 to 720, and the
// nine standard scales, 36 to 600, fall inside it.
TEST_F(PrintToScaleControllerTest, WithoutAPrinterOrWithAnEmptyDrawingOnlyStandardScalesUpTo720AndNoPrint)
{
  const std::vector<std::string> all(std::begin(kImperialStandard), std::end(kImperialStandard));
  {
    SCOPED_TRACE("an empty drawing");
    const auto controller = Open();
    EXPECT_EQ(Texts(controller->Qry_List()), all);
    EXPECT_EQ(controller->Qry_MaxScale(), 720);
    EXPECT_FALSE(controller->Qry_CanPrint());
  }
  AddField();
  // Installs a new backend with no default printer; m_backend now points at it, so the check on
  // Titles below looks at the one in use.
  InstallPrinters("", 600);
  MessageBoxesOn();
  // Recording starts before Open, so the single message expected at the end also shows that
  // opening without a printer says nothing.
  MessageBoxRecorder messages;
  SCOPED_TRACE("no printer");
  const auto controller = Open();
  EXPECT_EQ(Texts(controller->Qry_List()), all);
  EXPECT_EQ(controller->Qry_MaxScale(), 720);
  EXPECT_FALSE(controller->Qry_CanPrint());
  controller->Print();
  EXPECT_TRUE(m_backend->Titles().empty());
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Before you can print, you need to install a printer."});
}

// Each round opens a new controller under another profile. A missing key counts as on, which the
// first case shows for both options.
TEST_F(PrintToScaleControllerTest, ADrawingWithoutAStoredChoiceOpensAtOnePageWithTheProfilesOptions)
{
  AddField();
  struct Case {
    const char* name;
    const char* profile;
    bool border, description;
  };
  const Case cases[] = {
      {"defaults on", "", true, true},
      {"border off", "[PrintToScale]\nBorder=0\n", false, true},
      {"description off", "[PrintToScale]\nScaleDescrip=0\n", true, false},
  };
  for (const Case& c : cases) {
    m_profile.reset();
    m_profile = std::make_unique<TempProfile>(c.profile);
    const auto controller = Open();
    ASSERT_GE(controller->Qry_Selection(), 0) << c.name;
    EXPECT_EQ(controller->Qry_List()[static_cast<std::size_t>(controller->Qry_Selection())].text, "Fit to 1 page")
        << c.name;
    EXPECT_EQ(controller->Qry_ChosenText(), "Fit to 1 page") << c.name;
    EXPECT_EQ(controller->Qry_Scale(), controller->Qry_List().front().scale) << c.name;
    // The drawing's ratio is feet per inch, so it is the scale number divided by 12: 1:120 gives
    // 10.
    EXPECT_DOUBLE_EQ(m_drawing.Qry_Scale().Qry_Ratio(), controller->Qry_Scale() / 12.0) << c.name;
    EXPECT_EQ(controller->Qry_Border(), c.border) << c.name;
    EXPECT_EQ(controller->Qry_ScaleDescription(), c.description) << c.name;
    EXPECT_EQ(controller->Qry_SheetCountText(), "Pages required: 1") << c.name;
    // Open left the one-page scale on the drawing; without this the next round would not start
    // from an unlisted scale.
    m_drawing.Exec_SetScale(kNineFeet);
  }
  // A drawing at a listed scale opens at its entry, with nothing applied.
  m_drawing.Exec_SetScale(kTenFeet);
  const auto controller = Open();
  EXPECT_EQ(controller->Qry_List()[static_cast<std::size_t>(controller->Qry_Selection())].text, "1 inch = 10 feet");
  EXPECT_EQ(controller->Qry_Scale(), 120);
  // The entry is selected because its number matches the drawing's, 10 ft x 12 = 120; the chosen
  // text stays empty since nothing was applied.
  EXPECT_TRUE(controller->Qry_ChosenText().empty());
}

// The drawing keeps centimetres to metres while the list reads inches to feet; the two meet
// through the bare number 120, which selects the entry.
TEST_F(PrintToScaleControllerTest, AStoredScaleIsSetInTheCopysOwnUnitsBeforeTheListIsBuilt)
{
  // 1 cm = 1 m, 10 units per metre: the field is 30 m by 15 m.
  m_drawing.Exec_SetScale(kDgmScale(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 1.0, 10));
  Add(SRect(0, 150, 300, 0), kRed);
  m_drawing.SetProperty(PrintToScaleController::kScaleProperty, "120");
  const auto controller = Open();
  EXPECT_EQ(controller->Qry_Scale(), 120);
  // 120 x 0.01 m per cm / 1 m per metre: 1 cm = 1.2 m, listed as the standard 1 inch = 10 feet.
  EXPECT_EQ(m_drawing.Qry_Scale(), kDgmScale(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 1.2, 10));
  ASSERT_GE(controller->Qry_Selection(), 0);
  EXPECT_EQ(controller->Qry_List()[static_cast<std::size_t>(controller->Qry_Selection())].text, "1 inch = 10 feet");
}

TEST_F(PrintToScaleControllerTest, AStoredScaleThatIsNoPositiveNumberCountsAsUnset)
{
  AddField();
  for (const char* stored : {"0", "-120", "abc"}) {
    m_drawing.Exec_SetScale(kNineFeet);
    m_drawing.SetProperty(PrintToScaleController::kScaleProperty, stored);
    // Boxes are on and recorded so that a complaint about the stored text would show up; a bad
    // value is passed over without a word.
    MessageBoxesOn();
    MessageBoxRecorder messages;
    const auto controller = Open();
    EXPECT_TRUE(messages.Texts().empty()) << stored;
    EXPECT_EQ(controller->Qry_ChosenText(), "Fit to 1 page") << stored;
    EXPECT_EQ(controller->Qry_Scale(), controller->Qry_List().front().scale) << stored;
    EXPECT_DOUBLE_EQ(m_drawing.Qry_Scale().Qry_Ratio(), controller->Qry_Scale() / 12.0) << stored;
  }
}

// "1 inch = 1" begins both "1 inch = 10 feet" and "1 inch = 12 feet", so a search by prefix would
// pick a wrong entry. "Fit to 99 pages" names a sheet count that this drawing's list, with 40
// sheets at most, does not have.
TEST_F(PrintToScaleControllerTest, AStoredChosenTextSelectsItsEntryWhenAnEntryIsWhollyThatText)
{
  AddField();
  struct Case {
    const char* name;
    const char* stored;
    const char* selected;
  };
  const Case cases[] = {
      {"whole text, other case", "1 INCH = 12 feet", "1 inch = 12 feet"},
      {"only a beginning is no match", "1 inch = 1", "Fit to 1 page"},
      {"no such entry", "Fit to 99 pages", "Fit to 1 page"},
  };
  for (const Case& c : cases) {
    m_drawing.Exec_SetScale(kNineFeet);
    m_drawing.SetProperty(PrintToScaleController::kChosenTextProperty, c.stored);
    const auto controller = Open();
    ASSERT_GE(controller->Qry_Selection(), 0) << c.name;
    const PrintToScaleEntry& selected = controller->Qry_List()[static_cast<std::size_t>(controller->Qry_Selection())];
    EXPECT_EQ(selected.text, c.selected) << c.name;
    EXPECT_EQ(controller->Qry_Scale(), selected.scale) << c.name;
    // The reported text is the entry's own spelling, not the stored one: "1 INCH = 12 feet" comes
    // back in lower case. When nothing matches, it is the text of the one-page entry.
    EXPECT_EQ(controller->Qry_ChosenText(), c.selected) << c.name;
  }
}

TEST_F(PrintToScaleControllerTest, StoredPrinterSettingsThatDoNotServeFallBackToTheDefaults)
{
  AddField();
  struct Case {
    const char* name;
    const char* stored;
    const char* printer;
    const char* settings;
  };
  // The stored text starts with the printer's name and ends with four margins, top and bottom
  // before the two sides.
  const Case cases[] = {
      {"a working setting", "Tabloid|2|3|7|0.50 in|0.50 in|0.50 in|0.50 in", "Tabloid",
       "Tabloid|2|3|7|0.50 in|0.50 in|0.50 in|0.50 in"},
      {"a text that does not parse", "Tabloid|2", "Letter", "Letter|1|1|7|1 in|1 in|1 in|1 in"},
      {"a printer the system lacks", "Gone|1|1|7|1 in|1 in|1 in|1 in", "Letter", "Gone|1|1|7|1 in|1 in|1 in|1 in"},
  };
  for (const Case& c : cases) {
    m_drawing.SetProperty(PrintToScaleController::kPrintSettingsProperty, c.stored);
    const auto controller = Open();
    ASSERT_TRUE(controller->Qry_Printer().has_value()) << c.name;
    EXPECT_EQ(controller->Qry_Printer()->printer, c.printer) << c.name;
    // The two fallbacks differ here. A text that does not parse is replaced by the default
    // settings, but one that names a missing printer is kept as the start settings while the
    // default printer does the work.
    EXPECT_EQ(controller->Qry_Results().startPrintSettings, c.settings) << c.name;
    EXPECT_TRUE(controller->Qry_CanPrint()) << c.name;
  }
}

// Apply takes an unsigned number and holds it between the minimum and the maximum; the selection
// is then the entry with exactly that number, or -1 when there is none.
TEST_F(PrintToScaleControllerTest, ApplyHoldsTheTypedScaleAndFindsItsEntryOrNone)
{
  AddField();
  const auto controller = Open();
  const std::int32_t minimum = controller->Qry_MinScale();
  controller->Apply(5);
  EXPECT_EQ(controller->Qry_Scale(), minimum) << "below the first listed scale";
  EXPECT_EQ(controller->Qry_List()[static_cast<std::size_t>(controller->Qry_Selection())].scale, minimum);
  // This number would turn negative in a signed 32-bit integer, so it has to be held to the
  // maximum before it is stored as one; otherwise it could end at the minimum.
  controller->Apply(4000000000U);
  EXPECT_EQ(controller->Qry_Scale(), controller->Qry_MaxScale()) << "beyond 31 bits is above the maximum";

  // 130 lies between listed scales: no entry; 100 ft is 9.2 in at 1:130, two sheets.
  ASSERT_EQ(IndexOf(*controller, "1 inch = 10 feet") + 1, IndexOf(*controller, "1 inch = 12 feet"));
  // The assertion above holds only if the two entries exist and are neighbours: were both missing,
  // it would compare -1 + 1 with -1 and fail.
  controller->Apply(130);
  EXPECT_EQ(controller->Qry_Selection(), -1);
  EXPECT_EQ(controller->Qry_SheetCountText(), "Pages required: 2");
  // 130 / 12 is 10.833, shown with two decimals; the whole ratio of 1:120 below is shown without
  // any.
  EXPECT_EQ(controller->Qry_ScaleText(), "Scale: 1 in = 10.83 ft");

  const int tenFeet = IndexOf(*controller, "1 inch = 10 feet");
  // Choosing an entry sets the scale, the selection and the chosen text together.
  controller->SelectEntry(tenFeet);
  EXPECT_EQ(controller->Qry_Selection(), tenFeet);
  EXPECT_EQ(controller->Qry_Scale(), 120);
  EXPECT_EQ(controller->Qry_ChosenText(), "1 inch = 10 feet");
  EXPECT_EQ(controller->Qry_ScaleText(), "Scale: 1 in = 10 ft");
}

// Spin steps from the typed number, not from the scale it holds, so the cases do not depend on
// each other. A negative delta adds one, and zero or a positive one subtracts.
TEST_F(PrintToScaleControllerTest, TheSpinStepsByOneWithinTheRangeAndAppliesNothing)
{
  AddField();
  const auto controller = Open();
  const kDgmScale before = m_drawing.Qry_Scale();
  const std::uint32_t maximum = static_cast<std::uint32_t>(controller->Qry_MaxScale());
  const std::uint32_t minimum = static_cast<std::uint32_t>(controller->Qry_MinScale());
  struct Case {
    const char* name;
    int delta;
    std::uint32_t typed;
    std::uint32_t stepped;
  };
  // 0 - 1 in unsigned arithmetic is 4294967295, which is then held to the maximum; so stepping
  // down from 0 lands at the top of the range, not at the bottom.
  const Case cases[] = {
      {"up adds one", -1, 100, 101},
      {"down subtracts one", 1, 100, 99},
      {"no step subtracts one", 0, 100, 99},
      {"up at the maximum stays", -1, maximum, maximum},
      {"down at the minimum stays", 1, minimum, minimum},
      {"down from 0 wraps above the maximum", 1, 0, maximum},
  };
  for (const Case& c : cases) {
    controller->Spin(c.delta, c.typed);
    EXPECT_EQ(static_cast<std::uint32_t>(controller->Qry_Scale()), c.stepped) << c.name;
  }
  EXPECT_EQ(m_drawing.Qry_Scale(), before) << "applied only by Apply";
}

// A quarter inch on each side narrows the 6.5 in sheet to 6 in, so the one-page scale rises. The
// selection is carried over by its text, not by its number, and the new number is applied to the
// drawing.
TEST_F(PrintToScaleControllerTest, TheBorderRebuildsTheListWithAQuarterInchKeepingTheChosenEntry)
{
  AddField();
  const auto controller = Open();
  const std::int32_t withoutBorder = controller->Qry_List().front().scale;
  controller->SetBorder(false);
  EXPECT_EQ(IniReadInt("PrintToScale", "Border", -1), 0);
  EXPECT_EQ(controller->Qry_List().front().scale, withoutBorder);
  ASSERT_EQ(controller->Qry_List()[static_cast<std::size_t>(controller->Qry_Selection())].text, "Fit to 1 page");

  controller->SetBorder(true);
  EXPECT_EQ(IniReadInt("PrintToScale", "Border", -1), 1);
  // 100 ft in 6.5 - 0.5 in: 1:200 at least.
  const std::int32_t withBorder = controller->Qry_List().front().scale;
  EXPECT_GE(withBorder, 200);
  EXPECT_GT(withBorder, withoutBorder);
  ASSERT_EQ(controller->Qry_List()[static_cast<std::size_t>(controller->Qry_Selection())].text, "Fit to 1 page");
  EXPECT_EQ(controller->Qry_Scale(), withBorder) << "the entry of the same text, with its new scale";
  EXPECT_DOUBLE_EQ(m_drawing.Qry_Scale().Qry_Ratio(), withBorder / 12.0);

  // Taken as a copy, since a reference would follow any change to the controller's list; the
  // description option must leave the list equal to it.
  const std::vector<PrintToScaleEntry> list = controller->Qry_List();
  controller->SetScaleDescription(false);
  // The test's profile has no ScaleDescrip key, so a result other than the default -1 shows that
  // the option was written.
  EXPECT_EQ(IniReadInt("PrintToScale", "ScaleDescrip", -1), 0);
  EXPECT_EQ(controller->Qry_List(), list);
  EXPECT_FALSE(controller->Qry_Results().scaleDescription);
}

TEST_F(PrintToScaleControllerTest, AnotherPrinterKeepsTheMarginsAndPageSetupReplacesThem)
{
  AddField();
  m_drawing.SetProperty(PrintToScaleController::kPrintSettingsProperty, "Letter|1|1|7|0.75 in|0.75 in|0.5 in|0.5 in");
  const auto controller = Open();
  const std::int32_t onLetter = controller->Qry_List().front().scale;
  ScriptedSetupDialogs dialogs;
  // The script needs a filled setup, so the optional gets a default one and the printer helper
  // fills it in place.
  dialogs.printerAnswer.emplace();
  ASSERT_TRUE(GetPrinterDevModeAndNames("Tabloid", &*dialogs.printerAnswer));
  controller->PrintSetup(dialogs);
  EXPECT_EQ(dialogs.shownPrinter, "Letter");
  EXPECT_EQ(controller->Qry_Printer()->printer, "Tabloid");
  // The change of printer rewrites the printer's fields but keeps the margins, which are now
  // written with two decimals.
  EXPECT_EQ(controller->Qry_Settings().Format(), "Tabloid|1|3|7|0.75 in|0.75 in|0.50 in|0.50 in");
  // The drawing area is 8.5 - 1 = 7.5 in wide on Letter and 11 - 1 = 10 in on Tabloid, so 1200 in
  // need about 1:160 on the one and 1:120 on the other.
  EXPECT_LT(controller->Qry_List().front().scale, onLetter) << "a wider sheet fits a smaller scale";

  // Page Setup shows the margins in thousandths of an inch and takes its own.
  dialogs.pageAnswer = PageSetupResult{dialogs.printerAnswer, RECT{250, 500, 250, 1000}, false};
  // The RECT runs left, top, right, bottom, but the settings text puts top and bottom first: 500
  // and 1000 become 0.50 in and 1.00 in ahead of the sides' 0.25 in.
  controller->PageSetup(dialogs);
  EXPECT_EQ(dialogs.shownPrinter, "Tabloid");
  EXPECT_EQ(dialogs.shownMargins.top, 750);
  EXPECT_EQ(dialogs.shownMargins.left, 500);
  EXPECT_FALSE(dialogs.shownMetric);
  EXPECT_EQ(controller->Qry_Settings().Format(), "Tabloid|1|3|7|0.50 in|1.00 in|0.25 in|0.25 in");
  double left = 0, top = 0, right = 0, bottom = 0;
  controller->Qry_MarginsInches(left, top, right, bottom);
  EXPECT_DOUBLE_EQ(left, 0.25);
  EXPECT_DOUBLE_EQ(bottom, 1.0);

  // Cancel makes the printer again from the settings.
  dialogs.printerAnswer.reset();
  // With no answer from the dialog, both the printer and the margins taken from Page Setup must
  // survive.
  controller->PrintSetup(dialogs);
  EXPECT_EQ(controller->Qry_Printer()->printer, "Tabloid");
  EXPECT_EQ(controller->Qry_Results().printSettings, "Tabloid|1|3|7|0.50 in|1.00 in|0.25 in|0.25 in");
}

TEST_F(PrintToScaleControllerTest, InMetricModePageSetupSpeaksHundredthsOfAMillimetre)
{
  AddField();
  // The unit mode is set before Open and put back before the checks, so a failed check cannot
  // leave it metric for later tests.
  const IntSettingQuery previous = SetUnitTypeQuery([] { return 1; });
  m_drawing.SetProperty(PrintToScaleController::kPrintSettingsProperty, "Letter|1|1|7|2.54 cm|2.54 cm|1 in|1 in");
  const auto controller = Open();
  ScriptedSetupDialogs dialogs;
  dialogs.pageAnswer = PageSetupResult{controller->Qry_Printer(), RECT{1270, 1000, 1270, 2000}, true};
  controller->PageSetup(dialogs);
  SetUnitTypeQuery(previous);
  EXPECT_TRUE(dialogs.shownMetric);
  // 2.54 cm and 1 in are both 25.4 mm, so margins stored in different units come out as the same
  // 2540. On the way back 1270 hundredths is 1.27 cm.
  EXPECT_EQ(dialogs.shownMargins.top, 2540);
  EXPECT_EQ(dialogs.shownMargins.left, 2540);
  EXPECT_EQ(controller->Qry_Settings().Format(), "Letter|1|1|7|1.00 cm|2.00 cm|1.27 cm|1.27 cm");
}

TEST_F(PrintToScaleControllerTest, ThePreviewSheetsFollowTheGridAndThePrintersProportions)
{
  // 100 by 200 ft at 1 in = 10 ft: 10 in over 6.5 in sheets and 20 in over 9 in sheets, 2 x 3.
  Add(SRect(0, 20000, 10000, 0), kRed);
  const auto controller = Open();
  controller->Apply(120);
  ASSERT_EQ(controller->Qry_Columns(), 2);
  ASSERT_EQ(controller->Qry_Rows(), 3);
  // The grid's proportion is (8.5 x 2) / (11 x 3); margins of 1 in are 600 of 5100 printer pixels
  // across and 600 of 6600 down.
  struct Case {
    const char* name;
    RECT preview;
    RECT first, last;
    std::int64_t left, top;
  };
  // In each area 5 pixels go before, between and after the sheets: 400 - 3 x 5 = 385 across and
  // 300 - 4 x 5 = 280 down. The last sheet of the first case starts at 5 + 72 + 5 = 82 and 5 + 2 x
  // (93 + 5) = 201. Its left margin is 600 / 5100 of 72, which is 8.47, cut to 8.
  const Case cases[] = {
      // 385 by 280 pixels for the sheets: the height runs out; 280 / 3 = 93 high, 72 wide.
      {"a wide area", RECT{0, 0, 400, 300}, RECT{5, 5, 77, 98}, RECT{82, 201, 154, 294}, 8, 8},
      // 185 by 380: the width runs out; 92 wide, 185 / (17 / 33) / 3 = 119 high.
      {"a tall area", RECT{0, 0, 200, 400}, RECT{5, 5, 97, 124}, RECT{102, 253, 194, 372}, 10, 10},
  };
  for (const Case& c : cases) {
    const PrintPreviewLayout layout = controller->Qry_PreviewLayout(c.preview, 5);
    ASSERT_EQ(layout.sheets.size(), 6u) << c.name;
    EXPECT_EQ(layout.sheets.front(), c.first) << c.name;
    EXPECT_EQ(layout.sheets.back(), c.last) << c.name;
    EXPECT_EQ(layout.leftMargin, c.left) << c.name;
    EXPECT_EQ(layout.topMargin, c.top) << c.name;
    EXPECT_EQ(layout.inset, 0) << c.name;
  }
  controller->SetBorder(true);
  // The border leaves 6 by 8.5 in: 10 in across still takes 2 sheets and 20 in down still 3, so
  // the 92-pixel sheets of the tall area stay valid for the inset.
  ASSERT_EQ(controller->Qry_Columns(), 2);
  ASSERT_EQ(controller->Qry_Rows(), 3);
  // A quarter inch of 92 pixels per 8.5 in: 2.7, truncated.
  EXPECT_EQ(controller->Qry_PreviewLayout(RECT{0, 0, 200, 400}, 5).inset, 2);
}

TEST_F(PrintToScaleControllerTest, SeventeenSheetsAskFirstAndSixteenPrintAtOnce)
{
  // 1070 ft by 10 ft: 17 sheets across at 1:120 (128.4 in), 16 at 1:125.
  m_profile.reset();
  // A GridMax of 10 would not allow 17 columns, so this test raises it to 25, the most the engine
  // accepts. The drawing is 12840 in long: 107 in at 1:120 is 16.5 sheets of 6.5 in, and 102.7 in
  // at 1:125 is 15.8.
  m_profile = std::make_unique<TempProfile>("[PrintToScale]\nGridMax=25\nBorder=0\n");
  Add(SRect(0, 1000, 107000, 0), kRed);
  const auto controller = Open();
  controller->Apply(120);
  ASSERT_EQ(controller->Qry_Columns() * controller->Qry_Rows(), 17);
  {
    SCOPED_TRACE("message boxes off");
    MessageBoxRecorder messages(IDYES);
    // With boxes off the question cannot be asked, and Print then refuses, though the recorder
    // would have answered Yes.
    EXPECT_FALSE(controller->Print());
    EXPECT_TRUE(messages.Texts().empty());
  }
  MessageBoxesOn();
  {
    SCOPED_TRACE("answered No");
    MessageBoxRecorder messages(IDNO);
    EXPECT_FALSE(controller->Print());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"17 pages will be printed. Do you wish to continue?"});
  }
  EXPECT_TRUE(m_backend->Titles().empty());

  controller->Apply(125);
  ASSERT_EQ(controller->Qry_Columns() * controller->Qry_Rows(), 16);
  // The recorder would answer No, so a job that prints shows that no question was asked at 16
  // sheets.
  MessageBoxRecorder messages(IDNO);
  EXPECT_TRUE(controller->Print());
  EXPECT_TRUE(messages.Texts().empty());
  ASSERT_EQ(m_backend->Titles(), std::vector<std::string>{"Case 7"});
  const std::filesystem::path job = m_jobs.Path() / "Letter-1.pdf";
  EXPECT_EQ(ReadPdfFileFacts(job).pages, 16);
  const std::string last = TextOf(WordsOf(job, 16));
  // The page string holds five spaces before "Row", but TextOf joins words with one.
  EXPECT_NE(last.find("Page 16 of 16 Row 1, Column 16"), std::string::npos) << last;
  EXPECT_NE(last.find("Case 7 Scale: 1 in = 10.42 ft"), std::string::npos) << last;
}

// Fault mended: a job the printer refused closed the dialog with OK as if it had printed.
TEST_F(PrintToScaleControllerTest, AJobThePrinterRefusesKeepsTheDialogOpenWithThePrintersReason)
{
  m_strings.Set(5145, "Printer (%1) cannot be accessed");
  AddField();
  const auto controller = Open();
  // Checked while the folder still exists, so the failure below comes from the job and not from
  // the choice of printer.
  ASSERT_TRUE(controller->Qry_CanPrint());
  // The printer's folder is gone: it takes no job.
  std::filesystem::remove_all(m_jobs.Path());
  MessageBoxesOn();
  {
    MessageBoxRecorder messages(IDOK);
    EXPECT_FALSE(controller->Print()) << "the dialog stays open";
    ASSERT_EQ(messages.Texts().size(), 1u);
    const std::string text = messages.Texts()[0];
    // rfind from position 0 can match only at the very start, so this checks how the text begins:
    // the resource string with the printer's name, then the reason on the next line.
    EXPECT_EQ(text.rfind("Printer (Letter) cannot be accessed\ncannot write ", 0), 0u) << text;
    EXPECT_NE(text.find("No such file or directory"), std::string::npos) << "the printer's reason: " << text;
  }
  EXPECT_TRUE(m_backend->Titles().empty());

  // The printer back, the same dialog prints.
  std::filesystem::create_directories(m_jobs.Path());
  MessageBoxRecorder messages(IDOK);
  EXPECT_TRUE(controller->Print());
  EXPECT_TRUE(messages.Texts().empty());
  // Only the second job is counted; the refused one left no title.
  EXPECT_EQ(m_backend->Titles(), std::vector<std::string>{"Case 7"});
}

TEST_F(PrintToScaleControllerTest, TheResultsAreWhatTheCallerStoresAfterPrint)
{
  AddField();
  m_drawing.SetProperty(PrintToScaleController::kPrintSettingsProperty, "Letter|1|1|7|1 in|1 in|1 in|1 in");
  const auto controller = Open();
  // The entry is chosen first and must then outlive a list rebuilt for the border and a change of
  // printer; 144 in the results shows that it did.
  controller->SelectEntry(IndexOf(*controller, "1 inch = 12 feet"));
  controller->SetBorder(true);
  controller->SetScaleDescription(false);
  ScriptedSetupDialogs dialogs;
  dialogs.printerAnswer.emplace();
  ASSERT_TRUE(GetPrinterDevModeAndNames("Tabloid", &*dialogs.printerAnswer));
  controller->PrintSetup(dialogs);
  ASSERT_TRUE(controller->Print());
  const PrintToScaleResults results = controller->Qry_Results();
  EXPECT_EQ(results.scale, 144);
  EXPECT_EQ(results.chosenText, "1 inch = 12 feet");
  EXPECT_TRUE(results.border);
  EXPECT_FALSE(results.scaleDescription);
  EXPECT_EQ(results.printSettings, "Tabloid|1|3|7|1.00 in|1.00 in|1.00 in|1.00 in");
  // The start settings keep the stored text as it was, with "1 in", while the current settings are
  // written anew with "1.00 in".
  EXPECT_EQ(results.startPrintSettings, "Letter|1|1|7|1 in|1 in|1 in|1 in");
  EXPECT_EQ(m_backend->Titles(), std::vector<std::string>{"Case 7"});
  EXPECT_TRUE(std::filesystem::exists(m_jobs.Path() / "Tabloid-1.pdf")) << "on the dialog's printer";
}

}  // namespace
