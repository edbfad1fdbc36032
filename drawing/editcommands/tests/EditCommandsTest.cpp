/*
 * Tests the edit commands for text size, image adjustment, settings, style and text by running
 * them against a small drawing and checking do, undo and redo. Dialogs and image services are
 * replaced by lambdas that record what they were given and answer as the test wishes, so no window
 * opens. Each fixture puts the replaced functions back in its destructor. Shapes are looked up by
 * path again after each step instead of being held by pointer.
 */
#include "core/app/CAppCommon.h"
#include "core/globals/CConfigMgr.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/editcommands/kCmdEditStyle.h"
#include "drawing/editcommands/kCmdEditText.h"
#include "drawing/editcommands/kCmdGlobalTextAdjust.h"
#include "drawing/editcommands/kCmdImageEffect.h"
#include "drawing/editcommands/kCmdSettingsChange.h"
#include "drawing/tests/ShapeCmdFixture.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/styles/ksText.h"

#include <gtest/gtest.h>

namespace edit_commands_test {
namespace {

// A closed shape with a text of that font height.
std::unique_ptr<kCfWrap> TextBox(std::int32_t height, const std::string& text = "A")
{
  auto box = std::make_unique<kCfWrap>(SRect(0, 100, 100, 0));
  LOGFONT font{};
  font.lfHeight = height;
  // The rest of the font stays zero; the tests compare only the height.
  ksText* component = box->Qry_Style().Exec_EnsureText(font, 1, 1);
  component->SetText(text);
  return box;
}

std::int32_t HeightOf(kShape& shape)
{
  // The shape must have a text, as the pointer is used unchecked.
  return shape.Qry_Style().Qry_Text()->Qry_LogFont().lfHeight;
}

// Base of all fixtures here. It installs an empty set of dialogs and keeps the one it replaced.
// Derived fixtures install their own sets over it without saving anything, because this destructor
// runs after theirs and restores the original set.
class EditCommandsTest : public ShapeCmdFixture {
protected:
  EditCommandsTest() { m_dialogs = SetDrawingDialogs({}); }
  ~EditCommandsTest() override { SetDrawingDialogs(m_dialogs); }

