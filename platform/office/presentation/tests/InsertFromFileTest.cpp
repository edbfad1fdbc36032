/*
 * Checks what comes along when slides are inserted from another file. Parts with the same content,
 * such as masters, layouts, themes and pictures, are to be shared, while slides and their tags are
 * copied. Jumps between inserted slides are pointed at the copies, and jumps to slides that were
 * not taken are dropped. The tests count parts by content type in the resulting package, which
 * shows both missing sharing and leftovers, and run the presentation check on a saved and reopened
 * file.
 */
#include "office/package/PackageError.h"
#include "office/presentation/Presentation.h"
#include "office/presentation/PresentationCheck.h"
#include "office/presentation/PresentationTypes.h"
#include "office/presentation/Shapes.h"
#include "office/presentation/Slide.h"
#include "office/presentation/Slides.h"
#include "office/presentation/tests/OfficeFixtures.h"

#include <gtest/gtest.h>
#include <set>

namespace office {
namespace {

using InsertFromFileTest = testing::TwoSlideTest;

TEST_F(InsertFromFileTest, InsertsAfterThePositionSharingIdenticalPartsAndRebindingJumps)
{
  auto presentation = OpenFixture();
  const auto file = testing::WriteFixture("two-slides-b", m_folder / "b.pptx");
  // The result is the number of slides inserted. Position 1 means after the first slide, so the
  // new ones take places 2 and 3.
  EXPECT_EQ(presentation->GetSlides().InsertFromFile(file, 1), 2);

  // The inserted slides get the ids 258 and 259. The second has no name of its own and reads as
  // "Slide" plus its new id, so it does not clash with the fixture's "Slide257", now in fourth
  // place.
  EXPECT_EQ(testing::SlideNames(*presentation), (std::vector<std::string>{"Cover", "Back", "Slide259", "Slide257"}));
  auto& jumping = presentation->GetSlides().Item(3);
  EXPECT_EQ(jumping.GetShapes().Item("Box").ActionSettings(1).GetHyperlink().SubAddress(), "258,2,Beta cover")
      << "the jump among the inserted slides goes to the copy";
  EXPECT_EQ(jumping.GetTags().Item("kind"), "body") << "the tag part came along";

  // Repeats the jump check after a save, since the target must hold in the written relationships
  // and not just in memory.
  const auto reopened = SavedAndReopened(*presentation);
  EXPECT_EQ(PresentationProblems(*reopened), std::vector<std::string>{});
  const auto package = reopened->ToPackage();
  // The same master, layout and theme serve both files' slides; the tag part is copied, never shared.
  EXPECT_EQ(testing::PartsOfType(package, kSlideMasterType).size(), 1u);
  EXPECT_EQ(testing::PartsOfType(package, kSlideLayoutType).size(), 1u);
  EXPECT_EQ(testing::PartsOfType(package, kThemeType).size(), 1u);
  EXPECT_EQ(testing::PartsOfType(package, kTagsType).size(), 2u);
  EXPECT_EQ(testing::PartsOfType(package, "image/png").size(), 1u);
  EXPECT_EQ(reopened->GetSlides().Item(3).GetShapes().Item("Box").ActionSettings(1).GetHyperlink().SubAddress(),
            "258,2,Beta cover");
}

// Inserts the same one-slide template five times, as a caller does that builds a show slide by
// slide. Sharing has to work across separate calls: without it the package would hold six masters,
// layouts and themes and five pictures.
TEST_F(InsertFromFileTest, FiveInsertionsOfATemplateAddOneCopyOfWhatItReferences)
{
  auto presentation = OpenFixture();
  const auto file = testing::WriteFixture("one-slide", m_folder / "photo.potx");
  for (int round = 0; round < 5; ++round)
    presentation->GetSlides().InsertFromFile(file, presentation->GetSlides().Count(), 1, -1);

  // The fixture's two slides and one for each of the five rounds.
  EXPECT_EQ(presentation->GetSlides().Count(), 7);
  const std::vector<std::string> names = testing::SlideNames(*presentation);
  // A set drops repeats, so equal sizes mean that no two slides share a name.
  EXPECT_EQ(std::set(names.begin(), names.end()).size(), names.size()) << "slide names stay unique";
  EXPECT_EQ(presentation->GetSlides().Item(3).Name(), "Photo") << "the first keeps its name";
  const auto package = presentation->ToPackage();
  // The fixture's own master, layout and theme, and one copy of the template's.
  EXPECT_EQ(testing::PartsOfType(package, kSlideMasterType).size(), 2u);
  EXPECT_EQ(testing::PartsOfType(package, kSlideLayoutType).size(), 2u);
  EXPECT_EQ(testing::PartsOfType(package, kThemeType).size(), 2u);
  EXPECT_EQ(testing::PartsOfType(package, "image/png").size(), 1u);
  EXPECT_EQ(testing::PartsOfType(package, kSlideType).size(), 7u);
  EXPECT_EQ(PresentationProblems(*SavedAndReopened(*presentation)), std::vector<std::string>{});
}

TEST_F(InsertFromFileTest, JumpsToSlidesLeftBehindAreDropped)
{
  auto presentation = OpenFixture();
  const auto file = testing::WriteFixture("two-slides-b", m_folder / "b.pptx");
  // Position 0 puts the slide before the first one, and the range 2 to 2 takes only the file's
  // second slide. Its "Box" jumps to the file's first slide, which stays behind.
  presentation->GetSlides().InsertFromFile(file, 0, 2, 2);

  auto& inserted = presentation->GetSlides().Item(1);
  EXPECT_EQ(inserted.GetShapes().Item("Box").ActionSettings(1).Action(), ActionKind::None);
  EXPECT_EQ(presentation->GetSlides().Item(2).Name(), "Cover");
  const auto warnings = presentation->SaveCopyAs(m_folder / "saved.pptx");
  // The jump was dropped while inserting, so saving finds no unresolved link to report.
  EXPECT_EQ(warnings, std::vector<std::string>{});
  EXPECT_EQ(PresentationProblems(*Presentation::Open(m_folder / "saved.pptx")), std::vector<std::string>{});
  // The fixture's two slides and the inserted one. A relationship kept for the dropped jump would
  // make it four.
  EXPECT_EQ(testing::PartsOfType(presentation->ToPackage(), kSlideType).size(), 3u)
      << "the slide left behind is not pulled in";
}

}  // namespace
}  // namespace office
