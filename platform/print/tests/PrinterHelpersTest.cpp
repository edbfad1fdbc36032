#include "print/PrinterHelpers.h"

#include "gdi/dc/GdiConstants.h"
#include "print/CupsPrinterBackend.h"
#include "print/FilePrinterBackend.h"
#include "print/PrinterDC.h"
#include "tests/support/PdfFileFacts.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <cstdio>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using ::testing::Contains;
using ::testing::MatchesRegex;

constexpr double kA4Width = 210;
constexpr double kA4Height = 297;

PrinterMedia Media(const char* name, double widthMm, double heightMm, double marginMm)
{
  PrinterMedia media;
  media.name = name;
  media.widthMm = widthMm;
  media.heightMm = heightMm;
  media.leftMm = media.topMm = media.rightMm = media.bottomMm = marginMm;
  return media;
}

// "Alpha": A4 (also A3) at 600 dpi with margins of 4.23 mm; "Beta", the default: letter at 300 dpi
// with quarter-inch margins.
PrinterDescription Alpha()
{
  PrinterDescription alpha;
  alpha.driver = "Alpha LaserWriter 9";
  alpha.port = "ipp://printhost/printers/alpha";
  alpha.defaultMedia = Media("iso_a4_210x297mm", kA4Width, kA4Height, 4.23);
  alpha.media = {alpha.defaultMedia, Media("iso_a3_297x420mm", 297, 420, 4.23)};
  alpha.resolutions = {300, 600};
  alpha.defaultDpi = 600;
  alpha.sources = {"auto", "tray-1"};
  alpha.defaultSource = "auto";
  alpha.color = true;
  alpha.duplex = true;
  return alpha;
}

PrinterDescription Beta()
{
  PrinterDescription beta;
  beta.driver = "Beta Inkjet";
  beta.port = "usb://Beta/Inkjet";
  beta.defaultMedia = Media("na_letter_8.5x11in", 215.9, 279.4, 6.35);
  beta.media = {beta.defaultMedia};
  beta.resolutions = {300};
  beta.defaultDpi = 300;
  return beta;
}

// File printers that count the descriptions asked of them.
class CountingPrinters : public FilePrinterBackend {
public:
  using FilePrinterBackend::FilePrinterBackend;
  bool Describe(const std::string& printer, PrinterDescription& description) override
  {
    ++descriptions;
    return FilePrinterBackend::Describe(printer, description);
  }
  int descriptions = 0;
};

// The fake printers printing into the jobs folder, and a temporary folder of their own for the spool
// files; the earlier backend and no choice afterwards.
class PrinterHelpersTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    auto backend = std::make_unique<CountingPrinters>(m_jobs.Path(), "Beta");
    backend->AddPrinter("Alpha", Alpha());
    backend->AddPrinter("Beta", Beta());
    m_backend = backend.get();
    m_previous = SetPrinterBackend(std::move(backend));
  }
  void TearDown() override
  {
    ClearApplicationPrinter();
    SetPrinterBackend(std::move(m_previous));
  }

  TempFolder m_jobs{"quenda-print-jobs"};
  TempFolder m_spool{"quenda-print-spool"};
  ScopedEnv m_tmpdir{"TMPDIR", m_spool.Path().string()};
  CountingPrinters* m_backend = nullptr;
  std::unique_ptr<PrinterBackend> m_previous;
};

// The lines pdfinfo prints about the file; empty when it fails.
std::vector<std::string> PdfInfo(const std::filesystem::path& file)
{
  std::vector<std::string> lines;
  FILE* pipe = popen(("pdfinfo '" + file.string() + "' 2>/dev/null").c_str(), "r");
  if (!pipe)
    return lines;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) {
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n')
      line.pop_back();
    lines.push_back(line);
  }
  if (pclose(pipe) != 0)
    return {};
  return lines;
}

TEST_F(PrinterHelpersTest, TheDefaultPrinterIsTheSystemsOnlyWhileItHasOne)
{
  std::string name = "kept";
  EXPECT_TRUE(GetDefaultPrinterName(name));
  EXPECT_EQ(name, "Beta");

  const std::unique_ptr<PrinterBackend> files =
      SetPrinterBackend(std::make_unique<FilePrinterBackend>(m_jobs.Path(), ""));
  name = "kept";
  EXPECT_FALSE(GetDefaultPrinterName(name));
  EXPECT_EQ(name, "kept");
  EXPECT_EQ(CreateDefaultPrinterDC(), nullptr);
}

