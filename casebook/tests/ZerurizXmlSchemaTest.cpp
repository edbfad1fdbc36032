/*
 * Checks the XML schema that a zeruriz master writes about its forms. Each positive test builds
 * the same one-form master, writes the schema to a temporary file, reads it back without layout
 * and looks for long literal fragments, so element order and attribute order count as well as
 * content. The clock and the time zone are pinned by the fixture to make the timestamps
 * predictable. The last test covers the cases in which writing must be refused.
 */
#include "casebook/CCasebookDoc.h"
#include "casebook/ProgramIdentity.h"
#include "core/seams/UtcClock.h"
#include "drawing/kDrawing.h"
#include "drawing/kWrkBk.h"
#include "markup/XmlCursor.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XmlLayout.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace zeruriz_xml_schema_test {
namespace {

class ZerurizXmlSchemaTest : public ::testing::Test {
protected:
  ZerurizXmlSchemaTest()
      : m_previousClock(g_utcClock.Exchange([] {
          // 2026-01-02 03:04:05 UTC.
          return std::chrono::system_clock::from_time_t(1767323045);
        }))
  {}
  // The clock is global, so the one that Exchange returned is put back for the tests that follow.
  ~ZerurizXmlSchemaTest() override { g_utcClock.Set(m_previousClock); }

  // A zeruriz master whose one form "Incident" of group "Main" is shown in the case manager.
  static std::unique_ptr<CCasebookDoc> Zeruriz()
  {
    auto workbook = std::make_unique<kWrkBk>();
    auto form = std::make_unique<kDrawing>("Incident", kDgmScale());
    form->SetPropertyInt(82, kDrawing::kSceneForm);
    // The group name returns in the schema as the element Main inside FormGroupList.
    form->SetProperty(77, "Main");
    // This 3 is the maxOccurs that the second test expects on the element Main.
    form->SetProperty(1013, "3");
    form->SetFlag(2, 2, true);
    workbook->Exec_AppendDrawing(std::move(form));
    auto doc = std::make_unique<CCasebookDoc>(std::move(workbook));
    doc->SetDocProperty(CCasebookDoc::kPropDocType, "1");
    doc->SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Main Forms.brfs");
    doc->SetDocProperty(CCasebookDoc::kPropFsVersion, "2.1");
    // This text becomes the name of the schema's root element, which the first test finds right
    // after the last named type.
    doc->SetDocProperty(5, "Incident_Case");
    return doc;
  }

  // Sends the schema through a real file, as the method under test takes only a path. A failed
  // write is recorded without ending the test; the text is then empty and the searches that follow
  // fail too. Removing the layout lets the expected fragments be written without line breaks or
  // indentation.
  std::string Written(CCasebookDoc& doc)
  {
    const std::string path = (m_folder.Path() / "schema.xsd").string();
    std::string error;
    EXPECT_TRUE(doc.WriteZerurizXmlSchema(path, error)) << error;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return WithoutLayout(text.str());
  }

