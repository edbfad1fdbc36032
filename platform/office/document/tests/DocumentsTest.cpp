// Documents made from templates and saved: a document's package, without the template's ties.
#include "office/document/Document.h"
#include "office/document/DocumentTypes.h"
#include "office/document/Sections.h"
#include "office/document/tests/DocumentFixtures.h"
#include "office/package/PackageError.h"
#include "tests/support/OfficeFixture.h"

namespace office::docx {
namespace {

using testing::DocumentTest;

constexpr const char* kVbaProject = "http://schemas.microsoft.com/office/2006/relationships/vbaProject";

// Follows one document through its names: "Document1" while it has no file, "out.docx" once saved,
// and "Document2" for a new document made from that saved file.
TEST_F(DocumentTest, SavedTemplateIsADocumentWithoutItsTemplateReference)
{
  auto& document = Add("letter", "letter.dotx");
  EXPECT_EQ(document.Name(), "Document1");
  const auto saved = Saved(document, "out.docx");
  EXPECT_EQ(saved.Types().TypeOf("/word/document.xml"), kDocumentMainType);
  EXPECT_FALSE(Parsed(saved, "/word/settings.xml").document_element().child("w:attachedTemplate"));
  // The template was tied in by an element in the settings and a relationship of the settings
  // part. Both have to go, as either one alone would leave a dangling half.
  EXPECT_TRUE(saved.RelationshipsOf("/word/settings.xml").Empty());
  EXPECT_TRUE(saved.Problems().empty());
  EXPECT_EQ(document.Name(), "out.docx");
  auto& reopened = m_application.GetDocuments().Add(m_folder / "out.docx");
  EXPECT_EQ(reopened.Name(), "Document2");
}

TEST_F(DocumentTest, MacrosOfAMacroTemplateAreNotCarriedOver)
{
  // The letter fixture is turned into a macro template in memory: the main part gets the macro
  // template type, and vbaData.xml hangs on vbaProject.bin rather than on the document. Removing
  // the macros therefore has to follow the project's own relationships too.
  auto package = Package::Read(office::testing::ZippedFixture("letter"));
  package.SetPart("/word/document.xml", package.Part("/word/document.xml"),
                  "application/vnd.ms-word.template.macroEnabledTemplate.main+xml");
  package.Types().AddDefault("bin", "application/vnd.ms-office.vbaProject");
  package.SetPart("/word/vbaProject.bin", "macro bytes", "application/vnd.ms-office.vbaProject");
  package.SetPart("/word/vbaData.xml", "<wne:vbaSuppData xmlns:wne=\"x\"/>", "application/vnd.ms-word.vbaData+xml");
  package.RelationshipsOf("/word/document.xml").Add(kVbaProject, "vbaProject.bin");
  package.RelationshipsOf("/word/vbaProject.bin")
      .Add("http://schemas.microsoft.com/office/2006/relationships/wordVbaData", "vbaData.xml");
  package.Save(m_folder / "macros.dotm");

  auto& document = m_application.GetDocuments().Add(m_folder / "macros.dotm");
  const auto saved = Saved(document, "out.docx");
  EXPECT_FALSE(saved.Has("/word/vbaProject.bin"));
  EXPECT_FALSE(saved.Has("/word/vbaData.xml"));
  EXPECT_EQ(saved.RelationshipsOf("/word/document.xml").FirstOfType(kVbaProject), nullptr);
  EXPECT_EQ(saved.Types().TypeOf("/word/document.xml"), kDocumentMainType);
  // No part of this name exists, so the answer could only come from a default for the "bin"
  // extension. An empty type shows that the default added above is gone as well.
  EXPECT_EQ(saved.Types().TypeOf("/word/other.bin"), "");
}

TEST_F(DocumentTest, AddingAMissingFileThrowsAndListsNothing)
{
  EXPECT_THROW(m_application.GetDocuments().Add(m_folder / "missing.dotx"), PackageError);
  // The list is counted after the throw: a file that fails to open must not leave a half-made
  // document behind.
  EXPECT_EQ(m_application.GetDocuments().Count(), 0);
}

TEST_F(DocumentTest, DamagedPartIsNamedInTheError)
{
  // The header is cut off inside its first tag, so it cannot be parsed. The error has to come from
  // Add itself, not from a later use of the header.
  auto package = Package::Read(office::testing::ZippedFixture("letter"));
  package.SetPart("/word/header1.xml", "<w:hdr",
                  "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml");
  package.Save(m_folder / "damaged.dotx");
  try {
    m_application.GetDocuments().Add(m_folder / "damaged.dotx");
    // Reached only if Add did not throw. The try block stands in for EXPECT_THROW because the
    // message is examined too.
    ADD_FAILURE() << "a damaged header was opened";
  } catch (const PackageError& error) {
    EXPECT_NE(std::string(error.what()).find("/word/header1.xml"), std::string::npos) << error.what();
  }
}

TEST_F(DocumentTest, BodyEndsWithOneSectionsProperties)
{
  auto package = Package::Read(office::testing::ZippedFixture("sections"));
  // This is a copy. The zero-length replace below inserts before the first paragraph, and SetPart
  // puts the changed text back.
  auto xml = package.Part("/word/document.xml");
  // A damaged body: section properties amid its paragraphs and twice.
  xml.replace(xml.find("<w:p>"), 0, "<w:sectPr><w:pgSz w:w=\"1\"/></w:sectPr><w:sectPr><w:pgSz w:w=\"2\"/></w:sectPr>");
  package.SetPart("/word/document.xml", xml, kDocumentMainType);
  const auto document = Document::Read(package, "Damaged");
  const auto body = document->Body();
  // Only direct children of the body are counted; section properties held inside paragraphs are
  // not among them.
  EXPECT_EQ(std::ranges::distance(body.children("w:sectPr")), 1);
  EXPECT_STREQ(body.last_child().name(), "w:sectPr");
  // The body's own last ones stay.
  EXPECT_STREQ(body.last_child().child("w:pgSz").attribute("w:w").value(), "11906");
  // The undamaged fixture has three sections as well, so the two stray elements were not taken for
  // sections.
  EXPECT_EQ(document->GetSections().Count(), 3);
}

TEST_F(DocumentTest, SavingAnUntitledDocumentThrows)
{
  auto& document = Add("letter", "letter.dotx");
  // A document made by Add has no path to save to until SaveAs gives it one, even though it was
  // made from a file.
  EXPECT_THROW(document.Save(), PackageError);
  document.SaveAs(m_folder / "first.docx");
  EXPECT_NO_THROW(document.Save());
}

}  // namespace
}  // namespace office::docx