TEST_F(PrinterHelpersTest, APrintersSetupNamesItAndItsPaperByTheStoredCode)
{
  PrinterSetup setup;
  ASSERT_TRUE(GetPrinterDevModeAndNames("Alpha", &setup));
  EXPECT_EQ(setup.printer, "Alpha");
  EXPECT_EQ(setup.driver, "Alpha LaserWriter 9");
  EXPECT_EQ(setup.port, "ipp://printhost/printers/alpha");
  EXPECT_EQ(setup.paperSize, 9);
  EXPECT_EQ(setup.orientation, 1);
  EXPECT_EQ(setup.source, "auto");
  EXPECT_EQ(setup.copies, 1);
  EXPECT_EQ(setup.dpi, 600);
  EXPECT_TRUE(setup.color);
  EXPECT_EQ(setup.fields, kSetupOrientation | kSetupPaperSize | kSetupCopies | kSetupSource | kSetupColor |
                              kSetupDuplex | kSetupResolution);

  ASSERT_TRUE(GetPrinterDevModeAndNames("Beta", &setup));
  EXPECT_EQ(setup.paperSize, 1);
  EXPECT_EQ(setup.fields & (kSetupColor | kSetupDuplex | kSetupSource), 0u);
}

TEST_F(PrinterHelpersTest, AMediumOfNoKnownSizeHasNoPaperCode)
{
  PrinterDescription odd = Beta();
  odd.defaultMedia = Media("custom_100x100mm", 100, 100, 0);
  m_backend->AddPrinter("Odd", odd);
  PrinterSetup setup;
  ASSERT_TRUE(GetPrinterDevModeAndNames("Odd", &setup));
  EXPECT_EQ(setup.paperSize, 0);
  EXPECT_EQ(setup.fields & kSetupPaperSize, 0u);
}

TEST_F(PrinterHelpersTest, SetupsAreRefusedForBadNamesAndAMissingOutput)
{
  PrinterSetup setup;
  setup.printer = "untouched";
  const std::string overlong(kMaxPrinterName + 1, 'p');
  m_backend->AddPrinter(overlong, Beta());
  const struct {
    const char* name;
    std::string printer;
    PrinterSetup* output;
    int descriptionsAsked;
  } cases[] = {{"unknown printer", "Nowhere", &setup, 1},
               {"260 characters", overlong, &setup, 0},
               {"no output", "Alpha", nullptr, 0}};
  for (const auto& c : cases) {
    m_backend->descriptions = 0;
    EXPECT_FALSE(GetPrinterDevModeAndNames(c.printer, c.output)) << c.name;
    EXPECT_EQ(m_backend->descriptions, c.descriptionsAsked) << c.name;
  }
  EXPECT_EQ(setup.printer, "untouched");

  // The limit counts Windows-1252 bytes: 259 accented letters are 518 UTF-8 bytes but fit.
  std::string accented;
  for (std::size_t i = 0; i < kMaxPrinterName; ++i)
    accented += "\xC3\xA9";
  m_backend->AddPrinter(accented, Beta());
  EXPECT_TRUE(GetPrinterDevModeAndNames(accented, &setup));
  EXPECT_FALSE(GetPrinterDevModeAndNames(accented + "e", &setup));
}

TEST_F(PrinterHelpersTest, TheDefaultPrintersContextHasItsPageResolutionAndPrintableArea)
{
  std::unique_ptr<PrinterDC> printer = CreateDefaultPrinterDC();
  ASSERT_TRUE(printer);
  EXPECT_EQ(printer->Printer(), "Beta");
  const CDC& dc = printer->Dc();
  const struct {
    const char* name;
    int index;
    int expected;
  } caps[] = {{"LOGPIXELSX", LOGPIXELSX, 300},          {"LOGPIXELSY", LOGPIXELSY, 300},
              {"PHYSICALWIDTH", PHYSICALWIDTH, 2550},   {"PHYSICALHEIGHT", PHYSICALHEIGHT, 3300},
              {"PHYSICALOFFSETX", PHYSICALOFFSETX, 75}, {"PHYSICALOFFSETY", PHYSICALOFFSETY, 75},
              {"HORZRES", HORZRES, 2550 - 2 * 75},      {"VERTRES", VERTRES, 3300 - 2 * 75}};
  for (const auto& c : caps)
    EXPECT_EQ(dc.GetDeviceCaps(c.index), c.expected) << c.name;
}

TEST_F(PrinterHelpersTest, AChosenPrinterInLandscapeIsTheApplicationsPrinterUntilTheChoiceIsCleared)
{
  PrinterSetup setup;
  ASSERT_TRUE(GetPrinterDevModeAndNames("Alpha", &setup));
  setup.orientation = 2;
  SelectApplicationPrinter(setup);
  std::unique_ptr<PrinterDC> printer = CreateDefaultPrinterDC();
  ASSERT_TRUE(printer);
  EXPECT_EQ(printer->Printer(), "Alpha");
  const CDC& dc = printer->Dc();
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
  EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 7016) << "297 mm at 600 dpi";
  EXPECT_EQ(dc.GetDeviceCaps(PHYSICALHEIGHT), 4961) << "210 mm at 600 dpi";
  EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 100) << "4.23 mm at 600 dpi";

  ClearApplicationPrinter();
  printer = CreateDefaultPrinterDC();
  ASSERT_TRUE(printer);
  EXPECT_EQ(printer->Printer(), "Beta");
}