  // Berlin is one hour ahead of UTC in January, so 03:04:05Z has to appear as 04:04:05 in the
  // local timestamp. A zone equal to UTC would not show a mix-up of the two.
  ScopedTimeZone m_zone{"Europe/Berlin"};
  TempFolder m_folder;
  UtcClock m_previousClock;
};

TEST_F(ZerurizXmlSchemaTest, TheSchemaOpensWithItsNamespacesAppInfoAndTypes)
{
  // The temporary master lives until the end of this full expression, long enough for Written to
  // use it by reference.
  const std::string text = Written(*Zeruriz());
  // Product name and version are taken from the program itself, so a new release doesn't break the
  // expected text. The local timestamp carries no zone suffix, while the GMT one ends in Z.
  const std::string head =
      "<xs:schema xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" attributeFormDefault=\"unqualified\" "
      "elementFormDefault=\"qualified\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:annotation><xs:appinfo>"
      "<CreatedByProduct>" +
      ProgramProductName() + "</CreatedByProduct><CreatedByVersion>" + ProgramVersionText() +
      "</CreatedByVersion><ZerurizName>Main Forms.brfs</ZerurizName><ZerurizVersion>2.1</ZerurizVersion>"
      "<CreatedTimestampLocal>2026-01-02T04:04:05</CreatedTimestampLocal>"
      "<CreatedTimestampGmt>2026-01-02T03:04:05Z</CreatedTimestampGmt></xs:appinfo></xs:annotation>"
      "<xs:complexType name=\"fiText\"><xs:sequence><xs:element name=\"value\" type=\"xs:string\" /></xs:sequence>"
      "<xs:attribute name=\"datatype\" type=\"xs:string\" fixed=\"fiText\" /></xs:complexType>";
  EXPECT_NE(text.find(head), std::string::npos) << text;
  // Unlike fiText, a fiCombo has no child element: its code and text are both attributes.
  EXPECT_NE(text.find("<xs:complexType name=\"fiCombo\"><xs:attribute name=\"code\" type=\"xs:string\" />"
                      "<xs:attribute name=\"text\" type=\"xs:string\" /><xs:attribute name=\"datatype\" "
                      "type=\"xs:string\" fixed=\"fiCombo\" /></xs:complexType>"),
            std::string::npos);
  // These two types give their datatype as a default where fiText and fiCombo have a fixed value.
  // The fragment runs into the root element, so it also proves that no other named type comes
  // after fiHighlightRgn.
  EXPECT_NE(text.find("<xs:complexType name=\"fiDrView\"><xs:sequence><xs:element name=\"drawingStream\" "
                      "type=\"xs:string\" minOccurs=\"1\" maxOccurs=\"unbounded\" /></xs:sequence>"
                      "<xs:attribute name=\"datatype\" type=\"xs:string\" default=\"fiDrView\" /></xs:complexType>"
                      "<xs:complexType name=\"fiHighlightRgn\"><xs:sequence><xs:element name=\"placeholder\" "
                      "type=\"xs:string\" /></xs:sequence><xs:attribute name=\"datatype\" type=\"xs:string\" "
                      "default=\"fiHighlightRgn\" /></xs:complexType><xs:element name=\"Incident_Case\">"),
            std::string::npos);
  // Only named types match, because the anonymous ones inside elements open without a name
  // attribute. Four of the eight are spelled out above; the others are covered by this count
  // alone. Searching again from at + 1 steps past the match just found.
  std::size_t types = 0;
  for (std::size_t at = text.find("<xs:complexType name="); at != std::string::npos;
       at = text.find("<xs:complexType name=", at + 1))
    ++types;
  EXPECT_EQ(types, 8u);
}

TEST_F(ZerurizXmlSchemaTest, TheRootHoldsMetadataFormGroupsAndAttachments)
{
  const std::string text = Written(*Zeruriz());
  // Pins the start of Metadata; its middle entries are left open, and the next check picks up at
  // its last one.
  EXPECT_NE(text.find("<xs:element name=\"Metadata\" minOccurs=\"1\" maxOccurs=\"1\"><xs:complexType><xs:sequence>"
                      "<xs:element name=\"CaseName\" type=\"xs:string\" minOccurs=\"1\" maxOccurs=\"1\" />"),
            std::string::npos)
      << text;
  // Joins the end of Metadata to the start of FormGroupList, so nothing may stand between them.
  EXPECT_NE(text.find("<xs:element name=\"CreatedTimestampGmt\" type=\"xs:dateTime\" minOccurs=\"1\" "
                      "maxOccurs=\"1\" /></xs:sequence></xs:complexType></xs:element>"
                      "<xs:element name=\"FormGroupList\" minOccurs=\"1\" maxOccurs=\"1\"><xs:complexType><xs:sequence>"
                      "<xs:element name=\"Main\" minOccurs=\"0\" maxOccurs=\"3\">"),
            std::string::npos);
  // An attachment is a choice of kinds, with image as the first. The fragment stops after
  // annotations, so what follows in the image branch is not fixed here.
  EXPECT_NE(text.find("<xs:element name=\"attachmentList\" minOccurs=\"1\" maxOccurs=\"1\"><xs:complexType>"
                      "<xs:sequence><xs:element name=\"attachment\" minOccurs=\"0\" maxOccurs=\"unbounded\">"
                      "<xs:complexType><xs:choice><xs:element name=\"image\" minOccurs=\"1\" maxOccurs=\"1\">"
                      "<xs:complexType><xs:sequence><xs:element name=\"bits\" minOccurs=\"1\" maxOccurs=\"1\">"
                      "<xs:complexType><xs:simpleContent><xs:extension base=\"xs:string\"><xs:attribute "
                      "name=\"format\" type=\"xs:string\" use=\"required\" /></xs:extension></xs:simpleContent>"
                      "</xs:complexType></xs:element><xs:element name=\"ImageMetadata\" minOccurs=\"1\" "
                      "maxOccurs=\"1\"><xs:complexType><xs:sequence /></xs:complexType></xs:element>"
                      "<xs:element name=\"annotations\" type=\"xs:string\" minOccurs=\"1\" maxOccurs=\"1\" />"),
            std::string::npos);
  // Runs through to the closing schema tag, which makes the attachment list the last child of the
  // root element. Of the three attributes only customImageTag may be left out.
  EXPECT_NE(text.find("<xs:element name=\"AttachmentMetadata\" minOccurs=\"1\" maxOccurs=\"1\"><xs:complexType>"
                      "<xs:sequence /></xs:complexType></xs:element></xs:sequence></xs:complexType></xs:element>"
                      "</xs:choice><xs:attribute name=\"guid\" type=\"xs:string\" use=\"required\" />"
                      "<xs:attribute name=\"filename\" type=\"xs:string\" use=\"required\" />"
                      "<xs:attribute name=\"customImageTag\" type=\"xs:string\" use=\"optional\" />"
                      "</xs:complexType></xs:element></xs:sequence></xs:complexType></xs:element>"
                      "</xs:sequence></xs:complexType></xs:element></xs:schema>"),
            std::string::npos);
}

TEST_F(ZerurizXmlSchemaTest, OnlyAZerurizMasterWritesToAPath)
{
  std::string error;
  EXPECT_FALSE(Zeruriz()->WriteZerurizXmlSchema("", error));
  auto casebook = Zeruriz();
  // Only the DocType differs from a master that can be written, so the refusal must come from the
  // type.
  casebook->SetDocProperty(CCasebookDoc::kPropDocType, "7");
  const auto path = m_folder.Path() / "casebook.xsd";
  EXPECT_FALSE(casebook->WriteZerurizXmlSchema(path.string(), error));
  // The refusal has to come before the output is opened, or an empty file would be left behind.
  EXPECT_FALSE(std::filesystem::exists(path));
  // The folder is not created, so this valid master fails on the path alone, and the error text
  // must contain the folder's name.
  EXPECT_FALSE(Zeruriz()->WriteZerurizXmlSchema((m_folder.Path() / "missing" / "x.xsd").string(), error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

}  // namespace
}  // namespace zeruriz_xml_schema_test
