/*
 * Checks a print-settings record from its pipe-separated text through to a printed page. Plain
 * tests exercise the text form, margin and paper arithmetic, class registration and storage in a
 * casebook without installing a printer. The fixture's tests install a backend with two described
 * printers that writes jobs into a temporary folder, then turn records into printer setups and
 * read them back. Where the outcome depends on stored defaults, a temporary profile created before
 * the load supplies them. A setup overrides those defaults only for the fields it marks as
 * present, so many expected texts mix values from both.
 */
#include "measure/printing/kPrtSettingsEx.h"

#include "casebook/document/CCasebookDoc.h"
#include "core/tables/SerialClassTable.h"
#include "gdi/dc/CDC.h"
#include "print/FilePrinterBackend.h"
#include "print/PrinterDC.h"
#include "print/PrinterHelpers.h"
#include "tests/support/PdfFileFacts.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

PrinterMedia Media(const char* name, double widthMm, double heightMm)
{
  PrinterMedia media;
  media.name = name;
  media.widthMm = widthMm;
  media.heightMm = heightMm;
  return media;
}

// "Office", the default: letter and A4 with a choice of trays; "Plotter": one roll paper of no known
// size and no trays.
PrinterDescription Office()
{
  PrinterDescription office;
  office.driver = "Office Laser";
  office.port = "ipp://printhost/printers/office";
  // Set before the media list, because the next line copies it in as the first entry.
  office.defaultMedia = Media("na_letter_8.5x11in", 215.9, 279.4);
  office.media = {office.defaultMedia, Media("iso_a4_210x297mm", 210, 297)};
  office.resolutions = {300};
  office.defaultDpi = 300;
  office.sources = {"auto", "main", "bottom", "manual"};
  office.defaultSource = "auto";
  return office;
}

// Resolutions and sources stay unset, which gives the setup tests a printer that cannot honour a
// tray or a paper code.
PrinterDescription Plotter()
{
  PrinterDescription plotter;
  plotter.driver = "Roll Plotter";
  plotter.defaultMedia = Media("roll_max_900x3000mm", 900, 3000);
  plotter.media = {plotter.defaultMedia};
  plotter.defaultDpi = 150;
  return plotter;
}

class PrtSettingsExTest : public testing::Test {
protected:
  PrtSettingsExTest() { InstallPrinters("Office"); }
  // The application printer is cleared because one test selects it, and it would otherwise carry
  // over into later tests. Putting the earlier backend back hands this fixture's backend out as a
  // temporary, which is destroyed here, while the job folder member still exists.
  ~PrtSettingsExTest() override
  {
    ClearApplicationPrinter();
    SetPrinterBackend(std::move(m_previousBackend));
  }

  void InstallPrinters(const std::string& defaultPrinter)
  {
    auto backend = std::make_unique<FilePrinterBackend>(m_jobs.Path(), defaultPrinter);
    backend->AddPrinter("Office", Office());
    backend->AddPrinter("Plotter", Plotter());
    std::unique_ptr<PrinterBackend> previous = SetPrinterBackend(std::move(backend));
    // A test may install printers a second time. Only the first exchange yields the backend from
    // before the test; the later one returns the fixture's own, which must not replace the one
    // kept for the destructor.
    if (!m_previousBackend)
      m_previousBackend = std::move(previous);
  }

  TempFolder m_jobs{"quenda-settings-jobs"};
  TempFolder m_spool{"quenda-settings-spool"};
  // Declared after m_spool because its initializer reads that folder's path. Members are destroyed
  // in reverse, so this object also goes before the folder does.
  ScopedEnv m_tmpdir{"TMPDIR", m_spool.Path().string()};
  std::unique_ptr<PrinterBackend> m_previousBackend;
};

// Takes plain ints so that tables can pass literals, and narrows them to the record's 16-bit
// codes. Margins are left as the default constructor sets them.
kPrtSettingsEx Record(const char* printer, int orientation, int size, int source)
{
  kPrtSettingsEx record;
  record.printer = printer;
  record.orientation = static_cast<std::int16_t>(orientation);
  record.paperSize = static_cast<std::int16_t>(size);
  record.paperSource = static_cast<std::int16_t>(source);
  return record;
}

