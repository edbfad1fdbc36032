/*
 * Checks two slide passes against a fake presentation model: linking diagram hot spots and a photo
 * slide both ways, and replacing a placeholder with a logo. The base fixture opens three slides,
 * with hot spots on the first and return buttons on the second; the link tests add records to the
 * collector, call AddReturnLinks for slide 2 and read the addresses back. The logo fixture
 * prepares slide 3 and hands AddLogo a pointer that the call changes.
 */
#include "generators/slides/SlideLinks.h"

#include "generators/base/ErrorClass.h"
#include "generators/base/GeneratorError.h"
#include "generators/base/tests/RunLog.h"
#include "generators/collector/FormItemInfoCls.h"
#include "tests/support/FakePresentationModel.h"
#include "tests/support/TempFolder.h"

#include <array>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace generators {
namespace {

const std::string d = "\xC2\xB6";
using FakeSlide = FakePresentationModel::FakeSlide;

class SlideLinksTest : public ::testing::Test {
protected:
  SlideLinksTest()
  {
    // One line per slide: Diagram, G1 and Other become slides 1, 2 and 3. The file must be written
    // before Open.
    std::ofstream(folder_.Path() / "deck.pptx") << "Diagram\nG1\nOther\n";
    presentation_ = &app_->Presentations().Open((folder_.Path() / "deck.pptx").string(), false, true, false);
    items_.SetDelimiter(d);
    // No file exists at this path yet, so captions begin with the default Return To. A test can
    // still write the file before it links.
    items_.SetLangIni((folder_.Path() / "lang.ini").string());
    Diagram().tags.Add("SlideName", "Site plan");
    for (const char* name : {"7", "8"}) {
      FakeShape& hotSpot = Diagram().shapes.Add(10, 10, 20, 20);
      hotSpot.name = name;
      hotSpot.click.action = kActionHyperlink;
      hotSpot.click.subAddress = "G1";
    }
    for (const char* name : {"ReturnToDiagram", "ReturnBtn2", "ReturnBtn3", "ReturnBtn4", "ReturnBtn5", "ReturnBtn6"})
      Photo().shapes.Add(0, 0, 50, 20).name = name;
  }

  FakeSlide& Slide(int index) { return static_cast<FakeSlide&>(presentation_->Slides().Item(index)); }
  FakeSlide& Diagram() { return Slide(1); }
  FakeSlide& Photo() { return Slide(2); }
  // The address expected in a link to the slide. Fixed text follows the id, so id 300 gives
  // "300,000,No Title" wherever the slide stands.
  std::string IdOf(FakeSlide& slide) { return std::to_string(slide.SlideID()) + ",000,No Title"; }