  kShape* Find(const std::vector<DWORD>& path)
  {
    return drawing.Qry_FindByIdDeep(path.data(), 0, static_cast<int>(path.size()));
  }
  // The box's own font of that height is set once the layer has given the box its style.
  DWORD AddBox(std::unique_ptr<kShape> shape)
  {
    // The height has to be read before the move, which leaves `shape` null.
    const LONG height = shape->Qry_Style().Qry_Text()->Qry_LogFont().lfHeight;
    const DWORD id = layer->Exec_AddShape(std::move(shape), false);
    ksText* text = Find(PathOf(id))->Qry_Style().Qry_Text();
    LOGFONT font = text->Qry_LogFont();
    font.lfHeight = height;
    text->SetFont(font);
    return id;
  }

private:
  DrawingDialogs m_dialogs;
};

// Command 33389 enlarges by 1.2 (-240 becomes -288) and 33387 divides by it (-240 becomes -200).
// Heights 1 and 5 do not scale to whole numbers, 5 / 1.2 being about 4.17, so scaling back could
// miss the start value; undo must still give the exact height.
TEST_F(EditCommandsTest, TextSizeUndoGivesEveryTextItsHeightBack)
{
  const std::vector<std::int32_t> heights = {-80, -240, 1, 5};
  std::vector<DWORD> boxes;
  for (const std::int32_t height : heights)
    boxes.push_back(AddBox(TextBox(height)));
  for (const UINT command : {33389u, 33387u}) {
    kCmdGlobalTextAdjust adjust(&drawing, {}, command, 0, "");
    ASSERT_EQ(adjust.Exec_Do(context), 1);
    const std::int32_t grownOrShrunk = HeightOf(*Find(PathOf(boxes[1])));
    EXPECT_EQ(grownOrShrunk, command == 33389u ? -288 : -200) << command;
    // The heights after the first run are recorded, so that redo can be compared with them for the
    // small sizes too, whose rounding is not spelled out here.
    std::vector<std::int32_t> changed;
    for (const DWORD id : boxes)
      changed.push_back(HeightOf(*Find(PathOf(id))));
    adjust.Exec_Undo(context);
    for (std::size_t i = 0; i < boxes.size(); ++i)
      EXPECT_EQ(HeightOf(*Find(PathOf(boxes[i]))), heights[i]) << command << " height " << heights[i];
    ASSERT_EQ(adjust.Exec_Do(context), 1);
    for (std::size_t i = 0; i < boxes.size(); ++i)
      EXPECT_EQ(HeightOf(*Find(PathOf(boxes[i]))), changed[i]) << "redo applies the factor again";
    // Puts all boxes back to their start heights, which the expected -200 of the second command
    // relies on.
    adjust.Exec_Undo(context);
  }
}

// The same command that enlarges -240 to -288 with an empty path leaves it alone when the path
// names a single shape, and still reports 1.
TEST_F(EditCommandsTest, TextSizeOnAShapePathChangesNothingAndStillAnswersOne)
{
  const DWORD box = AddBox(TextBox(-240));
  kCmdGlobalTextAdjust adjust(&drawing, PathOf(box), 33389, 0, "");
  EXPECT_EQ(adjust.Exec_Do(context), 1);
  EXPECT_EQ(HeightOf(*Find(PathOf(box))), -240);
}

// An image shape whose effect values the image services read and write.
class FakeImage : public BoxMember {
public:
  explicit FakeImage(CallLog& log) : BoxMember(SRect(0, 10, 10, 0)), m_log(log) {}
  // Brightness comes first and visibility last. The four values differ, so a test notices when a
  // command writes the wrong one.
  ImageEffectValues values{10, 20, 30, 40};
  CallLog& m_log;
};

// Supplies the image services for FakeImage and puts two images on the same layer. The services
// that were set before are kept and restored at the end.
class ImageCommandsTest : public EditCommandsTest {
protected:
  ImageCommandsTest()
  {
    ImageShapeServices images;
    // Answers false for a shape that is no FakeImage and then leaves `values` untouched.
    images.effects = [](const kShape& shape, ImageEffectValues& values) {
      const auto* image = dynamic_cast<const FakeImage*>(&shape);
      if (image != nullptr)
        values = image->values;
      return image != nullptr;
    };
    images.setEffects = [](kShape& shape, const ImageEffectValues& values) {
      // The reference cast throws for any other shape, so writing to a wrong shape fails the test
      // instead of passing unseen.
      dynamic_cast<FakeImage&>(shape).values = values;
    };
    images.dropProcessedImage = [](kShape& shape) { dynamic_cast<FakeImage&>(shape).m_log.push_back("drop picture"); };
    m_images = SetImageShapeServices(images);
    first = layer->Exec_AddShape(std::make_unique<FakeImage>(log), false);
    second = layer->Exec_AddShape(std::make_unique<FakeImage>(log), false);
    // Whatever adding the images logged is removed, so that later counts cover only the commands.
    log.clear();
  }
  ~ImageCommandsTest() override { SetImageShapeServices(m_images); }

  FakeImage& Image(DWORD id) { return dynamic_cast<FakeImage&>(*Find(PathOf(id))); }
  // Visibility is given as 0 on both sides although the images hold 40. A brightness command that
  // wrote more than its own values would turn the 40 into 0.
  std::unique_ptr<kCmdImageEffect> Brightness(DWORD id, BYTE phase, WORD from, WORD to)
  {
    return std::make_unique<kCmdImageEffect>(&drawing, PathOf(id), 5175, phase, ImageEffectValues{from, 20, 30, 0},
                                             ImageEffectValues{to, 20, 30, 0});
  }

