/*
 * Runs CCasebookDoc::TransformXml on a small workbook XML and checks the return value, the output
 * file, the error log and the message boxes together. The fixture writes the source file,
 * registers the message texts and ties the display setting to a member that a test can change
 * between calls. Tests write the stylesheet they need into the forms folder, or name one that is
 * not there, and then call the transform. The log keeps growing during a test, so a test with
 * several failing calls must tell new entries from old ones.
 */
#include "casebook/tests/CasebookFixture.h"
#include "core/settings/CachedSettingQueries.h"
#include "tests/support/LogRecords.h"
#include "tests/support/MessageBoxRecorder.h"

namespace casebook_transform_test {
namespace {

namespace fs = std::filesystem;

// A workbook XML as the writer makes it, with a case number and one drawing.
constexpr const char* kWorkbookXml =
    "<Workbook xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><CaseNumber>2026-0042</CaseNumber>"
    "<Location>Caf\xC3\xA9 corner</Location><Narrative/><Date/><diagramList><diagram><description>Street</description>"
    "<drawingStream>QUJD</drawingStream></diagram></diagramList></Workbook>";

// Turns a workbook into implicit casebook XML: the case number as metadata, each diagram as a form.
std::string CasebookStylesheet(const std::string& output)
{
  // The output text goes in as a direct child of the stylesheet, the only place where xsl:output
  // is allowed; an empty string leaves the serialization to the defaults. The braces in
  // Name="{description}" are an attribute value template, so the form's name comes from the
  // diagram.
  return "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">" + output +
         "<xsl:template match=\"/Workbook\"><CASEBOOK><Metadata><CaseName><xsl:value-of select=\"CaseNumber\"/>"
         "</CaseName></Metadata><LOCATION><xsl:value-of select=\"Location\"/></LOCATION><FormGroupList>"
         "<xsl:for-each select=\"diagramList/diagram\"><Form Name=\"{description}\"><xsl:value-of "
         "select=\"drawingStream\"/></Form></xsl:for-each></FormGroupList></CASEBOOK></xsl:template>"
         "</xsl:stylesheet>";
}

class CasebookTransformTest : public CasebookFixture {
protected:
  // The query reads m_messageDisplay at each call, so a test can change the setting midway.
  // m_previousDisplay is declared last, so the member that the query reads is already set to 1
  // when it is installed.
  CasebookTransformTest() : m_previousDisplay(SetMessageDisplayQuery([this] { return m_messageDisplay; }))
  {
    m_strings.Set(5195, "File open error: %1, %2");
    m_strings.Set(6820,
                  "An exception occurred transforming XML document %1 using transform file %2. The system "
                  "exception message is '%3'");
    // Xsl writes straight into this folder, so it has to exist before the first test body runs.
    fs::create_directories(m_forms);
    WriteWholeFile(m_source, kWorkbookXml);
  }
  // The installed query holds this fixture's address, so it must be replaced before the fixture
  // goes away.
  ~CasebookTransformTest() override { SetMessageDisplayQuery(m_previousDisplay); }

  // Writing the same name again replaces the earlier stylesheet. The result is the full path in
  // the form TransformXml takes.
  std::string Xsl(const std::string& name, const std::string& text)
  {
    WriteWholeFile(m_forms / name, text);
    return (m_forms / name).string();
  }
  // Returns all errors since the fixture was built, not just those of the last call.
  std::vector<std::string> Errors() const { return LogMessages(m_log.Text(), "ERR "); }