TEST(kPrtSettingsEx, TheTextFormReadsEveryFieldItHolds)
{
  // The text order is printer, orientation, paper size, source, then top, bottom, left and right
  // margins. Seven separators make a text complete; with fewer, the fields that are there are
  // still read but the result is 0. In the last row 65538 - 65536 = 2, so the orientation becomes
  // 2.
  const struct {
    const char* name;
    const char* text;
    int complete;
    const char* printer;
    int orientation, size, source;
    const char* top;
    const char* bottom;
    const char* left;
    const char* right;
    const char* formatted;
  } cases[] = {
      {"all eight fields", "P|2|9|15|0.5 in|0.5 in|1 in|1 in", 1, "P", 2, 9, 15, "0.5 in", "0.5 in", "1 in", "1 in",
       "P|2|9|15|0.5 in|0.5 in|1 in|1 in"},
      {"empty", "", 0, "", 0, 0, 0, "", "", "", "", ""},
      {"six separators", "P|1|1|7|a|b|c", 0, "P", 1, 1, 7, "a", "b", "c", "", "P|1|1|7|a|b|c|"},
      {"codes of -1", "P|-1|-1|-1|||||", 1, "P", -1, -1, -1, "", "", "", "", "P|-1|-1|-1||||"},
      {"codes as atoi reads them", "x|2abc|z|", 0, "x", 2, 0, 0, "", "", "", "", "x|2|0|0||||"},
      {"text after an eighth separator", "P|1|1|7|t|b|l|r|extra|more", 1, "P", 1, 1, 7, "t", "b", "l", "r",
       "P|1|1|7|t|b|l|r"},
      {"a code wraps as a 16-bit value", "P|65538|1|7|t|b|l|r", 1, "P", 2, 1, 7, "t", "b", "l", "r", "P|2|1|7|t|b|l|r"},
  };
  for (const auto& c : cases) {
    // Starts with stale values so that a field absent from the text must be reset, not kept: with
    // six separators the right margin has to lose "old".
    kPrtSettingsEx record = Record("old", 5, 5, 5);
    record.rightMargin = "old";
    EXPECT_EQ(record.Parse(c.text), c.complete) << c.name;
    EXPECT_EQ(record.printer, c.printer) << c.name;
    EXPECT_EQ(record.orientation, c.orientation) << c.name;
    EXPECT_EQ(record.paperSize, c.size) << c.name;
    EXPECT_EQ(record.paperSource, c.source) << c.name;
    EXPECT_EQ(record.topMargin, c.top) << c.name;
    EXPECT_EQ(record.bottomMargin, c.bottom) << c.name;
    EXPECT_EQ(record.leftMargin, c.left) << c.name;
    EXPECT_EQ(record.rightMargin, c.right) << c.name;
    EXPECT_EQ(record.Format(), c.formatted) << c.name;
  }
}

TEST(kPrtSettingsEx, TheTextPutsPaperSizeBeforeSourceAndNothingWithoutAPrinter)
{
  // Size 9 and source 15 differ, so swapping the two columns would change the text.
  kPrtSettingsEx record = Record("Office", 1, 9, 15);
  record.SetMarginsInches(1, 1, 1, 1);
  EXPECT_EQ(record.Format(), "Office|1|9|15|1.00 in|1.00 in|1.00 in|1.00 in");
  record.printer.clear();
  EXPECT_EQ(record.Format(), "");
}

TEST(kPrtSettingsEx, MarginsReadInInchesAndWriteWithTwoDecimals)
{
  // A number without a unit is not taken as inches: "0.75" gives the 1 inch fallback, as "abc"
  // does. A negative length loses its sign, so "-0.5 in" reads as 0.5.
  const struct {
    const char* text;
    double inches;
  } cases[] = {{"2.54 cm", 1.0}, {"0.5 in", 0.5}, {"0.75", 1.0},   {"in", 1.0},         {"-0.5 in", 0.5},
               {"abc", 1.0},     {"", 1.0},       {"inf in", 1.0}, {"\t\tINf\t4", 0.0}, {"nan1 cm", 0.0}};
  for (const auto& c : cases) {
    kPrtSettingsEx record;
    record.leftMargin = c.text;
    record.topMargin = "2 in";
    record.rightMargin = "3 in";
    record.bottomMargin = "5.08 cm";
    // No expected margin is negative, so an output the call failed to write would show up as -1.
    double left = -1, top = -1, right = -1, bottom = -1;
    record.GetMarginsInches(left, top, right, bottom);
    EXPECT_NEAR(left, c.inches, 1e-9) << c.text;
    EXPECT_NEAR(top, 2.0, 1e-9);
    EXPECT_NEAR(right, 3.0, 1e-9);
    EXPECT_NEAR(bottom, 2.0, 1e-9);
  }
  kPrtSettingsEx record;
  // The arguments run left, top, right, bottom, unlike the text form, which runs top, bottom,
  // left, right.
  record.SetMarginsInches(1, 0.5, 1, 0.25);
  EXPECT_EQ(record.leftMargin, "1.00 in");
  EXPECT_EQ(record.topMargin, "0.50 in");
  EXPECT_EQ(record.rightMargin, "1.00 in");
  EXPECT_EQ(record.bottomMargin, "0.25 in");
}