  DWORD first = 0;
  DWORD second = 0;

private:
  ImageShapeServices m_images;
};

// The phases form one run: 0x01 opens it, 0x03 goes on and 0x02 closes it. Only the first step is
// executed before the merges; the other two just hand over their new values and flags.
TEST_F(ImageCommandsTest, ContinuousStepsMergeIntoOneUndoStepBackToTheFirstValue)
{
  auto step1 = Brightness(first, 0x01, 10, 11);
  auto step2 = Brightness(first, 0x03, 11, 12);
  auto step3 = Brightness(first, 0x02, 12, 13);
  ASSERT_EQ(step1->Exec_Do(context), 1);
  EXPECT_EQ(Image(first).values, (ImageEffectValues{11, 20, 30, 40})) << "visibility stays";
  ASSERT_EQ(step1->Qry_CanMerge(*step2), 1);
  step1->Exec_Merge(*step2);
  ASSERT_EQ(step1->Qry_CanMerge(*step3), 1);
  step1->Exec_Merge(*step3);
  // Step 3 left the merged command with phase 0x02. Without bit 0 it takes no follower, even one
  // that has bit 1 set.
  EXPECT_EQ(step1->Qry_CanMerge(*Brightness(first, 0x03, 13, 14)), 0) << "the last step ended the run";
  // Running the merged command goes straight to 13, the last step's value, and undo goes back to
  // 10, the first step's old value, not to 11 or 12.
  ASSERT_EQ(step1->Exec_Do(context), 1);
  EXPECT_EQ(Image(first).values.brightness, 13);
  step1->Exec_Undo(context);
  EXPECT_EQ(Image(first).values.brightness, 10);
  // One drop for each change of the image: to 11, to 13 and back to 10. The merges themselves
  // touch no image.
  EXPECT_EQ(std::count(log.begin(), log.end(), "drop picture"), 3);
}

TEST_F(ImageCommandsTest, OnlyAContinuingStepOfTheSameKindAndImageMerges)
{
  struct Case {
    const char* name;
    BYTE firstPhase;
    BYTE nextPhase;
    bool otherImage;
    bool visibility;
    int merges;
  };
  // The first row meets every condition. The next two each lack one of the flags, and the last two
  // have both flags right but differ in the image or in the command's class. No command is
  // executed, so the answer depends on the commands alone.
  const std::vector<Case> cases = {
      {"continues, continued", 0x01, 0x02, false, false, 1}, {"no bit 0", 0x02, 0x03, false, false, 0},
      {"follower lacks bit 1", 0x01, 0x01, false, false, 0}, {"another image", 0x01, 0x03, true, false, 0},
      {"another kind", 0x01, 0x03, false, true, 0},
  };
  for (const Case& c : cases) {
    auto step = Brightness(first, c.firstPhase, 10, 11);
    std::unique_ptr<kCmd> next;
    if (c.visibility)
      next = std::make_unique<kCmdImageVisibility>(&drawing, PathOf(first), 5178, c.nextPhase, 40, 41);
    else
      next = Brightness(c.otherImage ? second : first, c.nextPhase, 11, 12);
    EXPECT_EQ(step->Qry_CanMerge(*next), c.merges) << c.name;
  }
}

// Phases 0x01 and 0x03 would allow a merge, so the different image alone prevents it. Undoing the
// second command must leave the first image at 50, which shows that each command touches only its
// own image.
TEST_F(ImageCommandsTest, TwoImagesAdjustedInTurnAreTwoUndoStepsEachRestoringItsOwnImage)
{
  auto onFirst = Brightness(first, 0x01, 10, 50);
  auto onSecond = Brightness(second, 0x03, 10, 70);
  ASSERT_EQ(onFirst->Exec_Do(context), 1);
  ASSERT_EQ(onFirst->Qry_CanMerge(*onSecond), 0);
  ASSERT_EQ(onSecond->Exec_Do(context), 1);
  EXPECT_EQ(Image(first).values.brightness, 50);
  EXPECT_EQ(Image(second).values.brightness, 70);
  onSecond->Exec_Undo(context);
  EXPECT_EQ(Image(second).values.brightness, 10);
  EXPECT_EQ(Image(first).values.brightness, 50);
  onFirst->Exec_Undo(context);
  EXPECT_EQ(Image(first).values.brightness, 10);
}

// The icon survives the first run because the layer has another name. After the layer is renamed
// to "Image" the undo deletes it, so the name is examined at each run and not fixed when the
// command is built.
TEST_F(ImageCommandsTest, VisibilityChangesOnlyVisibilityAndAnImagePageDropsItsIcon)
{
  kCmdImageVisibility visibility(&drawing, PathOf(first), 5178, 0, 40, 90);
  drawing.SetIcon(std::make_unique<BoxMember>(SRect(0, 1, 1, 0)));
  ASSERT_EQ(visibility.Exec_Do(context), 1);
  EXPECT_EQ(Image(first).values, (ImageEffectValues{10, 20, 30, 90}));
  EXPECT_NE(drawing.Qry_Icon(), nullptr) << "layer A is no image page";
  layer->SetLayerName("Image");
  visibility.Exec_Undo(context);
  EXPECT_EQ(Image(first).values.visibility, 40);
  EXPECT_EQ(drawing.Qry_Icon(), nullptr);

  // The fixture's own shape is no FakeImage, so the command reports 0.
  kCmdImageVisibility notAnImage(&drawing, PathOf(ids[0]), 5178, 0, 40, 90);
  EXPECT_EQ(notAnImage.Exec_Do(context), 0);
}

// The command reaches the settings through the application object, so the fixture creates one
// whose hook supplies a configuration manager, then gives it two known start values.
class SettingsChangeTest : public EditCommandsTest {
protected:
  SettingsChangeTest()
  {
    ModuleHooks hooks;
    hooks.makeConfigMgr = [] { return std::make_unique<CConfigMgr>(); };
    m_app = std::make_unique<CAppCommon>(hooks);
    Settings().ApplySettingsSnapshot({{"Visual.Grid", "1"}, {"Visual.Snap", "0"}});
  }
  CKVSettings& Settings() { return *m_app->GetConfigMgr()->GetSettings(); }
  std::string Value(const std::string& key) { return Settings().Settings().at(key); }

