/*
 * Runs LoadPhotosToWordDoc over photograph records saved in the collector and checks the pages,
 * pictures, processor jobs, pauses and log records it leaves. The fixture sets up a photo
 * template, a small PNG, a display pattern and an open document; a test then saves records with
 * Photo(), runs Load() and reads Pages(). Records are numbered from 1 in the order they are saved,
 * so the number in a page's title tells which record it came from.
 */
#include "generators/word/LoadPhotosToWordDoc.h"

#include "generators/base/ProgressForm.h"
#include "generators/word/tests/PhotoRecords.h"
#include "generators/word/tests/WordDocuments.h"
#include "office/document/Range.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace generators::testing {
namespace {

class LoadPhotosToWordDocTest : public WordTest {
protected:
  LoadPhotosToWordDocTest()
  {
    office::testing::WriteFixture("photo-page", Templates() / "photo.docx");
    WritePng(photo_, 4, 3, {255, 0, 0});
    // The anchors let only the exact class through: "SECRET" matches, while "TOP SECRET" would
    // not. Tests that need more classes set their own pattern.
    items_.SetRegexStringToDisplayItems("^SECRET$");
    items_.SetSecretColor("255,128,0");
  }

  std::int16_t Photo(const std::string& securityClass, const std::string& narrative = "")
  {
    PhotoRecord photo;
    photo.path = photo_.string();
    // The class is saved twice, as the record's own field and as the PhotoSecurityClass metadata
    // item. An empty class leaves the metadata item out altogether.
    photo.classification = securityClass;
    if (!securityClass.empty())
      photo.meta.push_back({"PhotoSecurityClass", securityClass});
    if (!narrative.empty())
      photo.meta.push_back({"PhotoNarrative", narrative});
    return SavePhoto(items_, photo);
  }
  void Load() { LoadPhotosToWordDoc(log_, items_, document_, progress_, fake_.Processor()); }
  // The document's text after the body the fixture brought.
  std::string Pages() const { return document_.GetRange().Text().substr(before_.size()); }
  std::vector<std::string> PageRecords() const { return LogOf("FormItemInfoCls::LoadPhotosToWordDoc - "); }

