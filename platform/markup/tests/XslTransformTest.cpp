/*
 * Runs markup::TransformXmlFile on stylesheets written to a temporary folder and checks the text,
 * the failure reason, and which files a transform could read or write. The fixture gives each test
 * a forms folder, with the source document beside that folder rather than in it. A test writes its
 * stylesheet with Stylesheet, hands the returned path to Run and looks at ok, text and reason.
 * Tests that need another source overwrite m_source before they call Run.
 */
#include "markup/XslTransform.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The start tag is left open here so that namespace declarations can follow; whoever uses it must
// add the closing bracket.
constexpr const char* kStylesheetStart =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"";

class XslTransformTest : public ::testing::Test {
protected:
  // The path members are already set when this body runs, but the forms folder does not exist on
  // disk until it is created here, and Stylesheet needs it.
  XslTransformTest()
  {
    fs::create_directories(m_forms);
    WriteWholeFile(m_source, "<Workbook><CaseNumber>A-17</CaseNumber></Workbook>");
  }

  // A stylesheet in the forms folder with the given namespace declarations and body.
  std::string Stylesheet(const std::string& name, const std::string& declarations, const std::string& body)
  {
    // The name decides the file, so a loop that reuses one name has to run each case before it
    // writes the next.
    const fs::path path = m_forms / name;
    WriteWholeFile(path, std::string(kStylesheetStart) + declarations + ">" + body + "</xsl:stylesheet>");
    return path.string();
  }

  markup::XslTransformResult Run(const std::string& xsl)
  {
    return markup::TransformXmlFile(m_source.string(), xsl, m_forms.string());
  }

  // Must stay the first member: the two paths below are built from it, and members are initialised
  // in the order of their declaration.
  TempFolder m_folder;
  fs::path m_forms = m_folder / "Forms";
  fs::path m_source = m_folder / "in.xml";
};