TEST(kPrtSettingsEx, ThePaperSizeFollowsTheCodeAndOrientation)
{
  // Code 9 is A4, and orientation 2 swaps its sides, so the width is 297 mm / 25.4. The unknown
  // code 999 falls back to letter, 8.5 by 11 inches.
  double width = 0, height = 0;
  Record("P", 2, 9, 7).GetPaperSize(width, height);
  EXPECT_DOUBLE_EQ(width, 297 / 25.4);
  EXPECT_DOUBLE_EQ(height, 210 / 25.4);
  Record("P", 1, 999, 7).GetPaperSize(width, height);
  EXPECT_DOUBLE_EQ(width, 8.5);
  EXPECT_DOUBLE_EQ(height, 11);
}

TEST(kPrtSettingsEx, ItIsARegisteredClassWithItsSchema)
{
  const CRuntimeClass* found = CRuntimeClass::FromName("kPrtSettingsEx");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found, RUNTIME_CLASS(kPrtSettingsEx));
  EXPECT_EQ(found->m_wSchema, SerialSchemaOf("kPrtSettingsEx"));
  // CreateObject returns a raw pointer, which this owner frees. The values checked below are those
  // of a freshly constructed record.
  const std::unique_ptr<CObject> made(found->CreateObject());
  const auto* record = dynamic_cast<kPrtSettingsEx*>(made.get());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->orientation, 1);
  EXPECT_EQ(record->paperSize, 1);
  EXPECT_EQ(record->paperSource, 7);
}

TEST_F(PrtSettingsExTest, DefaultsComeFromTheSectionOfThePrintMode)
{
  // Each section has its own orientation, so that number alone tells which section was read. Modes
  // 4 and -1 both land in [Print]. A missing key gives size 1 and source 7, whereas the present
  // but non-numeric "abc" gives source 0.
  const TempProfile profile(
      "[PrintStd]\nOrientation=2\nPaperSize=9\nPaperSource=abc\n"
      "[PrintLasso]\nOrientation=3\n[PrintToScale]\nOrientation=4\n"
      "[PrintOnForm]\nOrientation=5\n[Print]\nOrientation=6\n");
  const struct {
    int mode;
    int orientation, size, source;
  } cases[] = {{0, 2, 9, 0}, {1, 3, 1, 7}, {2, 4, 1, 7}, {3, 5, 1, 7}, {4, 6, 1, 7}, {-1, 6, 1, 7}};
  for (const auto& c : cases) {
    kPrtSettingsEx record = Record("old", 9, 9, 9);
    record.LoadDefaults(c.mode);
    EXPECT_EQ(record.orientation, c.orientation) << c.mode;
    EXPECT_EQ(record.paperSize, c.size) << c.mode;
    EXPECT_EQ(record.paperSource, c.source) << c.mode;
    EXPECT_EQ(record.printer, "Office") << c.mode;
  }
}

TEST_F(PrtSettingsExTest, PrintToScaleAloneHasDefaultMarginsAndWithoutADefaultPrinterTheNameIsEmpty)
{
  const TempProfile profile;
  kPrtSettingsEx record;
  record.topMargin = "x";
  record.LoadDefaults(kPrtSettingsEx::kModeToScale);
  EXPECT_EQ(record.Format(), "Office|1|1|7|1 in|1 in|1 in|1 in");
  record.LoadDefaults(kPrtSettingsEx::kModeStandard);
  // Standard mode has no margin defaults, so loading it also wipes the 1 in texts left by the load
  // before.
  EXPECT_EQ(record.Format(), "Office|1|1|7||||");
  InstallPrinters("");
  record.LoadDefaults(kPrtSettingsEx::kModeToScale);
  EXPECT_EQ(record.printer, "");

  // Created while the first profile is still in scope; the values read from here on are this
  // one's. Keys it lacks, the bottom and right margins, fall back to 1 in.
  const TempProfile margins("[PrintToScale]\nTopMargin=2 cm\nLeftMargin=0.5 in\n");
  kPrtSettingsEx only = Record("P", 2, 9, 15);
  only.LoadMarginDefaults(kPrtSettingsEx::kModeToScale);
  EXPECT_EQ(only.Format(), "P|2|9|15|2 cm|1 in|0.5 in|1 in") << "only the margins change";
  only.LoadMarginDefaults(kPrtSettingsEx::kModeOnForm);
  EXPECT_EQ(only.Format(), "P|2|9|15||||");
}