  fs::path photo_ = folder_.Path() / "a.png";
  Document& document_ = Open("sections");
  // Read from document_, so it has to be declared after it. Pages() cuts off this many characters,
  // which holds only while the pages are appended after the body.
  const std::string before_ = document_.GetRange().Text();
  std::vector<int> pauses_;
  // The callback notes each pause instead of waiting, so the tests run without delay and can
  // compare the lengths.
  HeadlessProgressForm progress_{log_, "Quillwork", [this](int milliseconds) { pauses_.push_back(milliseconds); }};
};

TEST_F(LoadPhotosToWordDocTest, NoPhotographsGiveNoCaptionAndNoPage)
{
  Load();
  EXPECT_EQ(progress_.Model().Caption(), "");
  EXPECT_EQ(document_.GetRange().Text(), before_);
  EXPECT_TRUE(Log().empty());
}

TEST_F(LoadPhotosToWordDocTest, OnlyPhotographsTheFilterSelectsGetAPageTitledWithTheirRecordNumber)
{
  Photo("");
  Photo("CONFIDENTIAL");
  Photo("SECRET");
  Load();
  EXPECT_EQ(progress_.Model().Caption(), "Loading Photo(s)");
  // Three pauses for three records, although only the last one gets a page.
  EXPECT_EQ(pauses_, (std::vector<int>{10, 10, 10}));
  // The title carries the record's number and not a count of pages, so the only page says 3. The
  // last empty paragraph is where a narrative would stand.
  EXPECT_EQ(Pages(), "\f\rPhoto 3\rPicture\r\r");
  EXPECT_EQ(PicturesOf(document_).size(), 1u);
  EXPECT_EQ(fake_.Jobs().size(), 1u);
  EXPECT_TRUE(Log().empty());
}

TEST_F(LoadPhotosToWordDocTest, TheNarrativesMarkingIsThePhotographsClass)
{
  struct Case {
    const char* name;
    const char* classification;
    const char* marking;
  };
  const Case cases[] = {
      {"unclassified", "Unclassified", "(U) "},
      {"confidential", "CONFIDENTIAL", "(C) "},
      {"secret", "Secret", "(S) "},
      {"top secret", "TOP SECRET", "(TS) "},
      {"a class of its own", "Internal", "(Internal) "},
  };
  // Any class of at least one character matches, so all five cases get a page and page n belongs
  // to cases[n - 1].
  items_.SetRegexStringToDisplayItems(".");
  for (const Case& test : cases)
    Photo(test.classification, "Seen");
  Load();
  std::string expected;
  for (std::size_t photo = 1; photo <= std::size(cases); ++photo)
    expected += "\f\rPhoto " + std::to_string(photo) + "\rPicture\r" + cases[photo - 1].marking + "Seen\r";
  EXPECT_EQ(Pages(), expected);
}

TEST_F(LoadPhotosToWordDocTest, TheNarrativeFollowsItsClassMarkingAsParagraphs)
{
  Photo("SECRET", "Found at the door<br />Second line");
  Photo("SECRET");
  Load();
  // The line break starts a new paragraph and only the first one carries the marking. Record 2 has
  // no narrative, so its paragraph stays empty, without "(S) ".
  EXPECT_EQ(Pages(), "\f\rPhoto 1\rPicture\r(S) Found at the door\rSecond line\r\f\rPhoto 2\rPicture\r\r");
  const std::vector<Shape> pictures = PicturesOf(document_);
  ASSERT_EQ(pictures.size(), 2u);
  // Each photograph in its own page's box: the framed copy fills the box fitted to 800 × 600.
  for (const Shape& picture : pictures)
    EXPECT_EQ(BoxOf(picture), (std::array<double, 4>{0, 0, 400, 300}));
  for (const Shape& shape : ShapesOf(document_))
    EXPECT_NE(shape.Name(), "Photo");
}

TEST_F(LoadPhotosToWordDocTest, WithoutADisplayPatternEveryPhotographWithAClassIsShown)
{
  // An asterisk here stands for no pattern at all. Records 1 and 3 are shown and record 2, which
  // has no class, is still left out.
  items_.SetRegexStringToDisplayItems("*");
  Photo("SECRET");
  Photo("");
  Photo("UNCLASSIFIED");
  Load();
  EXPECT_EQ(Pages(), "\f\rPhoto 1\rPicture\r\r\f\rPhoto 3\rPicture\r\r");
  EXPECT_TRUE(Log().empty());
}

TEST_F(LoadPhotosToWordDocTest, AFailingPhotographIsLoggedAndThePassGoesOn)
{
  struct Case {
    const char* name;
    // Runs after three good records are saved, and must leave the bad one as number 2 with a good
    // one on either side.
    std::function<void(FormItemInfoCls&)> damage;
    std::string record;
  };
  const Case cases[] = {
      {"a record missing its fields",
       [](FormItemInfoCls& items) { const_cast<FormItemInfoCls::List&>(items.PhotoItems())[2] = "P" + kPilcrow; },
       "FormItemInfoCls::LoadPhotosToWordDoc - 9 (Quillwork) Subscript out of range 0"},
      {"a width that is no number",
       [this](FormItemInfoCls& items) {
         // Starts the records afresh, so that the one with the width "wide" becomes number 2
         // again.
         items.InitializeContainers();
         Photo("SECRET");
         PhotoRecord wide = OfSize("wide", "480");
         wide.path = photo_.string();
         wide.meta.push_back({"PhotoSecurityClass", "SECRET"});
         SavePhoto(items, wide);
         Photo("SECRET");
       },
       "FormItemInfoCls::LoadPhotosToWordDoc - 13 (Quillwork) Type mismatch 0"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    items_.InitializeContainers();
    Photo("SECRET");
    Photo("SECRET");
    Photo("SECRET");
    test.damage(items_);
    Document& document = Open("sections");
    // The log keeps growing from case to case, so only the records added by this pass are counted.
    const std::size_t records = PageRecords().size();
    LoadPhotosToWordDoc(log_, items_, document, progress_, fake_.Processor());
    const std::string text = document.GetRange().Text();
    EXPECT_NE(text.find("Photo 1"), std::string::npos);
    EXPECT_NE(text.find("Photo 3"), std::string::npos);
    ASSERT_EQ(PageRecords().size() - records, 1u);
    EXPECT_EQ(PageRecords().back(), test.record);
  }
}

TEST_F(LoadPhotosToWordDocTest, WithoutColourSettingsAFrameWithoutColourPlacesThePhotographItself)
{
  // A run that sets no colours, with the cardinal-directions class: the processor refuses the empty
  // colour with code 7, and every photograph still gets its page.
  items_.SetSecretColor("");
  items_.SetFormItemName("CardinalDirectionsSecurityClassification");
  items_.SetFormItemValue("NORTH");
  items_.SaveFormItem();
  fake_.Answer(7);
  Photo("SECRET");
  Photo("SECRET");
  Load();
  ASSERT_EQ(fake_.Jobs().size(), 2u);
  EXPECT_EQ(FakeImageProcessor::ValueAt(fake_.Jobs()[0], "//BkgndColor"), "");
  const std::vector<Shape> pictures = PicturesOf(document_);
  ASSERT_EQ(pictures.size(), 2u);
  // The file's own bytes show that the source was embedded and not a framed copy.
  for (const Shape& picture : pictures)
    EXPECT_EQ(EmbeddedBytes(document_, picture), FileBytes(photo_));
  EXPECT_TRUE(PageRecords().empty());
}

TEST_F(LoadPhotosToWordDocTest, AMissingPhotoTemplateIsLoggedForEveryShownPhotograph)
{
  fs::remove(Templates() / "photo.docx");
  Photo("SECRET");
  Photo("SECRET");
  Load();
  // Not even a page break may be left behind when the template cannot be inserted.
  EXPECT_EQ(document_.GetRange().Text(), before_);
  EXPECT_EQ(PageRecords().size(), 2u);
}

}  // namespace
}  // namespace generators::testing