  std::unique_ptr<CAppCommon> m_app;
};

TEST_F(SettingsChangeTest, UndoAndRedoSwapTheSettingsTheChangeTouched)
{
  // Same order as in real use: the old values are captured, the new ones are written, and only
  // then is the command built with the old ones.
  const CKVSettings::SettingsMap before = *Settings().TakeSettingsSnapshot();
  Settings().ApplySettingsSnapshot({{"Visual.Grid", "2"}, {"Visual.Snap", "1"}});
  kCmdSettingsChange change(&drawing, {}, before, "");
  layer->Qry_Shapes().Exec_SelectAll(context);
  // Cleared so that the "grid 0" looked for below can only come from the first run.
  windowLog.clear();
  ASSERT_EQ(change.Exec_Do(context), 1);
  EXPECT_FALSE(layer->Qry_Shapes().Qry_IsSelected(ids[0])) << "the first run clears the selection";
  EXPECT_NE(std::find(windowLog.begin(), windowLog.end(), "grid 0"), windowLog.end());
  EXPECT_EQ(Value("Visual.Grid"), "2");
  // Two rounds, because each step empties one snapshot and fills the other. The second undo works
  // only if the redo before it stored the old values again.
  for (int round = 0; round < 2; ++round) {
    change.Exec_Undo(context);
    EXPECT_EQ(Value("Visual.Grid"), "1") << round;
    EXPECT_EQ(Value("Visual.Snap"), "0") << round;
    ASSERT_EQ(change.Exec_Do(context), 1);
    EXPECT_EQ(Value("Visual.Grid"), "2") << round;
    EXPECT_EQ(Value("Visual.Snap"), "1") << round;
  }
}

// The snapshot holds only the grid key. Undo sets that back to 1, while the extra key, added after
// the snapshot's state, is neither removed nor changed.
TEST_F(SettingsChangeTest, RestoringLeavesKeysTheSnapshotLacksAlone)
{
  kCmdSettingsChange change(&drawing, {}, {{"Visual.Grid", "1"}}, "");
  Settings().ApplySettingsSnapshot({{"Visual.Grid", "2"}, {"Visual.Extra", "x"}});
  ASSERT_EQ(change.Exec_Do(context), 1);
  change.Exec_Undo(context);
  EXPECT_EQ(Value("Visual.Grid"), "1");
  EXPECT_EQ(Value("Visual.Extra"), "x");
}

class EditStyleTest : public EditCommandsTest {
protected:
  EditStyleTest()
  {
    DrawingDialogs dialogs;
    dialogs.propertySheet = [this](PropertySheetRequest& request) {
      seen = request;
      previewName = request.preview->GetName();
      kShape* edited = request.preview->Qry_FindByIdDeep(request.previewPath.data(), 0,
                                                         static_cast<int>(request.previewPath.size()));
      previewFound = edited != nullptr;
      if (edited != nullptr)
        edited->Qry_Style().SetLineColor(0x123456, 0);
      return ok;
    };
    SetDrawingDialogs(dialogs);
  }
  static COLORREF LineColour(const kShape& shape)
  {
    // A style without a line colour gives 0, the same as black, so the tests use other colours.
    viColor colour;
    return shape.Qry_Style().Qry_LineColor(colour) ? colour.Qry_RGB() : 0;
  }