TEST_F(PrtSettingsExTest, APrinterSetupIsMadeOnlyForAnInstalledPrinterNamedExactly)
{
  // Matching respects case and trailing spaces. On failure the setup must stay as the caller
  // passed it, hence the marker in its printer field.
  for (const char* name : {"", "office", "OFFICE", "Office ", "Nowhere"}) {
    PrinterSetup setup;
    setup.printer = "untouched";
    EXPECT_FALSE(Record(name, 2, 9, 2).CreatePrinterHandles(setup)) << name;
    EXPECT_EQ(setup.printer, "untouched") << name;
  }
}

TEST_F(PrtSettingsExTest, ASetupCarriesTheRecordsCodesWhereThePrinterHasTheField)
{
  // Source 2 maps to "bottom". Code -1 leaves the printer's own "auto" in place, while 11 matches
  // none of the four sources and names no tray. The plotter still takes orientation 2, though it
  // has no match for paper 9.
  const struct {
    const char* name;
    kPrtSettingsEx record;
    int orientation, paperSize;
    const char* source;
  } cases[] = {
      {"landscape A4 from the lower tray", Record("Office", 2, 9, 2), 2, 9, "bottom"},
      {"-1 keeps the printer's values", Record("Office", -1, -1, -1), 1, 1, "auto"},
      {"a source the printer lacks is its default", Record("Office", 1, 1, 11), 1, 1, ""},
      {"a printer without trays or known paper", Record("Plotter", 2, 9, 2), 2, 0, ""},
  };
  for (const auto& c : cases) {
    PrinterSetup setup;
    ASSERT_TRUE(c.record.CreatePrinterHandles(setup)) << c.name;
    EXPECT_EQ(setup.printer, c.record.printer) << c.name;
    EXPECT_EQ(setup.orientation, c.orientation) << c.name;
    EXPECT_EQ(setup.paperSize, c.paperSize) << c.name;
    EXPECT_EQ(setup.source, c.source) << c.name;
  }
}

TEST_F(PrtSettingsExTest, ARecordReadFromASetupTakesOnlyTheFieldsTheSetupHas)
{
  const TempProfile profile("[PrintOnForm]\nOrientation=1\nPaperSize=5\nPaperSource=4\n");
  PrinterSetup setup;
  setup.printer = "Plotter";
  setup.orientation = 2;
  setup.paperSize = 9;
  setup.source = "bottom";
  // The mask decides what counts: paper 9 and "bottom" are filled in above but not flagged, so the
  // profile's 5 and 4 win until the mask is widened.
  setup.fields = kSetupOrientation;
  kPrtSettingsEx record;
  record.SetFromHandles(setup, kPrtSettingsEx::kModeOnForm);
  EXPECT_EQ(record.Format(), "Plotter|2|5|4||||") << "size and source stay the mode's defaults";
  setup.fields = kSetupOrientation | kSetupPaperSize | kSetupSource;
  record.SetFromHandles(setup, kPrtSettingsEx::kModeOnForm);
  EXPECT_EQ(record.Format(), "Plotter|2|9|2||||");
  setup.source = "tray-9";
  record.SetFromHandles(setup, kPrtSettingsEx::kModeOnForm);
  EXPECT_EQ(record.paperSource, 4) << "a source without a code keeps the default";

  // The constructor loads mode 0's defaults, and this profile has no section for that mode. The
  // unmapped "tray-9" therefore leaves source 7 here, not the 4 of mode 3.
  const kPrtSettingsEx fromStandard(setup);
  EXPECT_EQ(fromStandard.Format(), "Plotter|2|9|7||||") << "print mode 0";
}

TEST_F(PrtSettingsExTest, ARecordMakesASetupAndComesBackFromIt)
{
  const TempProfile profile;
  // None of these uses source 7, the default, so a source lost on the way would show. Margins do
  // not travel in the setup; they match because Standard mode leaves them as blank as Record does.
  for (const kPrtSettingsEx& original :
       {Record("Office", 2, 9, 2), Record("Office", 1, 1, 4), Record("Office", 2, 1, 1)}) {
    PrinterSetup setup;
    ASSERT_TRUE(original.CreatePrinterHandles(setup));
    kPrtSettingsEx back;
    back.SetFromHandles(setup, kPrtSettingsEx::kModeStandard);
    EXPECT_EQ(back.Format(), original.Format());
  }
}