  fs::path m_forms = m_globals->GetSysFldr(3);
  fs::path m_source = m_folder / "source.in.xml";
  fs::path m_output = m_folder / "result.out.xml";
  int m_messageDisplay = 1;
  MessageBoxRecorder m_boxes;

private:
  IntSettingQuery m_previousDisplay;
};

// Whatever encoding the stylesheet declares, the file must be the same UTF-8 bytes with a UTF-8
// declaration. The accented letter, C3 A9 in UTF-8, would come out as the single byte E9 in
// windows-1252, so a wrong encoding shows up in the comparison.
TEST_F(CasebookTransformTest, WritesTheResultAsUtf8WithoutByteOrderMark)
{
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CASEBOOK><Metadata><CaseName>2026-0042</CaseName></Metadata>"
      "<LOCATION>Caf\xC3\xA9 corner</LOCATION><FormGroupList><Form Name=\"Street\">QUJD</Form></FormGroupList>"
      "</CASEBOOK>\n";
  struct Case {
    const char* name;
    std::string output;
  } cases[] = {
      {"UTF-8 output", "<xsl:output method=\"xml\" encoding=\"UTF-8\"/>"},
      {"UTF-16 declared", "<xsl:output method=\"xml\" encoding=\"UTF-16\"/>"},
      {"Windows-1252 declared", "<xsl:output method=\"xml\" encoding=\"windows-1252\"/>"},
  };
  for (const Case& c : cases) {
    const std::string xsl = Xsl("WorkbookToBasic Diagram.xsl", CasebookStylesheet(c.output));
    EXPECT_EQ(CCasebookDoc::TransformXml(m_source.string(), m_output.string(), xsl, 1), 1) << c.name;
    // Comparing the whole file also covers the byte order mark: the expected text starts directly
    // with "<?xml".
    EXPECT_EQ(ReadWholeFile(m_output), expected) << c.name;
  }
  EXPECT_TRUE(Errors().empty());
  EXPECT_TRUE(m_boxes.shown.empty());
}

TEST_F(CasebookTransformTest, AFailedTransformIsReportedAndWritesNothing)
{
  const std::string missing = (m_forms / "Missing.xsl").string();
  // Ends at the opening quote of the reason, because what follows is the parser's wording and is
  // checked only in part.
  const std::string expected = "Error 6820 - An exception occurred transforming XML document " + m_source.string() +
                               " using transform file " + missing + ". The system exception message is '";
  // A box needs both the caller's flag and the display setting. The log entry is expected in all
  // three cases.
  struct Case {
    const char* name;
    int showMessage;
    int display;
    std::size_t boxes;
  } cases[] = {
      {"message asked for and shown", 1, 1, 1},
      {"message not asked for", 0, 1, 0},
      {"message display off", 1, 0, 0},
  };
  for (const Case& c : cases) {
    const std::size_t earlier = Errors().size();
    m_boxes.shown.clear();
    m_messageDisplay = c.display;
    EXPECT_EQ(CCasebookDoc::TransformXml(m_source.string(), m_output.string(), missing, c.showMessage), 0) << c.name;
    std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), earlier + 1) << c.name;
    // Drops the entries of earlier cases, so errors[0] is the one this call logged.
    errors.erase(errors.begin(), errors.begin() + static_cast<std::ptrdiff_t>(earlier));
    EXPECT_EQ(errors[0].rfind(expected, 0), 0u) << c.name << ": " << errors[0];
    // The reason is the parser's own, naming the file it could not load.
    EXPECT_NE(errors[0].find(missing, expected.size()), std::string::npos) << errors[0];
    EXPECT_EQ(m_boxes.shown.size(), c.boxes) << c.name;
    if (c.boxes) {
      // The box has to show exactly the logged text.
      EXPECT_EQ(m_boxes.shown[0], std::make_pair(errors[0], UINT{MB_OK})) << c.name;
    }
    EXPECT_FALSE(fs::exists(m_output)) << c.name;
  }
}

TEST_F(CasebookTransformTest, AnOutputThatCannotBeOpenedIsLoggedAsAFileOpenError)
{
  const std::string xsl = Xsl("WorkbookToBasic Diagram.xsl", CasebookStylesheet(""));
  // The parent folder does not exist, so the transform itself can succeed and only opening the
  // output fails.
  const fs::path unwritable = m_folder / "no such folder" / "result.out.xml";
  EXPECT_EQ(CCasebookDoc::TransformXml(m_source.string(), unwritable.string(), xsl, 1), 0);
  const std::vector<std::string> errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Error 5195 - File open error: 2, 2 ", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find("]  (" + unwritable.string() + ") "), std::string::npos) << errors[0];
  // No box appears although the call asked for messages, unlike a failed transform.
  EXPECT_TRUE(m_boxes.shown.empty());
}

// Two parts. An external entity in the source must not bring another file's text into the result,
// yet the transform still succeeds. A stylesheet that tries to write a second document must fail
// and leave neither file behind.
TEST_F(CasebookTransformTest, SourcesAndStylesheetsCannotReachOutside)
{
  WriteWholeFile(m_folder / "secret.txt", "top-secret-content");
  WriteWholeFile(m_source, "<!DOCTYPE Workbook [<!ENTITY leak SYSTEM \"file://" + (m_folder / "secret.txt").string() +
                               "\">]><Workbook><CaseNumber>&leak;</CaseNumber><Location>x</Location></Workbook>");
  const std::string xsl = Xsl("WorkbookToBasic Diagram.xsl", CasebookStylesheet(""));
  EXPECT_EQ(CCasebookDoc::TransformXml(m_source.string(), m_output.string(), xsl, 0), 1);
  EXPECT_EQ(ReadWholeFile(m_output).find("top-secret"), std::string::npos) << ReadWholeFile(m_output);

  const fs::path written = m_folder / "written.txt";
  const std::string writer =
      Xsl("Writer.xsl",
          "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
          "xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\"><xsl:template "
          "match=\"/\"><exsl:document href=\"" +
              written.string() + "\" method=\"text\">owned</exsl:document><Out/></xsl:template></xsl:stylesheet>");
  // The first part left a result here. Without removing it, the check below that no output exists
  // could not hold.
  fs::remove(m_output);
  EXPECT_EQ(CCasebookDoc::TransformXml(m_source.string(), m_output.string(), writer, 0), 0);
  EXPECT_FALSE(fs::exists(written));
  EXPECT_FALSE(fs::exists(m_output));
  const std::vector<std::string> errors = Errors();
  // Exactly one entry for both parts, so the entity in the first part was not logged as an error.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Error 6820 - ", 0), 0u) << errors[0];
}

}  // namespace
}  // namespace casebook_transform_test
