// The rotation dialog: the angle's steps and text, the picture showing a fresh turned copy of the
// template's first drawing each step, OK handing the angle back, and a file that does not load.
#include "casebook/document/CCasebookDoc.h"
#include "casebook/tests/CasebookTestParts.h"
#include "core/testing/TempGlobals.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/kinds/kCfWrap.h"
#include "templates/records/CTemplateInfo.h"
#include "templates/ui/TemplateSelectSubDialogs.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/dialogs/GeneralDialogsInstall.h"
#include "ui/dialogs/RotationSteps.h"
#include "ui/dialogs/kRotateDiagramDlg.h"
#include "wx/tests/ModalScript.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace rotate_diagram_dlg_test {

[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

namespace {

// The angle stays strictly between -360 and 360 and wraps to 0 at a whole turn in either
// direction: 355 + 5 and -355 - 5 both give 0. Negative angles are not turned into positive ones,
// so -350 - 5 stays -355.
TEST(RotationStepsTest, StepsOfFiveKeepTheSignWithinATurn)
{
  EXPECT_EQ(TurnedAngle(0, false), -5);
  int angle = 0;
  for (int step = 0; step < 72; ++step)
    angle = TurnedAngle(angle, true);
  EXPECT_EQ(angle, 0) << "72 steps up are a whole turn";
  EXPECT_EQ(TurnedAngle(355, true), 0);
  EXPECT_EQ(TurnedAngle(-355, false), 0);
  EXPECT_EQ(TurnedAngle(-350, false), -355);
  FakeStringTable strings;
  // The two escaped bytes are the degree sign in UTF-8, and %1 is where the signed angle goes.
  strings.Set(5600, "Rotation: %1\xC2\xB0");
  EXPECT_EQ(RotationText(-5), "Rotation: -5\xC2\xB0");
}

class RotateDiagramDlgTest : public ::testing::Test {
protected:
  // The members are initialised before this body runs, so the temporary folder and the path exist
  // when the document is saved.
  RotateDiagramDlgTest()
  {
    // A template whose first drawing holds one wide box.
    auto workbook = std::make_unique<kWrkBk>();
    // The workbook takes ownership of the drawing; the returned pointer only serves to add to it
    // before the workbook moves into the document.
    kDrawing* drawing = workbook->Exec_AppendDrawing(
        std::make_unique<kDrawing>("Ramp", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)));
    drawing->Exec_AddLayer("Streets");
    drawing->Exec_AddShapeToLayer("Streets", std::make_unique<kCfWrap>(SRect(0, 20, 400, 0)));
    CCasebookDoc document(std::move(workbook));
    std::string error;
    EXPECT_TRUE(document.SaveFlatToPath(path, error)) << error;
  }
  // Gives the bounds of the first shape on the active layer, or an empty rectangle if there is no
  // layer or no shape. The cast is needed because Qry_ActiveLayer can't be called on a const
  // drawing; nothing is changed through it.
  static SRect BoxBounds(const kDrawing& drawing)
  {
    const kLayer* layer = const_cast<kDrawing&>(drawing).Qry_ActiveLayer();
    if (layer == nullptr || layer->Qry_Shapes().Qry_Members().empty())
      return SRect();
    return layer->Qry_Shapes().Qry_Members()[0]->Qry_Bounds();
  }

  TempGlobals globals;
  TempProfile profile;
  // The document's real workbook, as the template files hold it.
  CasebookTestParts parts{false};
  TempFolder folder;
  // Built from folder, so it has to be declared after it: members are initialised in declaration
  // order.
  std::string path = (folder.Path() / "Ramp.zqt").string();
};

// One step down and one up return to 0, then 18 steps of 5 reach 90 degrees, where width and
// height should have changed places. The bounds may differ by up to 2 units after turning.
TEST_F(RotateDiagramDlgTest, EachStepShowsAFreshCopyTurnedByTheWholeAngle)
{
  auto* dialog = new kRotateDiagramDlg(path);
  ASSERT_TRUE(dialog->Create(nullptr));
  ASSERT_NE(dialog->LoadedDrawing(), nullptr);
  EXPECT_EQ(dialog->AngleText(), "Rotation: 0\xC2\xB0");
  const SRect flat = BoxBounds(*dialog->LoadedDrawing());
  EXPECT_EQ(BoxBounds(*dialog->ShownDrawing()), flat);
  dialog->Turn(false);
  EXPECT_EQ(dialog->GetAngle(), -5);
  EXPECT_EQ(dialog->AngleText(), "Rotation: -5\xC2\xB0");
  dialog->Turn(true);
  for (int step = 0; step < 18; ++step) {
    // This pointer is only compared after the turn and not read, since the copy it points to may
    // be gone by then.
    const kDrawing* before = dialog->ShownDrawing();
    dialog->Turn(true);
    EXPECT_NE(dialog->ShownDrawing(), before) << "a fresh copy each step";
  }
  EXPECT_EQ(dialog->GetAngle(), 90);
  const SRect turned = BoxBounds(*dialog->ShownDrawing());
  EXPECT_NEAR(turned.Width(), flat.Height(), 2) << "the wide box stands upright";
  EXPECT_NEAR(turned.Height(), flat.Width(), 2);
  EXPECT_EQ(BoxBounds(*dialog->LoadedDrawing()), flat) << "the loaded drawing is never turned";
  EXPECT_FALSE(dialog->IsAccepted());
  dialog->Destroy();
  DispatchPendingEvents();
}

// Two steps down of 5 each must come back as -10. The start value of 99 is no multiple of five, so
// it shows that the call really wrote the result.
TEST_F(RotateDiagramDlgTest, TheSelectionsEntryHandsBackTheAcceptedAngle)
{
  InstallGeneralDialogs();
  ASSERT_TRUE(CanRotateTemplates());
  ModalScript<kRotateDiagramDlg> script({
      [](kRotateDiagramDlg& dialog) { dialog.Turn(false); },
      [](kRotateDiagramDlg& dialog) { dialog.Turn(false); },
      [](kRotateDiagramDlg& dialog) { Press(dialog, wxID_OK); },
  });
  std::int16_t degrees = 99;
  EXPECT_TRUE(RunTemplateRotateDialog(nullptr, CTemplateInfo(path), degrees));
  EXPECT_EQ(degrees, -10);
}

// Creating the dialog succeeds even without a drawing, and Turn then leaves the angle at 0. OK is
// still accepted, so the caller receives a valid answer of no rotation.
TEST_F(RotateDiagramDlgTest, AFileThatDoesNotLoadShowsNothingAndTurnsNothing)
{
  auto* dialog = new kRotateDiagramDlg((folder.Path() / "missing.zqt").string());
  ASSERT_TRUE(dialog->Create(nullptr));
  EXPECT_EQ(dialog->ShownDrawing(), nullptr);
  dialog->Turn(true);
  EXPECT_EQ(dialog->GetAngle(), 0);
  Press(*dialog, wxID_OK);
  EXPECT_TRUE(dialog->IsAccepted());
  EXPECT_EQ(dialog->GetAngle(), 0) << "no turn is handed back";
  dialog->Destroy();
  DispatchPendingEvents();
}

}  // namespace
}  // namespace rotate_diagram_dlg_test