TEST_F(PrtSettingsExTest, APageSetupGivesItsMarginsAsLengthTexts)
{
  const TempProfile profile("[PrintToScale]\nOrientation=2\nTopMargin=3 in\n");
  PageSetupResult inches;
  // Without the metric flag the margins are thousandths of an inch, so 1000 becomes "1.00 in" and
  // replaces the profile's top margin of 3 in.
  inches.margins = RECT{1000, 1000, 1000, 1000};
  const kPrtSettingsEx fromDefaults(inches);
  EXPECT_EQ(fromDefaults.Format(), "Office|2|1|7|1.00 in|1.00 in|1.00 in|1.00 in") << "print mode 2's defaults";

  PageSetupResult millimetres;
  // Hundredths of a millimetre, in RECT order left, top, right, bottom: 2540 / 1000 = 2.54 cm on
  // the left, and 1234 rounds to 1.23 cm on the right. The expected text lists top and bottom
  // first.
  millimetres.margins = RECT{2540, 500, 1234, 0};
  millimetres.hundredthsOfMillimetres = true;
  PrinterSetup setup;
  ASSERT_TRUE(Record("Office", 1, 9, 2).CreatePrinterHandles(setup));
  // With a setup present, its orientation 1 and paper 9 take precedence over the profile's
  // orientation 2 and the default paper.
  millimetres.setup = setup;
  const kPrtSettingsEx fromSetup(millimetres);
  EXPECT_EQ(fromSetup.Format(), "Office|1|9|2|0.50 cm|0.00 cm|2.54 cm|1.23 cm");
}

TEST_F(PrtSettingsExTest, TheSetupOfARecordPrintsItsPaperAndOrientation)
{
  PrinterSetup setup;
  ASSERT_TRUE(Record("Office", 2, 9, 2).CreatePrinterHandles(setup));
  // Must come before the printer DC is created, since that call takes no setup and picks up the
  // application's selection.
  SelectApplicationPrinter(setup);
  std::unique_ptr<PrinterDC> printer = CreateDefaultPrinterDC();
  ASSERT_TRUE(printer);
  printer->Dc().Rectangle(10, 10, 100, 100);
  ASSERT_TRUE(printer->SubmitJob("Settings"));
  EXPECT_EQ(printer->JobOptions().source, "bottom");
  // The DC is released before its PDF is read back; the job options had to be checked while it was
  // still alive.
  printer.reset();
  const PdfFileFacts facts = ReadPdfFileFacts(m_jobs / "Office-1.pdf");
  EXPECT_EQ(facts.pages, 1);
  // A4 turned on its side: 297 by 210 mm in points.
  EXPECT_NEAR(facts.widthPoints, 297 / 25.4 * 72, 0.01);
  // About 842 points wide and 595 high.
  EXPECT_NEAR(facts.heightPoints, 210 / 25.4 * 72, 0.01);
}

TEST(kPrtSettingsEx, TheCasebookKeepsItsPrintSettingsAsTheRecordsText)
{
  CCasebookDoc document;
  kPrtSettingsEx none;
  EXPECT_EQ(document.LoadPrintSettings(none), 0) << "no stored settings";
  kPrtSettingsEx settings = Record("Office", 2, 9, 15);
  settings.SetMarginsInches(1, 0.5, 1, 0.5);
  document.StorePrintSettings(settings);
  EXPECT_EQ(document.GetDocProperty(CCasebookDoc::kPropDocPrintSettings),
            "Office|2|9|15|0.50 in|0.50 in|1.00 in|1.00 in");
  kPrtSettingsEx loaded;
  // The return value is what separates stored settings from none, so callers have to test it
  // before using the record.
  EXPECT_NE(document.LoadPrintSettings(loaded), 0);
  EXPECT_EQ(loaded.Format(), settings.Format());

  // Two separators are too few for a complete text, so the load reports 0 although a printer name
  // and two codes are present.
  document.SetDocProperty(CCasebookDoc::kPropDocPrintSettings, "Office|2|9");
  EXPECT_EQ(document.LoadPrintSettings(loaded), 0) << "an incomplete text counts as none";
}

}  // namespace