  PropertySheetRequest seen;
  std::string previewName;
  bool previewFound = false;
  bool ok = true;
};

// Only pages 1020 and 1021 are asked for, yet the sheet gets 1025 in front of them. The preview's
// edit must reach the real shape on OK, and undo must bring back 0x0000FF.
TEST_F(EditStyleTest, TheSheetShowsGridFillLineOnAPreviewAndOkChangesTheShapeUndoably)
{
  const DWORD box = AddBox(TextBox(-240));
  Find(PathOf(box))->Qry_Style().SetLineColor(0x0000FF, 0);
  kCmdEditStyle edit(&drawing, PathOf(box), "Shape Properties", {1020, 1021}, "");
  ASSERT_EQ(edit.Exec_Do(context), 1);
  EXPECT_EQ(seen.pages, (std::vector<UINT>{1025, 1020, 1021}));
  EXPECT_EQ(seen.caption, "Shape Properties");
  EXPECT_EQ(seen.lineCaption, 5022u) << "a closed-figure shape's line page is the border";
  EXPECT_EQ(previewName, "Drawing1");
  EXPECT_EQ(seen.previewPath.size(), 2u) << "preview layer, clone";
  EXPECT_TRUE(previewFound);
  EXPECT_EQ(LineColour(*Find(PathOf(box))), 0x123456u);
  edit.Exec_Undo(context);
  EXPECT_EQ(LineColour(*Find(PathOf(box))), 0x0000FFu);
  ASSERT_EQ(edit.Exec_Do(context), 1);
  EXPECT_EQ(LineColour(*Find(PathOf(box))), 0x123456u);
}

// Page 1025 is already in the list here, so it is neither added a second time nor moved to the
// front.
TEST_F(EditStyleTest, CancelAnswersZeroAndLeavesTheObject)
{
  const DWORD box = AddBox(TextBox(-240));
  Find(PathOf(box))->Qry_Style().SetLineColor(0x0000FF, 0);
  ok = false;
  kCmdEditShape edit(&drawing, PathOf(box), "", {1021, 1025}, "");
  EXPECT_EQ(edit.Exec_Do(context), 0);
  EXPECT_EQ(LineColour(*Find(PathOf(box))), 0x0000FFu);
  EXPECT_EQ(seen.pages, (std::vector<UINT>{1021, 1025})) << "the grid page given stays where it is";
}

// The length of the path selects the object: empty for the drawing, one id for the layer. The
// preview path has the same length in both cases.
TEST_F(EditStyleTest, TheDrawingAndTheLayerAreEditedOnASquareOfTheirOwn)
{
  kCmdEditShape onDrawing(&drawing, {}, "Drawing Properties", {1020}, "");
  ASSERT_EQ(onDrawing.Exec_Do(context), 1);
  EXPECT_TRUE(seen.previewPath.empty());
  EXPECT_EQ(LineColour(drawing), 0x123456u);
  kCmdEditStyle onLayer(&drawing, {layer->Qry_Id()}, "Layer Properties", {1021}, "");
  ASSERT_EQ(onLayer.Exec_Do(context), 1);
  ASSERT_EQ(seen.previewPath.size(), 1u);
  EXPECT_EQ(LineColour(*layer), 0x123456u);
  onLayer.Exec_Undo(context);
  // The drawing still has 0x123456 from the first half, since that command is not undone. The
  // layer must lose the colour all the same.
  EXPECT_NE(LineColour(*layer), 0x123456u);
}

// The text consists of three spaces. After OK the style has no text component at all, not an empty
// one.
TEST_F(EditStyleTest, ABlankTextOfAShapeIsDroppedOnOk)
{
  const DWORD box = AddBox(TextBox(-240, "   "));
  kCmdEditStyle edit(&drawing, PathOf(box), "", {1022}, "");
  ASSERT_EQ(edit.Exec_Do(context), 1);
  EXPECT_EQ(Find(PathOf(box))->Qry_Style().Qry_Text(), nullptr);
}

// The simple text dialog is replaced by a lambda that writes `newText` straight into the shape and
// then answers `ok`. The shape is thus already changed when the answer is a cancel, and the
// command has to read the old style back.
class EditTextTest : public EditCommandsTest {
protected:
  EditTextTest()
  {
    DrawingDialogs dialogs;
    dialogs.editShapeText = [this](kDrawing&, kShape& shape, const std::vector<DWORD>&) {
      shape.Qry_Style().Qry_Text()->SetText(newText);
      return ok;
    };
    SetDrawingDialogs(dialogs);
  }
  static std::string TextOf(kShape& shape) { return shape.Qry_Style().Qry_Text()->Qry_String(); }

