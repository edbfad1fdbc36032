// Calls that fail throw and leave the presentation as it was.
#include "office/package/Package.h"
#include "office/package/PackageError.h"
#include "office/presentation/Presentation.h"
#include "office/presentation/PresentationTypes.h"
#include "office/presentation/Shapes.h"
#include "office/presentation/Slide.h"
#include "office/presentation/Slides.h"
#include "office/presentation/tests/OfficeFixtures.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace office {
namespace {

// One call that must fail. The label becomes part of the test's name, so it has to be unique in
// the list and hold only letters, digits or underscores. The call gets the open presentation and
// the test's own folder, where it can first prepare a bad input file.
struct FailingCall {
  const char* name;
  std::function<void(Presentation&, const std::filesystem::path& folder)> call;
};

// Joins the shared fixture with WithParamInterface rather than TestWithParam, because
// TestWithParam brings its own Test base and TwoSlideTest already has one. Inside this namespace
// "testing" means office::testing, so GoogleTest's names need the leading "::".
class Failures : public testing::TwoSlideTest, public ::testing::WithParamInterface<FailingCall> {};

// The stream is a temporary that closes at the end of the statement, so the bytes are on disk
// before the next call reads the file.
void WriteText(const std::filesystem::path& file, const std::string& text)
{
  std::ofstream(file, std::ios::binary) << text;
}

TEST_P(Failures, ThrowAndChangeNothing)
{
  auto presentation = OpenFixture();
  // Taken before the call, as the yardstick for "unchanged". The comparison below needs Write to
  // give equal bytes for equal content.
  const auto before = presentation->ToPackage().Write();
  // Another exception type fails the test too: callers are to see PackageError whatever went
  // wrong.
  EXPECT_THROW(GetParam().call(*presentation, m_folder.Path()), PackageError);
  EXPECT_EQ(presentation->ToPackage().Write(), before);
  // The counts ask the live slide and shape lists, which could have grown even where the written
  // package is the same.
  EXPECT_EQ(presentation->GetSlides().Count(), 2);
  EXPECT_EQ(presentation->GetSlides().Item(1).GetShapes().Count(), 1);
}

// Positions count from one, so with two slides both 0 and 3 are out of range. "Slide257" is what
// the second slide reads as its name, so the first slide may not take it, just as the second may
// not take "Cover".
INSTANTIATE_TEST_SUITE_P(
    Presentation, Failures,
    ::testing::Values(
        FailingCall{"MissingSlideName", [](Presentation& p, const auto&) { p.GetSlides().Item("missing"); }},
        FailingCall{"SlideIndexPastTheEnd", [](Presentation& p, const auto&) { p.GetSlides().Item(3); }},
        FailingCall{"DefaultNameOfAnotherSlide",
                    [](Presentation& p, const auto&) { p.GetSlides().Item(1).SetName("Slide257"); }},
        FailingCall{"DuplicateOutOfRange", [](Presentation& p, const auto&) { p.GetSlides().Duplicate(0); }},
        FailingCall{"MissingShapeName",
                    [](Presentation& p, const auto&) { p.GetSlides().Item(1).GetShapes().Item("missing"); }},
        FailingCall{"TakenSlideName", [](Presentation& p, const auto&) { p.GetSlides().Item(2).SetName("Cover"); }},
        FailingCall{"PictureOfAMissingFile",
                    [](Presentation& p, const auto& folder) {
                      p.GetSlides().Item(1).GetShapes().AddPicture(folder / "none.png", false, true, 0, 0, 9, 9);
                    }},
        FailingCall{"PictureOfANonPicture",
                    [](Presentation& p, const auto& folder) {
                      // The extension says picture and the content does not, so the call has to
                      // judge by the bytes.
                      WriteText(folder / "notes.png", "secret notes, named like a picture");
                      p.GetSlides().Item(1).GetShapes().AddPicture(folder / "notes.png", false, true, 0, 0, 9, 9);
                    }},
        FailingCall{"MediaOfANonVideo",
                    [](Presentation& p, const auto& folder) {
                      WriteText(folder / "notes.mp4", "secret notes, named like a video");
                      p.GetSlides().Item(1).GetShapes().AddMediaObject(folder / "notes.mp4", 0, 0);
                    }},
        FailingCall{"MediaOfAMissingFile",
                    [](Presentation& p, const auto& folder) {
                      p.GetSlides().Item(1).GetShapes().AddMediaObject(folder / "none.mp4", 0, 0);
                    }},
        FailingCall{"InsertOfAMissingFile",
                    [](Presentation& p, const auto& folder) { p.GetSlides().InsertFromFile(folder / "none.pptx", 2); }},
        FailingCall{"InsertOfANonPackage",
                    [](Presentation& p, const auto& folder) {
                      WriteText(folder / "text.pptx", "no zip at all");
                      p.GetSlides().InsertFromFile(folder / "text.pptx", 2);
                    }},
        FailingCall{"InsertOfADamagedSlide",
                    [](Presentation& p, const auto& folder) {
                      // Starts from a good package and cuts one slide part short, so the file
                      // opens as a package and the fault shows up only when that slide is parsed.
                      auto package = Package::Read(testing::ZippedFixture("two-slides-b"));
                      package.SetPart("/ppt/slides/slide2.xml", "<p:sld", kSlideType);
                      package.Save(folder / "damaged.pptx");
                      p.GetSlides().InsertFromFile(folder / "damaged.pptx", 2);
                    }},
        FailingCall{"InsertOfSlidesItDoesNotHave",
                    [](Presentation& p, const auto& folder) {
                      // The file has two slides, so the range 2 to 3 is half valid. The call must
                      // refuse it whole instead of inserting slide 2 alone.
                      p.GetSlides().InsertFromFile(testing::WriteFixture("two-slides-b", folder / "b.pptx"), 2, 2, 3);
                    }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace office