  // The order of these members matters: log_ needs the folder's path, and model_ must exist before
  // app_ is created, so that the application hands out the fake slides that Slide casts to.
  TempFolder folder_{"quenda-slide-links"};
  ErrorClass log_ = LogIn(folder_.Path());
  FakePresentationModel model_;
  std::unique_ptr<Application> app_ = CreatePresentationApp();
  Presentation* presentation_ = nullptr;
  FormItemInfoCls items_;
};

TEST_F(SlideLinksTest, BothHotSpotsLeadToThePhotoSlideAndTwoButtonsLeadBack)
{
  // A record holds the number of hot spots, the diagram slide's name and the hot spots' shape
  // names, each followed by the delimiter.
  items_.DiagramLinkSlides().push_back("2" + d + "Diagram" + d + "7" + d + "8" + d);
  EXPECT_TRUE(AddReturnLinks(log_, items_, *presentation_, 2));
  EXPECT_EQ(Diagram().shapes.Named("7").click.subAddress, IdOf(Photo()));
  EXPECT_EQ(Diagram().shapes.Named("8").click.subAddress, IdOf(Photo()));
  for (const char* button : {"ReturnToDiagram", "ReturnBtn2"}) {
    const FakeShape& shape = Photo().shapes.Named(button);
    EXPECT_EQ(shape.click.action, kActionHyperlink) << button;
    EXPECT_EQ(shape.click.subAddress, IdOf(Diagram())) << button;
    EXPECT_EQ(shape.text, "Return To Site plan") << button;
  }
  EXPECT_EQ(Photo().shapes.Named("ReturnBtn3").click.subAddress, "");
  EXPECT_TRUE(LogTexts(folder_.Path()).empty());
}

TEST_F(SlideLinksTest, APhotoSlideWithEveryButtonInUseGetsNoneButItsHotSpotIsRetargeted)
{
  for (auto& button : Photo().shapes.items) {
    button->click.subAddress = "300,000,No Title";
    button->text = "Return To Elsewhere";
  }
  items_.DiagramLinkSlides().push_back("1" + d + "Diagram" + d + "7" + d);
  // False tells that no return button was linked; the link from the diagram to the photo slide is
  // set all the same.
  EXPECT_FALSE(AddReturnLinks(log_, items_, *presentation_, 2));
  EXPECT_EQ(Diagram().shapes.Named("7").click.subAddress, IdOf(Photo()));
  for (auto& button : Photo().shapes.items) {
    EXPECT_EQ(button->click.subAddress, "300,000,No Title") << button->name;
    EXPECT_EQ(button->text, "Return To Elsewhere") << button->name;
  }
}

TEST_F(SlideLinksTest, ARecordWithoutItsSlideIsLoggedAndTheNextStillLinks)
{
  items_.DiagramLinkSlides().push_back("1" + d + "Gone" + d + "7" + d);
  items_.DiagramLinkSlides().push_back("1" + d + "Diagram" + d + "8" + d);
  EXPECT_TRUE(AddReturnLinks(log_, items_, *presentation_, 2));
  EXPECT_EQ(LogTexts(folder_.Path()), std::vector<std::string>{"9 (Slides) Slide Gone not found. 0"});
  EXPECT_EQ(Diagram().shapes.Named("7").click.subAddress, "G1");
  EXPECT_EQ(Diagram().shapes.Named("8").click.subAddress, IdOf(Photo()));
  EXPECT_EQ(Photo().shapes.Named("ReturnToDiagram").click.subAddress, IdOf(Diagram()));
}

TEST_F(SlideLinksTest, HotSpotsToAnotherSlideStayAndTheCaptionComesFromTheLanguageFile)
{
  std::ofstream(folder_.Path() / "lang.ini") << "[BrePptString]\r\n406=Zurueck zu\r\n";
  // Hot spot 8 no longer leads to G1, so it is neither retargeted nor given a return button, and
  // ReturnBtn2 stays free.
  Diagram().shapes.Named("8").click.subAddress = "Other";
  items_.DiagramLinkSlides().push_back("2" + d + "Diagram" + d + "7" + d + "8" + d);
  EXPECT_TRUE(AddReturnLinks(log_, items_, *presentation_, 2));
  EXPECT_EQ(Diagram().shapes.Named("8").click.subAddress, "Other");
  EXPECT_EQ(Photo().shapes.Named("ReturnToDiagram").text, "Zurueck zu Site plan");
  EXPECT_EQ(Photo().shapes.Named("ReturnBtn2").click.subAddress, "");
}

class AddLogoTest : public SlideLinksTest {
protected:
  AddLogoTest()
  {
    std::ofstream(logo_) << "picture";
    items_.SetLogoPath(logo_.string());
    // The halves exercise the rounding: 10.5 and 20.5 are expected to become 10 and 20.
    Shape& shape = Slide(3).shapes.Add(10.5, 20.5, 100, 50);
    placeholder_ = &shape;
    Slide(3).shapes.Add(0, 0, 5, 5).name = "Title";
  }
  std::filesystem::path logo_ = folder_.Path() / "logo.png";
  // AddLogo changes this pointer: to the logo when the insertion succeeds, to null when the
  // placeholder goes without a replacement.
  Shape* placeholder_ = nullptr;
};

struct LogoCase {
  const char* name;
  const char* width;
  const char* height;
  std::array<double, 4> box;  // left, top, width, height
};

class LogoPlacement : public AddLogoTest, public ::testing::WithParamInterface<LogoCase> {};

TEST_P(LogoPlacement, TheLogoFillsTheRoundedBoxCentredAtTheBack)
{
  items_.SetLogoWidth(GetParam().width);
  items_.SetLogoHeight(GetParam().height);
  AddLogo(log_, items_, Slide(3), placeholder_);
  FakeShapes& shapes = Slide(3).shapes;
  ASSERT_EQ(shapes.Count(), 2);
  // The first item is the rearmost shape, so the logo lies behind the title.
  const FakeShape& logo = *shapes.items.front();
  EXPECT_EQ(placeholder_, &logo);
  EXPECT_EQ(logo.pictureFile, logo_.string());
  EXPECT_FALSE(logo.linked);
  EXPECT_TRUE(logo.savedWithDocument);
  EXPECT_EQ((std::array{logo.left, logo.top, logo.width, logo.height}), GetParam().box);
}

// The 200 by 100 logo is halved and fills the 100 by 50 box. The 100 by 100 logo is limited by the
// height and becomes 50 by 50; the 50 points of width left over are shared, so its left edge is 10
// + 25 = 35.
INSTANTIATE_TEST_SUITE_P(Logos, LogoPlacement,
                         ::testing::Values(LogoCase{"SameAspect", "200", "100", {10, 20, 100, 50}},
                                           LogoCase{"Square", "100", "100", {35, 20, 50, 50}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AddLogoTest, WidthZeroRemovesThePlaceholderAndInsertsNothing)
{
  items_.SetLogoWidth("0");
  items_.SetLogoHeight("100");
  AddLogo(log_, items_, Slide(3), placeholder_);
  EXPECT_EQ(placeholder_, nullptr);
  ASSERT_EQ(Slide(3).shapes.Count(), 1);
  EXPECT_EQ(Slide(3).shapes.items.front()->name, "Title");
}

TEST_F(AddLogoTest, AWidthThatIsNoNumberFailsToTheCallerAfterThePlaceholderHasGone)
{
  items_.SetLogoWidth("wide");
  items_.SetLogoHeight("100");
  try {
    AddLogo(log_, items_, Slide(3), placeholder_);
    ADD_FAILURE() << "no failure";
  } catch (const GeneratorError& error) {
    EXPECT_EQ(error.Number(), kTypeMismatch);
  }
  // The title alone remains: the placeholder is deleted before the width is converted, and the
  // failure does not bring it back.
  EXPECT_EQ(Slide(3).shapes.Count(), 1);
}

TEST_F(AddLogoTest, AFailedInsertionIsLoggedAndNothingElseChanges)
{
  items_.SetLogoWidth("200");
  items_.SetLogoHeight("100");
  // Replaces the fixture's valid path. Unlike a bad width, this error ends in the log and does not
  // reach the caller.
  items_.SetLogoPath((folder_.Path() / "missing.png").string());
  AddLogo(log_, items_, Slide(3), placeholder_);
  EXPECT_EQ(placeholder_, nullptr);
  EXPECT_EQ(Slide(3).shapes.Count(), 1);
  EXPECT_EQ(LogTexts(folder_.Path()),
            std::vector<std::string>{"-2147024894 (Shapes) Shapes.AddPicture : The specified file wasn't found. 0"});
}

}  // namespace
}  // namespace generators