TEST_F(PrinterHelpersTest, AContextForAGivenSetupLeavesTheApplicationsPrinterAlone)
{
  PrinterSetup setup;
  ASSERT_TRUE(GetPrinterDevModeAndNames("Alpha", &setup));
  setup.orientation = 2;
  std::unique_ptr<PrinterDC> printer = CreatePrinterDC(setup);
  ASSERT_TRUE(printer);
  EXPECT_EQ(printer->Printer(), "Alpha");
  EXPECT_EQ(printer->Dc().GetDeviceCaps(PHYSICALWIDTH), 7016) << "297 mm at 600 dpi";
  EXPECT_EQ(CreateDefaultPrinterDC()->Printer(), "Beta");

  setup.printer = "Gamma";
  EXPECT_FALSE(CreatePrinterDC(setup)) << "a printer the system lacks";
}

TEST_F(PrinterHelpersTest, ThePaperCodeOfAChoiceSelectsThePrintersPaperOfThatSize)
{
  PrinterSetup setup;
  ASSERT_TRUE(GetPrinterDevModeAndNames("Alpha", &setup));
  const struct {
    const char* name;
    int paperSize;
    int height;
    const char* media;
  } cases[] = {{"A3", 8, 9921, "iso_a3_297x420mm"},
               {"A4", 9, 7016, "iso_a4_210x297mm"},
               {"a paper the printer lacks keeps its default", 5, 7016, "iso_a4_210x297mm"}};
  for (const auto& c : cases) {
    setup.paperSize = c.paperSize;
    SelectApplicationPrinter(setup);
    const std::unique_ptr<PrinterDC> printer = CreateDefaultPrinterDC();
    ASSERT_TRUE(printer) << c.name;
    EXPECT_EQ(printer->Dc().GetDeviceCaps(PHYSICALHEIGHT), c.height) << c.name;
    EXPECT_EQ(printer->JobOptions().media, c.media) << c.name;
  }
}

TEST_F(PrinterHelpersTest, ATwoPageJobReachesThePrinterAsOneDocumentWithTheJobName)
{
  PrinterSetup setup;
  ASSERT_TRUE(GetPrinterDevModeAndNames("Alpha", &setup));
  setup.copies = 2;
  setup.source = "tray-1";
  SelectApplicationPrinter(setup);
  std::unique_ptr<PrinterDC> printer = CreateDefaultPrinterDC();
  ASSERT_TRUE(printer);
  CDC& dc = printer->Dc();
  dc.Rectangle(100, 100, 1000, 1000);
  dc.EndPage();
  dc.Rectangle(200, 200, 2000, 2000);
  ASSERT_TRUE(printer->SubmitJob("Scene 1 of Main Street"));
  EXPECT_FALSE(printer->SubmitJob("again")) << "a job is submitted once";
  printer.reset();

  const std::vector<std::string> info = PdfInfo(m_jobs / "Alpha-1.pdf");
  EXPECT_THAT(info, Contains(MatchesRegex("Pages: +2")));
  EXPECT_THAT(info, Contains(MatchesRegex("Title: +Scene 1 of Main Street")));
  const PdfFileFacts facts = ReadPdfFileFacts(m_jobs / "Alpha-1.pdf");
  EXPECT_NEAR(facts.widthPoints, kA4Width / 25.4 * 72, 0.01);
  ASSERT_EQ(m_backend->Titles(), std::vector<std::string>{"Scene 1 of Main Street"});
  const PrintJobOptions& options = m_backend->JobOptions().front();
  EXPECT_EQ(options.copies, 2);
  EXPECT_EQ(options.source, "tray-1");
  EXPECT_EQ(options.media, "iso_a4_210x297mm");
  EXPECT_TRUE(FilesIn(m_spool.Path()).empty());
}

TEST_F(PrinterHelpersTest, AnAbortedOrAbandonedJobPrintsNothingAndLeavesNoFile)
{
  for (const bool abort : {true, false}) {
    SCOPED_TRACE(abort ? "aborted" : "abandoned");
    std::unique_ptr<PrinterDC> printer = CreateDefaultPrinterDC();
    ASSERT_TRUE(printer);
    printer->Dc().Rectangle(100, 100, 1000, 1000);
    printer->Dc().EndPage();
    EXPECT_EQ(FilesIn(m_spool.Path()).size(), 1u);
    if (abort) {
      EXPECT_TRUE(printer->AbortJob());
      EXPECT_TRUE(FilesIn(m_spool.Path()).empty());
      EXPECT_FALSE(printer->SubmitJob("after the abort"));
    }
    printer.reset();
    EXPECT_TRUE(FilesIn(m_jobs.Path()).empty());
    EXPECT_TRUE(FilesIn(m_spool.Path()).empty());
  }
}

TEST(CupsPrinterBackend, APrinterTheSystemDoesNotHaveIsNotDescribedAndTakesNoJob)
{
  CupsPrinterBackend cups;
  PrinterDescription description;
  EXPECT_FALSE(cups.Describe("quenda-no-such-printer-7f3a", description));
  std::string refusal;
  EXPECT_FALSE(cups.Submit("quenda-no-such-printer-7f3a", "/nonexistent.pdf", "t", {}, refusal));
  EXPECT_NE(refusal, "") << "the reason is said";
}

}  // namespace
