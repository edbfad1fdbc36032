#include "print/PrinterHelpers.h"

#include "gdi/GdiConstants.h"
#include "print/CupsPrinterBackend.h"
#include "print/FilePrinterBackend.h"
#include "print/PrinterDC.h"
#include "tests/support/PdfFileFacts.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {
constexpr PrinterPage kLetter{8.5, 11.0, 600};
constexpr PrinterPage kTabloid{11.0, 17.0, 300};

// File printers "Letter" (the default) and "Tabloid" printing into the jobs folder, and a temporary
// folder of their own for the spool files; the earlier backend and no selection afterwards.
class PrinterHelpersTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    auto backend = std::make_unique<FilePrinterBackend>(m_jobs.Path(), "Letter");
    backend->AddPrinter("Letter", kLetter);
    backend->AddPrinter("Tabloid", kTabloid);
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
  FilePrinterBackend* m_backend = nullptr;
  std::unique_ptr<PrinterBackend> m_previous;
};

TEST_F(PrinterHelpersTest, TheDefaultPrinterPrintsASubmittedDocumentAsOneJob)
{
  std::unique_ptr<PrinterDC> printer = CreateDefaultPrinterDC();
  ASSERT_TRUE(printer);
  EXPECT_EQ(printer->Printer(), "Letter");
  CDC& dc = printer->Dc();
  EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
  EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 5100);
  EXPECT_EQ(dc.GetDeviceCaps(PHYSICALHEIGHT), 6600);
  dc.Rectangle(100, 100, 1000, 1000);
  dc.EndPage();
  dc.Rectangle(200, 200, 2000, 2000);
  ASSERT_TRUE(printer->SubmitJob("Scene 1"));
  printer.reset();

  const PdfFileFacts job = ReadPdfFileFacts(m_jobs / "Letter-1.pdf");
  EXPECT_EQ(job.pages, 2);
  EXPECT_NEAR(job.widthPoints, 612, 0.01);
  EXPECT_NEAR(job.heightPoints, 792, 0.01);
  EXPECT_EQ(m_backend->Titles(), std::vector<std::string>{"Scene 1"});
  EXPECT_TRUE(FilesIn(m_spool.Path()).empty());
}

TEST_F(PrinterHelpersTest, APrinterContextEndedWithoutSubmittingPrintsNothingAndLeavesNoSpoolFile)
{
  std::unique_ptr<PrinterDC> printer = CreateDefaultPrinterDC();
  ASSERT_TRUE(printer);
  printer->Dc().Rectangle(100, 100, 1000, 1000);
  EXPECT_EQ(FilesIn(m_spool.Path()).size(), 1u);
  printer.reset();
  EXPECT_TRUE(FilesIn(m_jobs.Path()).empty());
  EXPECT_TRUE(FilesIn(m_spool.Path()).empty());
}

TEST_F(PrinterHelpersTest, ASelectedPrinterIsTheApplicationsPrinterUntilTheSelectionIsCleared)
{
  PrinterDevMode devMode;
  PrinterDevNames devNames;
  ASSERT_TRUE(GetPrinterDevModeAndNames("Tabloid", devMode, devNames));
  EXPECT_EQ(devNames.device, "Tabloid");
  EXPECT_EQ(devMode.page.dpi, 300);
  SelectApplicationPrinter(devMode, devNames);
  std::unique_ptr<PrinterDC> printer = CreateDefaultPrinterDC();
  ASSERT_TRUE(printer);
  EXPECT_EQ(printer->Printer(), "Tabloid");
  EXPECT_EQ(printer->Dc().GetDeviceCaps(PHYSICALWIDTH), 3300);
  printer->Dc().Rectangle(10, 10, 100, 100);
  ASSERT_TRUE(printer->SubmitJob("t"));
  EXPECT_NEAR(ReadPdfFileFacts(m_jobs / "Tabloid-1.pdf").heightPoints, 17 * 72, 0.01);

  ClearApplicationPrinter();
  printer = CreateDefaultPrinterDC();
  ASSERT_TRUE(printer);
  EXPECT_EQ(printer->Printer(), "Letter");
}

TEST_F(PrinterHelpersTest, UnknownAndOverlongPrinterNamesAreRefused)
{
  PrinterDevMode devMode;
  PrinterDevNames devNames;
  EXPECT_FALSE(GetPrinterDevModeAndNames("Nowhere", devMode, devNames));
  const std::string overlong(kMaxPrinterName + 1, 'p');
  m_backend->AddPrinter(overlong, kLetter);
  EXPECT_FALSE(GetPrinterDevModeAndNames(overlong, devMode, devNames));
  m_backend->AddPrinter(overlong.substr(1), kLetter);
  EXPECT_TRUE(GetPrinterDevModeAndNames(overlong.substr(1), devMode, devNames));
}

TEST_F(PrinterHelpersTest, WithoutADefaultPrinterThereIsNoPrinterContext)
{
  auto none = std::make_unique<FilePrinterBackend>(m_jobs.Path(), "");
  none->AddPrinter("Letter", kLetter);
  const std::unique_ptr<PrinterBackend> files = SetPrinterBackend(std::move(none));
  std::string name = "kept";
  EXPECT_FALSE(GetDefaultPrinterName(name));
  EXPECT_EQ(name, "kept");
  EXPECT_EQ(CreateDefaultPrinterDC(), nullptr);
}

TEST(CupsPrinterBackend, APrinterTheSystemDoesNotHaveHasNoPage)
{
  CupsPrinterBackend cups;
  PrinterPage page;
  EXPECT_FALSE(cups.PageOf("quenda-no-such-printer-7f3a", page));
  EXPECT_FALSE(cups.Submit("quenda-no-such-printer-7f3a", "/nonexistent.pdf", "t"));
}
}  // namespace