TEST_F(XslTransformTest, TransformsTheSourceIntoUtf8Text)
{
  // Whatever encoding the stylesheet asks for, the text must come back as UTF-8 and any XML
  // declaration must say so. With ISO-8859-1 declared, the accented letter is still the two bytes
  // C3 A9, not the single byte E9.
  struct Case {
    const char* name;
    std::string output;
    std::string expected;
  } cases[] = {
      {"no declared encoding", "<xsl:output method=\"xml\"/>",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CASEBOOK>A-17 \xC3\xA9</CASEBOOK>\n"},
      {"another declared encoding", "<xsl:output method=\"xml\" encoding=\"ISO-8859-1\"/>",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CASEBOOK>A-17 \xC3\xA9</CASEBOOK>\n"},
      {"UTF-16 declared", "<xsl:output method=\"xml\" encoding=\"UTF-16\"/>",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CASEBOOK>A-17 \xC3\xA9</CASEBOOK>\n"},
      {"declaration left out", "<xsl:output method=\"xml\" omit-xml-declaration=\"yes\" encoding=\"ISO-8859-1\"/>",
       "<CASEBOOK>A-17 \xC3\xA9</CASEBOOK>\n"},
      {"text output", "<xsl:output method=\"text\" encoding=\"ISO-8859-1\"/>", "A-17 \xC3\xA9"},
  };
  for (const Case& c : cases) {
    // The accented letter comes from the stylesheet and the number from the source, so both inputs
    // are covered. With text output the CASEBOOK tags vanish and only their content remains.
    const std::string xsl = Stylesheet("out.xsl", "",
                                       c.output +
                                           "<xsl:template match=\"/\"><CASEBOOK><xsl:value-of "
                                           "select=\"/Workbook/CaseNumber\"/> \xC3\xA9</CASEBOOK></xsl:template>");
    const markup::XslTransformResult result = Run(xsl);
    ASSERT_TRUE(result.ok) << c.name << ": " << result.reason;
    EXPECT_EQ(result.text, c.expected) << c.name;
  }
}

TEST_F(XslTransformTest, SourcesAreReadByTheProgramsXmlFileRule)
{
  // The same word in four encodings must give the same UTF-8 bytes. The UTF-16 string contains
  // zero bytes, so its length is passed explicitly: a mark of 2 bytes and 11 characters of 2 bytes
  // make 24.
  struct Case {
    const char* name;
    std::string source;
  } cases[] = {
      {"8-bit text without declaration", "<Workbook><CaseNumber>Caf\xE9</CaseNumber></Workbook>"},
      {"UTF-8 without declaration", "<Workbook><CaseNumber>Caf\xC3\xA9</CaseNumber></Workbook>"},
      {"declared Windows-1252",
       "<?xml version=\"1.0\" encoding=\"windows-1252\"?><Workbook><CaseNumber>Caf\xE9"
       "</CaseNumber></Workbook>"},
      {"UTF-16 with mark", std::string("\xFF\xFE<\0W\0>\0C\0a\0f\0\xE9\0<\0/\0W\0>\0", 24)},
  };
  // Selects the root element by position, not by name, because the UTF-16 source has a shorter
  // root name than the others.
  const std::string xsl = Stylesheet("text.xsl", "",
                                     "<xsl:output method=\"text\"/><xsl:template match=\"/\"><xsl:value-of "
                                     "select=\"/*\"/></xsl:template>");
  for (const Case& c : cases) {
    WriteWholeFile(m_source, c.source);
    const markup::XslTransformResult result = Run(xsl);
    ASSERT_TRUE(result.ok) << c.name << ": " << result.reason;
    EXPECT_EQ(result.text, "Caf\xC3\xA9") << c.name;
  }
}

TEST_F(XslTransformTest, FailsWithTheParsersReason)
{
  const std::string missing = (m_forms / "Missing.xsl").string();
  // Every stylesheet here is written while the table is being built, before the first one runs, so
  // each needs a file name of its own.
  struct Case {
    const char* name;
    std::string xsl;
    std::string reasonPart;
  } cases[] = {
      {"missing stylesheet", missing, missing},
      {"stylesheet not well-formed", Stylesheet("broken.xsl", "", "<xsl:template match=\"/\">"), "Premature end"},
      {"not a stylesheet", Stylesheet("bad.xsl", "", "<xsl:nonsense/>"), "nonsense"},
      {"unknown function",
       Stylesheet("call.xsl", "",
                  "<xsl:template match=\"/\"><xsl:value-of select=\"nope()\"/>"
                  "</xsl:template>"),
       "nope"},
  };
  for (const Case& c : cases) {
    const markup::XslTransformResult result = Run(c.xsl);
    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_NE(result.reason.find(c.reasonPart), std::string::npos) << c.name << ": " << result.reason;
    // A reason has to fit on one line, even where the parser's own message ends with a line break.
    EXPECT_EQ(result.reason.find('\n'), std::string::npos) << c.name;
    EXPECT_TRUE(result.text.empty()) << c.name;
  }
}

TEST_F(XslTransformTest, AnExternalEntityOfTheSourceIsNotRead)
{
  WriteWholeFile(m_folder / "secret.txt", "top-secret-content");
  WriteWholeFile(m_source, "<!DOCTYPE Workbook [<!ENTITY leak SYSTEM \"" + (m_folder / "secret.txt").string() +
                               "\">]><Workbook><CaseNumber>&leak;</CaseNumber></Workbook>");
  // The entity is reached in two ways, as the string value of its element and as a copied subtree,
  // since either could carry the file's content into the output.
  const std::string xsl = Stylesheet("copy.xsl", "",
                                     "<xsl:template match=\"/\"><Out><xsl:value-of select=\"/Workbook/CaseNumber\"/>"
                                     "<xsl:copy-of select=\"/Workbook\"/></Out></xsl:template>");
  const markup::XslTransformResult result = Run(xsl);
  // Only the absence of the content is checked; whether the transform succeeds is left open.
  EXPECT_EQ(result.text.find("top-secret-content"), std::string::npos) << result.text;
}

TEST_F(XslTransformTest, AStylesheetMayNotWriteFilesOrCreateFolders)
{
  const fs::path written = m_folder / "written.txt";
  const fs::path folder = m_folder / "made" / "file.txt";
  // The target is what must not exist afterwards. In the second case that is the parent folder,
  // because creating it would already be a write even if the file itself never appeared.
  struct Case {
    const char* name;
    std::string body;
    fs::path target;
  } cases[] = {
      {"exsl:document",
       "<xsl:template match=\"/\"><exsl:document href=\"" + written.string() +
           "\" method=\"text\">x</exsl:document><Done/></xsl:template>",
       written},
      {"new folder",
       "<xsl:template match=\"/\"><exsl:document href=\"" + folder.string() +
           "\" method=\"text\">x</exsl:document><Done/></xsl:template>",
       folder.parent_path()},
  };
  for (const Case& c : cases) {
    // Listing the prefix as an extension makes exsl:document an instruction; otherwise it would be
    // copied to the output as an ordinary element.
    const std::string xsl =
        Stylesheet("write.xsl", " xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\"", c.body);
    const markup::XslTransformResult result = Run(xsl);
    // The refused write must fail the whole transform, although the template has a plain Done
    // element after it.
    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_FALSE(result.reason.empty()) << c.name;
    EXPECT_FALSE(fs::exists(c.target)) << c.name;
  }
}

TEST_F(XslTransformTest, DocumentAndImportReadOnlyInsideTheFormsFolder)
{
  // The two lookup files differ only in their text, so the output tells which one was read.
  WriteWholeFile(m_forms / "lookup.xml", "<Lookup>inside</Lookup>");
  WriteWholeFile(m_folder / "outside.xml", "<Lookup>outside</Lookup>");
  fs::create_directories(m_forms / "sub");
  const std::string outside = (m_folder / "outside.xml").string();
  // Encoded slashes hide the climb: the path starts in the sub folder and leaves the forms folder
  // only once decoded, when two steps up lead to outside.xml.
  const std::string escapedClimb = (m_forms / "sub").string() + "/..%2F..%2Foutside.xml";
  struct Case {
    const char* name;
    std::string href;
    bool readable;
  } cases[] = {
      {"beside the stylesheet", "lookup.xml", true},       {"absolute inside", (m_forms / "lookup.xml").string(), true},
      {"climbing out", "../outside.xml", false},           {"absolute outside", outside, false},
      {"file URI outside", "file://" + outside, false},    {"escaped climb", escapedClimb, false},
      {"network", "http://127.0.0.1:9/lookup.xml", false},
  };
  for (const Case& c : cases) {
    const std::string xsl = Stylesheet("doc.xsl", "",
                                       "<xsl:template match=\"/\"><Out><xsl:value-of select=\"document('" + c.href +
                                           "')/Lookup\"/></Out></xsl:template>");
    const markup::XslTransformResult result = Run(xsl);
    // Success is judged by the output and not by ok, so a refused document() call may either fail
    // the transform or leave Out empty.
    const bool inside = result.text.find("<Out>inside</Out>") != std::string::npos;
    EXPECT_EQ(inside, c.readable) << c.name << ": " << result.text << result.reason;
    EXPECT_EQ(result.text.find("outside"), std::string::npos) << c.name;
  }

  Stylesheet("shared.xsl", "", "<xsl:template name=\"t\"><Shared/></xsl:template>");
  // Written by hand because Stylesheet puts files only in the forms folder. It defines the same
  // template name as shared.xsl, so the two importing stylesheets differ in nothing but the href.
  WriteWholeFile(m_folder / "foreign.xsl", std::string(kStylesheetStart) +
                                               "><xsl:template name=\"t\"><Foreign/></xsl:template></xsl:stylesheet>");
  const std::string body = "<xsl:template match=\"/\"><xsl:call-template name=\"t\"/></xsl:template>";
  EXPECT_TRUE(Run(Stylesheet("imports.xsl", "", "<xsl:import href=\"shared.xsl\"/>" + body)).ok);
  const markup::XslTransformResult foreign =
      Run(Stylesheet("foreign-import.xsl", "", "<xsl:import href=\"../foreign.xsl\"/>" + body));
  // Unlike a refused document() call above, a refused import has to make the transform fail.
  EXPECT_FALSE(foreign.ok);
  EXPECT_EQ(foreign.text.find("Foreign"), std::string::npos);
}

TEST_F(XslTransformTest, NodeSetWorksUnderBothNamespacesAndScriptBlocksFail)
{
  // The variable holds a result tree fragment, which XSLT 1.0 cannot step into with a path. Only
  // after node-set turns it into nodes can its Item elements be counted, giving 2.
  const std::string body =
      "<xsl:variable name=\"v\"><Item>one</Item><Item>two</Item></xsl:variable>"
      "<xsl:template match=\"/\"><Out><xsl:value-of select=\"count(%s:node-set($v)/Item)\"/></Out></xsl:template>";
  struct Case {
    const char* name;
    std::string declarations;
    std::string prefix;
  } cases[] = {
      {"EXSLT", " xmlns:exsl=\"http://exslt.org/common\"", "exsl"},
      {"the other engine's namespace", " xmlns:msxsl=\"urn:schemas-microsoft-com:xslt\"", "msxsl"},
  };
  for (const Case& c : cases) {
    std::string withPrefix = body;
    // Replaces the first placeholder only, so the body must contain exactly one.
    withPrefix.replace(withPrefix.find("%s"), 2, c.prefix);
    const markup::XslTransformResult result = Run(Stylesheet("nodeset.xsl", c.declarations, withPrefix));
    ASSERT_TRUE(result.ok) << c.name << ": " << result.reason;
    // The match begins at the bracket because the Out start tag may carry the namespace
    // declarations in scope.
    EXPECT_NE(result.text.find(">2</Out>"), std::string::npos) << c.name << ": " << result.text;
  }

  // No template calls the script function; the presence of the block alone must make the transform
  // fail.
  const markup::XslTransformResult script =
      Run(Stylesheet("script.xsl", " xmlns:msxsl=\"urn:schemas-microsoft-com:xslt\" xmlns:user=\"urn:user\"",
                     "<msxsl:script language=\"JScript\" implements-prefix=\"user\">function f() { return 1; }"
                     "</msxsl:script><xsl:template match=\"/\"><Out/></xsl:template>"));
  EXPECT_FALSE(script.ok);
  EXPECT_NE(script.reason.find("not supported"), std::string::npos) << script.reason;
}

}  // namespace
