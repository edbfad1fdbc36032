// The evidence view's print preview guard over a printer list of the test's own.
#include "images/ui/evidence/EvidencePrinting.h"

#include "afx/MessageBox.h"
#include "core/settings/CachedSettingQueries.h"
#include "print/FilePrinterBackend.h"
#include "print/PrinterHelpers.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace evidence_printing_test {

// The fixture replaces the message box sink, the message display query and the printer backend for
// one test, and its destructor puts back what stood there before.
class EvidencePrinting : public ::testing::Test {
protected:
  EvidencePrinting()
  {
    m_strings.Set(5047, "Before you can print, you need to install a printer.");
    // The sink records the text in place of a box and answers IDOK, so a test can count and read
    // the messages.
    m_previousSink = SetMessageBoxSink([this](const std::string& text, const std::string&, UINT) {
      shown.push_back(text);
      return IDOK;
    });
    // The query reads the member at each call, so a test can change messageDisplay midway without
    // installing anything again.
    m_previousDisplay = SetMessageDisplayQuery([this] { return messageDisplay; });
  }
  ~EvidencePrinting() override
  {
    SetMessageDisplayQuery(m_previousDisplay);
    SetMessageBoxSink(m_previousSink);
    // This stays null in a test that never calls InstallPrinters, and the backend in place is then
    // left alone.
    if (m_previousBackend)
      SetPrinterBackend(std::move(m_previousBackend));
  }

  // The backend lists one printer, "Letter", whatever the argument is. An empty argument therefore
  // leaves a listed printer but no default one.
  void InstallPrinters(const std::string& defaultPrinter)
  {
    auto backend = std::make_unique<FilePrinterBackend>(m_jobs.Path(), defaultPrinter);
    backend->AddPrinter("Letter", PrinterPage{8.5, 11.0, 600});
    std::unique_ptr<PrinterBackend> previous = SetPrinterBackend(std::move(backend));
    // Only the first backend replaced is kept, so a second call in one test cannot store the
    // test's own backend as the one to restore.
    if (!m_previousBackend)
      m_previousBackend = std::move(previous);
  }

  int messageDisplay = 1;
  std::vector<std::string> shown;

private:
  FakeStringTable m_strings;
  TempFolder m_jobs{"quenda-evidence-print"};
  MessageBoxSink m_previousSink;
  IntSettingQuery m_previousDisplay;
  std::unique_ptr<PrinterBackend> m_previousBackend;
};

TEST_F(EvidencePrinting, APrinterLetsThePreviewOpenSilently)
{
  InstallPrinters("Letter");
  EXPECT_TRUE(evidence_view::Qry_PrinterForPreview());
  EXPECT_TRUE(shown.empty());
}

TEST_F(EvidencePrinting, WithoutAPrinterTheMessageShowsWhileMessagesAreShown)
{
  InstallPrinters("");
  EXPECT_FALSE(evidence_view::Qry_PrinterForPreview());
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_EQ(shown[0], "Before you can print, you need to install a printer.");

  // With messages off the guard still refuses, but the count stays at the one message from before.
  messageDisplay = 0;
  EXPECT_FALSE(evidence_view::Qry_PrinterForPreview());
  EXPECT_EQ(shown.size(), 1U);
}

}  // namespace evidence_printing_test