  std::string newText = "edited";
  bool ok = true;
};

TEST_F(EditTextTest, OkKeepsTheEditForUndoAndRedoAndCancelReadsTheStyleBack)
{
  const DWORD box = AddBox(TextBox(-240, "old"));
  // Gives the box a visible line, so that it is not a shape made of text alone, the case tested
  // next.
  Find(PathOf(box))->Qry_Style().SetLineColor(0, 0);
  kCmdEditText edit(&drawing, PathOf(box), "");
  ASSERT_EQ(edit.Exec_Do(context), 1);
  EXPECT_EQ(TextOf(*Find(PathOf(box))), "edited");
  edit.Exec_Undo(context);
  EXPECT_EQ(TextOf(*Find(PathOf(box))), "old");
  ASSERT_EQ(edit.Exec_Do(context), 1);
  EXPECT_EQ(TextOf(*Find(PathOf(box))), "edited");

  ok = false;
  kCmdEditText cancelled(&drawing, PathOf(box), "");
  EXPECT_EQ(cancelled.Exec_Do(context), 0);
  EXPECT_EQ(TextOf(*Find(PathOf(box))), "edited");
}

// With a transparent line and its text emptied, the shape would have nothing left to show. The
// command then answers 0, restores the old text and leaves the deletion to a key press, so that it
// becomes a step of its own.
TEST_F(EditTextTest, AnEmptiedTextOnlyShapeIsLeftForTheDeleteKey)
{
  const DWORD box = AddBox(TextBox(-240, "old"));
  Find(PathOf(box))->Qry_Style().SetLineColor(viColor::kTransparent, 0);
  Find(PathOf(box))->Qry_Style().SetFill(0xFFFFFF, 1, 0);
  newText.clear();
  kCmdEditText edit(&drawing, PathOf(box), "");
  EXPECT_EQ(edit.Exec_Do(context), 0);
  EXPECT_EQ(TextOf(*Find(PathOf(box))), "old") << "read back";
  // Message 256 is WM_KEYDOWN and 46 is VK_DELETE. Comparing the whole list also proves that
  // nothing else was posted.
  EXPECT_EQ(window.posts, (CallLog{"post 256 46 0"}));
}

// A layer's path has one id and the drawing's has none. Neither names a shape, so both runs answer
// 0.
TEST_F(EditTextTest, ShapeLayerAndDrawingMustBeThreeObjects)
{
  kCmdEditText onLayer(&drawing, {layer->Qry_Id()}, "");
  EXPECT_EQ(onLayer.Exec_Do(context), 0);
  kCmdEditText onDrawing(&drawing, {}, "");
  EXPECT_EQ(onDrawing.Exec_Do(context), 0);
}

// With SimpleTextEdit=0 the command calls `editText` in place of `editShapeText`. This dialog
// changes the font and colour before the user decides, so a cancel must take back formatting as
// well as text.
TEST_F(EditTextTest, WithoutSimpleEditingTheFormattingDialogOpensAndItsCancelUndoesItsFormatting)
{
  const DWORD box = AddBox(TextBox(-240, "old"));
  TempProfile settings("[Visual]\r\nSimpleTextEdit=0\r\n");
  std::vector<DWORD> pathSeen;
  kDrawing* drawingSeen = nullptr;
  DrawingDialogs dialogs;
  dialogs.editText = [&](kDrawing& where, kShape& shape, const std::vector<DWORD>& path, double* zoom) {
    drawingSeen = &where;
    pathSeen = path;
    EXPECT_NE(zoom, nullptr);
    // The dialog formats at once, then the user cancels.
    ksText* text = shape.Qry_Style().Qry_Text();
    LOGFONT font = text->Qry_LogFont();
    font.lfHeight = -480;
    text->SetFont(font);
    text->SetTextColor(viColor(0x0000FF));
    return ok;
  };
  // Replaces the fixture's whole set, so `editShapeText` is not available in this test.
  SetDrawingDialogs(dialogs);
  ok = false;
  kCmdEditText cancelled(&drawing, PathOf(box), "");
  EXPECT_EQ(cancelled.Exec_Do(context), 0);
  EXPECT_EQ(drawingSeen, &drawing);
  EXPECT_EQ(pathSeen, PathOf(box));
  EXPECT_EQ(HeightOf(*Find(PathOf(box))), -240) << "the font read back";
  viColor colour;
  // False means that the text has no colour of its own again, as before the dialog set one.
  EXPECT_FALSE(Find(PathOf(box))->Qry_Style().Qry_Text()->Qry_TextColor(colour)) << "the colour read back";

  // The same dialog answered with OK is the counterpart: the result is 1 and the height of -480
  // stays.
  ok = true;
  kCmdEditText kept(&drawing, PathOf(box), "");
  EXPECT_EQ(kept.Exec_Do(context), 1);
  EXPECT_EQ(HeightOf(*Find(PathOf(box))), -480);
}
}  // namespace
}  // namespace edit_commands_test
