// Text set in either model is written as XML a strict reader takes: a character XML 1.0 cannot carry
// (case data may hold any) becomes U+FFFD instead of a reference that makes the whole part unreadable.
#include "office/document/Application.h"
#include "office/document/Bookmarks.h"
#include "office/document/Document.h"
#include "office/document/Range.h"
#include "office/package/Package.h"
#include "office/presentation/Presentation.h"
#include "office/presentation/Shapes.h"
#include "office/presentation/Slide.h"
#include "office/presentation/Slides.h"
#include "office/presentation/TextFrame.h"
#include "office/presentation/TextRange.h"
#include "tests/support/OfficeFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XmlLint.h"

#include <gtest/gtest.h>
#include <string>

namespace office {
namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

struct CarriedCase {
  const char* name;
  std::string text;
  std::string onSlide;     // the text read back from the saved presentation
  std::string inDocument;  // the text read back from the saved document
};

class CarriedText : public ::testing::TestWithParam<CarriedCase> {
protected:
  // What a strict reader says against the saved package's part; empty when it takes it.
  std::string Complaints(const std::filesystem::path& package, const std::string& part)
  {
    const auto file = m_folder / "part.xml";
    WriteWholeFile(file, Package::Load(package).Part(part));
    return XmlLintComplaints(file);
  }

  TempFolder m_folder{"quenda-office"};
};

TEST_P(CarriedText, OnASlideIsWrittenAsXmlAndReadsBack)
{
  auto presentation = Presentation::Open(testing::WriteFixture("two-slides", m_folder / "two-slides.pptx"));
  presentation->GetSlides()
      .Item(2)
      .GetShapes()
      .AddTextbox(1, {10, 10, 200, 40})
      .GetTextFrame()
      .GetTextRange()
      .SetText(GetParam().text);
  presentation->SaveAs(m_folder / "saved.pptx");
  EXPECT_EQ(Complaints(m_folder / "saved.pptx", "/ppt/slides/slide2.xml"), "");
  auto reopened = Presentation::Open(m_folder / "saved.pptx");
  auto shapes = reopened->GetSlides().Item(2).GetShapes();
  EXPECT_EQ(shapes.Item(shapes.Count()).GetTextFrame().GetTextRange().Text(), GetParam().onSlide);
}

TEST_P(CarriedText, InADocumentIsWrittenAsXmlAndReadsBack)
{
  docx::Application application;
  auto& document = application.GetDocuments().Add(testing::WriteFixture("letter", m_folder / "letter.dotx"));
  document.GetBookmarks().Item("Title").GetRange().SetText(GetParam().text);
  document.SaveAs(m_folder / "saved.docx");
  EXPECT_EQ(Complaints(m_folder / "saved.docx", "/word/document.xml"), "");
  auto& reopened = application.GetDocuments().Add(m_folder / "saved.docx");
  EXPECT_TRUE(reopened.GetRange().Text().starts_with(GetParam().inDocument + "\rBody ")) << reopened.GetRange().Text();
}

INSTANTIATE_TEST_SUITE_P(
    Text, CarriedText,
    ::testing::Values(
        CarriedCase{"StartOfHeading", "a\x01z", "a" + kReplacement + "z", "a" + kReplacement + "z"},
        CarriedCase{"StartOfText", "a\x02z", "a" + kReplacement + "z", "a" + kReplacement + "z"},
        CarriedCase{"UnitSeparator", "a\x1Fz", "a" + kReplacement + "z", "a" + kReplacement + "z"},
        // A document takes a form feed as its page break; a slide has none.
        CarriedCase{"FormFeed", "a\x0Cz", "a" + kReplacement + "z", "a\x0Cz"},
        CarriedCase{"NotACharacter", "a\xEF\xBF\xBEz", "a" + kReplacement + "z", "a" + kReplacement + "z"},
        CarriedCase{"BytesThatAreNoUtf8", "a\xC3(z", "a" + kReplacement + "(z", "a" + kReplacement + "(z"},
        CarriedCase{"TabsAndLetters", "\xC3\xA9t\xC3\xA9\tx", "\xC3\xA9t\xC3\xA9\tx", "\xC3\xA9t\xC3\xA9\tx"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace office
