// The editor frame's first activation: whether it picks the first page itself, whether it opens
// maximised, and which page of a fixture casebook it shows first.

#include "control/firstuse/FrameActivation.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/tests/ZerurizFolder.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace frame_activation_test {

namespace fa = FrameActivation;

// The HideCaseWizard entry wins in both directions: 0 shows the wizard with one zeruriz and 1
// hides it with two. Without the entry the count decides, and no zeruriz at all counts like
// several.
TEST(FrameActivationTest, TheCaseWizardIsHiddenByDefaultWithExactlyOneZeruriz)
{
  const struct {
    const char* name;
    int zerurizs;
    const char* profile;
    bool hidden;
  } cases[] = {
      {"one zeruriz, no entry", 1, "", true},
      {"two zerurizs, no entry", 2, "", false},
      {"no zeruriz, no entry", 0, "", false},
      {"one zeruriz, wizard asked for", 1, "[ZerurizCustomSettings]\nHideCaseWizard=0\n", false},
      {"two zerurizs, wizard hidden", 2, "[ZerurizCustomSettings]\nHideCaseWizard=1\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempProfile profile(c.profile);
    const ZerurizFolder folder(c.zerurizs);
    EXPECT_EQ(fa::IsCaseWizardHidden(), c.hidden);
  }
}

// Either setting is enough and both are on by default, so switching one off changes nothing; both
// have to be 0 for a frame that is not maximised.
TEST(FrameActivationTest, TheFrameOpensMaximisedUnlessBothSettingsAreOff)
{
  const struct {
    const char* name;
    const char* profile;
    bool maximised;
  } cases[] = {
      {"defaults", "", true},
      {"start maximised off", "[Visual]\nStartMaximized=0\n", true},
      {"both off", "[Visual]\nStartMaximized=0\n[Server]\nMaximizeEditorWindow=0\n", false},
      {"editor window off only", "[Server]\nMaximizeEditorWindow=0\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempProfile profile(c.profile);
    EXPECT_EQ(fa::OpensMaximised(), c.maximised);
  }
}

// With the wizard on, an unsaved casebook gets no page here and a saved one gets its first
// drawing, even if the default zeruriz is Basic Diagram.brfs. With the wizard hidden, that default
// leads to the first diagram, and another name or no entry to the first drawing.
TEST(FrameActivationTest, TheFirstPageFollowsTheWizardAndTheDefaultZeruriz)
{
  // Names the expected page, because the drawings it stands for are created anew for each case in
  // the loop.
  enum class Shown { kNothing, kForm, kDiagram };
  const struct {
    const char* name;
    bool wizardHidden;
    bool saved;
    const char* profile;
    Shown shown;
  } cases[] = {
      {"wizard hidden: first drawing", true, false, "", Shown::kForm},
      {"wizard hidden, basic diagram zeruriz: first diagram", true, false,
       "[ZerurizCustomSettings]\nDefaultZerurizName=Basic Diagram.brfs\n", Shown::kDiagram},
      {"wizard hidden, another zeruriz: first drawing", true, false,
       "[ZerurizCustomSettings]\nDefaultZerurizName=Traffic.brfs\n", Shown::kForm},
      {"wizard on, new casebook: the case start decides", false, false, "", Shown::kNothing},
      {"wizard on, saved casebook: first drawing", false, true, "", Shown::kForm},
      {"wizard on, saved, basic diagram zeruriz: still the first drawing", false, true,
       "[ZerurizCustomSettings]\nDefaultZerurizName=Basic Diagram.brfs\n", Shown::kForm},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempProfile profile(c.profile);
    const TempFolder folder;
    CCasebookDoc document(std::make_unique<kWrkBk>());
    auto& workbook = dynamic_cast<kWrkBk&>(*document.GetWrkBk());
    // The form comes before the diagram, so the first drawing and the first diagram are different
    // pages and a mix-up would show.
    const kDrawing* form = workbook.Exec_AppendDrawing(workbook_test::Form("Form A"));
    const kDrawing* diagram = workbook.Exec_AppendDrawing(workbook_test::Diagram("Scene 1"));
    // Having a path is what makes the casebook count as saved.
    if (c.saved)
      document.SetPathName((folder.Path() / "case.zqt").string());
    const fa::FirstPage first = fa::PrepareFirstPage(document, c.wizardHidden);
    const kDrawing* expected = c.shown == Shown::kForm ? form : c.shown == Shown::kDiagram ? diagram : nullptr;
    EXPECT_EQ(first.drawing, expected);
    EXPECT_FALSE(first.isType9);
  }
}

TEST(FrameActivationTest, AFirstPageOfSceneType9IsReportedAndAnEmptyWorkbookShowsNothing)
{
  const TempProfile profile;
  CCasebookDoc document(std::make_unique<kWrkBk>());
  // Checked before a page is added: even with the wizard hidden, there is no drawing to report.
  EXPECT_EQ(fa::PrepareFirstPage(document, true).drawing, nullptr);

  auto& workbook = dynamic_cast<kWrkBk&>(*document.GetWrkBk());
  kDrawing* page = workbook.Exec_AppendDrawing(workbook_test::Diagram("Street"));
  // Property 82 is what isType9 reflects: 9 sets it, while the pages of the test above leave it
  // false.
  page->SetPropertyInt(82, 9);
  const fa::FirstPage first = fa::PrepareFirstPage(document, true);
  EXPECT_EQ(first.drawing, page);
  EXPECT_TRUE(first.isType9);
}

}  // namespace frame_activation_test
