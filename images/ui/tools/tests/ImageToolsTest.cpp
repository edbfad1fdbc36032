/*
 * Drives the picture tools' logic without their dialogs: calls that stand for slider, spin, link
 * and button input go in, and what reaches a fake page or a message queue is checked. The
 * brightness rows apply attributes to the page, which writes them into a fake picture; an
 * installed image service hands those values back, so the idle update reads what was applied. The
 * annotation, crop and export tools post messages to an owner window instead. Since nothing
 * carries those messages out, a test sets the page's current tool by hand before it checks the
 * next step.
 */
#include "afx/MessageTarget.h"
#include "control/tests/WindowDrawingFake.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/WindowMessages.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "images/ui/tools/ImageAnnotationTools.h"
#include "images/ui/tools/ImageBrightnessTools.h"
#include "images/ui/tools/ImageCropTools.h"
#include "images/ui/tools/ImageRotationTools.h"
#include "images/ui/tools/ImageSaveAsTools.h"
#include "images/ui/tools/LabelNumberTools.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ImageShapeServices.h"
#include "shapes/shape/kShape.h"
#include "tests/support/BuiltEnglishStrings.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace image_tools_test {

using control_test::RecordedAttrib;
using control_test::WindowDrawingFake;

// The picture of the page; the installed image services read its values.
class PictureFake : public kShape {
public:
  // Signed settings held in WORDs: -30 is stored as 65506, so a reader has to go back through a
  // 16-bit signed type.
  ImageEffectValues values;
};

// The image page: an attribute the drawing applies changes the picture's value, as the image
// shape's commands would.
class ImagePageFake : public WindowDrawingFake {
public:
  ImagePageFake()
  {
    // Applied() expects this same path on every recorded attribute, so the two must change
    // together.
    firstShapePath = {4, 17};
    activeImages = {&picture};
  }
  int Exec_ShapeAttrib(event_shapeAttrib& event, const std::vector<DWORD>& path) override
  {
    // The base call stays first in line for every keyword, since the tests read the recorded
    // attributes even where no picture value changes.
    WindowDrawingFake::Exec_ShapeAttrib(event, path);
    // Narrowing to 16 bits with the sign kept turns -7 into 65529, the form the picture's values
    // use.
    const auto value = static_cast<WORD>(static_cast<std::int16_t>(event.integer1));
    if (event.Qry_Attrib() == "IE_BR")
      picture.values.brightness = value;
    else if (event.Qry_Attrib() == "IE_CONT")
      picture.values.contrast = value;
    else if (event.Qry_Attrib() == "IE_MT")
      picture.values.midtone = value;
    return 1;
  }

  PictureFake picture;
};

// Swaps in an image service for the length of one test. The service is shared state outside the
// fixture, so the one found at the start is kept and put back at the end.
class ImageTools : public ::testing::Test {
protected:
  ImageTools()
  {
    ImageShapeServices images;
    images.effects = [](const kShape& shape, ImageEffectValues& values) {
      // A shape of another class gives a null cast; the service then reports false and leaves the
      // caller's values untouched.
      const auto* picture = dynamic_cast<const PictureFake*>(&shape);
      if (picture != nullptr)
        values = picture->values;
      return picture != nullptr;
    };
    m_previous = SetImageShapeServices(images);
  }
  ~ImageTools() override { SetImageShapeServices(m_previous); }

  // The (value, phase) pairs the page received for the keyword.
  std::vector<std::pair<int, int>> Applied(const std::string& keyword) const
  {
    // Phase 1 opens a step, 3 continues it and 2 ends it, as the drag test shows. The path is
    // checked for every record, also those of other keywords, so an attribute sent to the wrong
    // shape fails whichever row is asked for.
    std::vector<std::pair<int, int>> applied;
    for (const RecordedAttrib& attrib : m_page.attribs) {
      EXPECT_EQ(attrib.path, (std::vector<DWORD>{4, 17}));
      if (attrib.keyword == keyword)
        applied.emplace_back(attrib.value, attrib.mode);
    }
    return applied;
  }

  // Takes only the command messages; exports travel under another message and are collected in
  // their own test.
  std::vector<PostedMessage> Posted() { return TakeMessages(m_owner.Id(), Messages::kCommandWithParameter); }

  kDrawWndContext m_context;
  ImagePageFake m_page;
  // Built from references to the page and the context, so it has to be declared after both.
  ImageBrightnessTools m_brightness{m_page, m_context};
  // The handler does nothing: a posted command is there to be read from the queue, and never
  // changes the page's tool.
  QueuedMessageTarget m_owner{[](UINT, WPARAM, LPARAM) {}};
  ImageShapeServices m_previous;
};

TEST_F(ImageTools, ADragAppliesEachStepOnceAndTheReleaseEndsIt)
{
  // A drag moves in fives: 1 to 4 still give the picture's 0 and send nothing, 5 opens the step,
  // and 36 and 37 fall back to 35, already applied.
  for (int position = 1; position <= 37; ++position)
    m_brightness.Ntfy_Slider(0, TrackbarCode::kThumbDragged, position);
  // The release sends 35 a second time, because phase 2 must close the step even when the value
  // has not moved.
  m_brightness.Ntfy_Slider(0, TrackbarCode::kThumbReleased, 37);

  const std::vector<std::pair<int, int>> expected = {{5, 1},  {10, 3}, {15, 3}, {20, 3},
                                                     {25, 3}, {30, 3}, {35, 3}, {35, 2}};
  EXPECT_EQ(Applied("IE_BR"), expected);
  EXPECT_EQ(m_brightness.Qry_Row(0).slider, 35);
  EXPECT_EQ(m_brightness.Qry_Row(0).text, "35");
}

TEST_F(ImageTools, SpinClicksContinueTheirRowAndAnotherRowStartsAStep)
{
  // Opens the contrast row's step at 20. Its record is cleared, so the spin clicks that follow
  // show 21 and 22 continuing that step with phase 3, while the first click on row 2 opens its own
  // with phase 1.
  m_brightness.Ntfy_Slider(1, TrackbarCode::kPageUp, 20);
  m_page.attribs.clear();
  m_brightness.Ntfy_Spin(1, SpinCode::kLineUp);
  m_brightness.Ntfy_Spin(1, SpinCode::kLineUp);
  m_brightness.Ntfy_Spin(2, SpinCode::kLineDown);

  EXPECT_EQ(Applied("IE_CONT"), (std::vector<std::pair<int, int>>{{21, 3}, {22, 3}}));
  EXPECT_EQ(Applied("IE_MT"), (std::vector<std::pair<int, int>>{{-1, 1}}));
  EXPECT_EQ(m_brightness.Qry_Row(1).slider, 22);
  EXPECT_EQ(m_brightness.Qry_Row(1).spin, 22);
  EXPECT_EQ(m_brightness.Qry_Row(1).text, "22");
}

TEST_F(ImageTools, SliderCodesApplyTheirOwnPositionOrNothing)
{
  struct Case {
    const char* name;
    TrackbarCode code;
    int position;
    std::vector<std::pair<int, int>> applied;
  } cases[] = {
      {"line up applies the slider's own position", TrackbarCode::kLineUp, 1, {{1, 1}}},
      {"page down too", TrackbarCode::kPageDown, -7, {{-7, 1}}},
      {"top does nothing", TrackbarCode::kTop, 100, {}},
      {"bottom does nothing", TrackbarCode::kBottom, -100, {}},
      {"end of tracking does nothing", TrackbarCode::kEndTrack, 40, {}},
      {"a drag that stays on the image's value does nothing", TrackbarCode::kThumbDragged, 4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_page.attribs.clear();
    m_page.picture.values = {};
    // Ends the step left by the case before; without it a later case would continue that step with
    // phase 3 instead of opening one with phase 1.
    m_brightness.Ntfy_Hidden();
    m_brightness.Ntfy_Slider(0, c.code, c.position);
    EXPECT_EQ(Applied("IE_BR"), c.applied);
  }
}

TEST_F(ImageTools, TheIdleUpdateFollowsThePictureAndHidingStartsANewStep)
{
  m_page.picture.values.contrast = static_cast<WORD>(static_cast<std::int16_t>(-30));
  // True means that a row changed; the second call finds the picture as it was and returns false.
  EXPECT_TRUE(m_brightness.Ntfy_Idle());
  EXPECT_EQ(m_brightness.Qry_Row(1).slider, -30);
  EXPECT_EQ(m_brightness.Qry_Row(1).spin, -30);
  EXPECT_EQ(m_brightness.Qry_Row(1).text, "-30");
  EXPECT_EQ(m_brightness.Qry_Row(0).slider, 0);
  EXPECT_FALSE(m_brightness.Ntfy_Idle());

  // Without an image on the active layer every row reads 0.
  m_page.activeImages.clear();
  EXPECT_TRUE(m_brightness.Ntfy_Idle());
  EXPECT_EQ(m_brightness.Qry_Row(1).slider, 0);

  // Hiding between the two clicks ends the step but not the count: the value goes on from 1 to 2,
  // and both are sent with phase 1.
  m_brightness.Ntfy_Spin(0, SpinCode::kLineUp);
  m_brightness.Ntfy_Hidden();
  m_brightness.Ntfy_Spin(0, SpinCode::kLineUp);
  EXPECT_EQ(Applied("IE_BR"), (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}}));
}

TEST_F(ImageTools, RotationLinksSendTheirCommands)
{
  struct Case {
    const char* name;
    int control;
    UINT command;
  } cases[] = {
      {"left", image_rotation_tools::kRotateLeft, Commands::kRotateLeft90},
      {"right", image_rotation_tools::kRotateRight, Commands::kLastRotation},
      {"half a turn", image_rotation_tools::kRotate180, Commands::kRotate180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_page.commands.clear();
    EXPECT_TRUE(image_rotation_tools::Exec_LinkClicked(m_page, m_context, c.control));
    ASSERT_EQ(m_page.commands.size(), 1U);
    EXPECT_EQ(m_page.commands[0].command, c.command);
    EXPECT_EQ(m_page.commands[0].texts, (std::array<std::string, 5>{"APPLYTOALL", "ZOOMTOFIT", "", "", ""}));
  }
  m_page.commands.clear();
  // A control that is none of the links is refused, and no command reaches the page.
  EXPECT_FALSE(image_rotation_tools::Exec_LinkClicked(m_page, m_context, 4248));
  EXPECT_TRUE(m_page.commands.empty());
}

TEST_F(ImageTools, AnnotationButtonsFollowTheirTable)
{
  const BuiltEnglishStrings strings;
  ASSERT_TRUE(strings.Opened());
  const std::vector<AnnotationTool>& tools = ImageAnnotationTools::Tools();
  // The order matters as well as the number: the first and last commands and the texts at
  // positions 1 and 6 are fixed here.
  ASSERT_EQ(tools.size(), 11U);
  EXPECT_EQ(tools.front().command, Commands::kCalloutTool);
  EXPECT_EQ(tools.back().command, Commands::kEllipseTool);
  EXPECT_EQ(ImageAnnotationTools::ButtonText(tools[1]),
            "Draw a series of connected lines to highlight an area of the image.");
  EXPECT_EQ(ImageAnnotationTools::ButtonText(tools[6]), "Draw an arc.");
}

TEST_F(ImageTools, AnnotationClicksChooseOrPutDownTheTool)
{
  ImageAnnotationTools annotation(m_page, m_owner.Id());
  m_page.tool = IWindowDrawing::ActiveTool{false, 0, Commands::kLineTool};

  // Arc is not the current tool, so it is chosen with parameter 1. Line is current, so clicking it
  // puts it down by choosing the selection pointer with 0. The street tool has no button here and
  // posts nothing.
  EXPECT_TRUE(annotation.Ntfy_Clicked(Commands::kArcTool));
  EXPECT_TRUE(annotation.Ntfy_Clicked(Commands::kLineTool));
  EXPECT_FALSE(annotation.Ntfy_Clicked(Commands::kStreetTool));
  const std::vector<PostedMessage> posted = Posted();
  ASSERT_EQ(posted.size(), 2U);
  EXPECT_EQ(posted[0].wParam, Commands::kArcTool);
  EXPECT_EQ(posted[0].lParam, 1);
  EXPECT_EQ(posted[1].wParam, Commands::kSelectionPointer);
  EXPECT_EQ(posted[1].lParam, 0);
  EXPECT_EQ(annotation.Qry_Checked(), (std::set<UINT>{Commands::kArcTool}));

  // The click had checked Arc at once; the idle update goes by the page's tool, which is still
  // Line, and unchecks everything when there is none.
  annotation.Ntfy_Idle();
  EXPECT_EQ(annotation.Qry_Checked(), (std::set<UINT>{Commands::kLineTool}));
  m_page.tool.reset();
  annotation.Ntfy_Idle();
  EXPECT_TRUE(annotation.Qry_Checked().empty());
}

TEST_F(ImageTools, TheSaveAsLinkNamesThePictureAndAsksForTheChosenExport)
{
  EXPECT_EQ(image_save_as_tools::LinkText("Save %1", "IMG_0001"), "Save IMG_0001");
  // With no picture name the placeholder stays in the text as it is.
  EXPECT_EQ(image_save_as_tools::LinkText("Save %1", ""), "Save %1");
  EXPECT_EQ(image_save_as_tools::LinkText("", "IMG_0001"), "");

  image_save_as_tools::PostExport(m_owner.Id(), true);
  image_save_as_tools::PostExport(m_owner.Id(), false);
  const std::vector<PostedMessage> posted = TakeMessages(m_owner.Id(), Messages::kExportPicture);
  ASSERT_EQ(posted.size(), 2U);
  EXPECT_EQ(posted[0].wParam, 1U);
  EXPECT_EQ(posted[1].wParam, 0U);
}

TEST_F(ImageTools, TheLabelNumberIsPositiveAndNeverGoesBelowOne)
{
  struct Case {
    const char* name;
    std::string property;
    int shown;
  } shown[] = {
      {"a number", "12", 12}, {"empty", "", 1}, {"zero", "0", 1}, {"negative", "-4", 1}, {"not a number", "A", 1},
  };
  for (const Case& c : shown) {
    SCOPED_TRACE(c.name);
    // Text that gives no positive number shows as 1, the same floor that stepping down from 1
    // stops at.
    EXPECT_EQ(label_number_tools::Shown(c.property), c.shown);
  }
  EXPECT_EQ(label_number_tools::Stepped(12, SpinCode::kLineUp), 13);
  EXPECT_EQ(label_number_tools::Stepped(12, SpinCode::kLineDown), 11);
  EXPECT_EQ(label_number_tools::Stepped(1, SpinCode::kLineDown), 1);
  EXPECT_EQ(label_number_tools::Stepped(5, SpinCode::kOther), 5);
}

TEST_F(ImageTools, TheCropDestinationGoesToTheCropUnderWay)
{
  kShape pending;
  m_page.pendingShape = &pending;
  ImageCropTools crop(m_page, m_owner.Id());
  // Before the crop tool is current nothing takes the destination.
  crop.Ntfy_Destination(CropDestination::kReplaceImage);
  EXPECT_EQ(pending.Qry_Property(11001), "");

  // With the crop tool current, the choice is written at once to the pending shape's property
  // 11001, as 0, 1 or 2.
  m_page.tool = IWindowDrawing::ActiveTool{true, 0, Commands::kCropTool};
  struct Case {
    const char* name;
    CropDestination destination;
    int stored;
  } cases[] = {
      {"new attachment", CropDestination::kNewAttachment, 0},
      {"clipboard", CropDestination::kClipboard, 1},
      {"replace", CropDestination::kReplaceImage, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    crop.Ntfy_Destination(c.destination);
    EXPECT_EQ(pending.Qry_PropertyInt(11001), c.stored);
  }
}

TEST_F(ImageTools, TheCropButtonStartsOrEndsTheCropAndHidingEndsIt)
{
  ImageCropTools crop(m_page, m_owner.Id());
  // No crop is under way yet, so this choice posts nothing; the three messages counted below come
  // from the two clicks and the first hiding.
  crop.Ntfy_Destination(CropDestination::kClipboard);
  crop.Ntfy_CropClicked();
  EXPECT_TRUE(crop.Qry_Checked());

  m_page.tool = IWindowDrawing::ActiveTool{true, 0, Commands::kCropTool};
  crop.Ntfy_CropClicked();
  EXPECT_FALSE(crop.Qry_Checked());
  // The page's tool is still the crop tool, so the idle update checks the button again after the
  // click had unchecked it.
  crop.Ntfy_Idle();
  EXPECT_TRUE(crop.Qry_Checked());
  crop.Ntfy_Hidden();
  EXPECT_FALSE(crop.Qry_Checked());

  m_page.tool.reset();
  // Hiding posts the selection pointer only while the crop tool is current; this second call adds
  // no fourth message.
  crop.Ntfy_Hidden();
  const std::vector<PostedMessage> posted = Posted();
  ASSERT_EQ(posted.size(), 3U);
  EXPECT_EQ(std::make_pair(posted[0].wParam, posted[0].lParam), std::make_pair(WPARAM{Commands::kCropTool}, LPARAM{1}));
  EXPECT_EQ(std::make_pair(posted[1].wParam, posted[1].lParam),
            std::make_pair(WPARAM{Commands::kSelectionPointer}, LPARAM{0}));
  EXPECT_EQ(std::make_pair(posted[2].wParam, posted[2].lParam),
            std::make_pair(WPARAM{Commands::kSelectionPointer}, LPARAM{0}));
}

}  // namespace image_tools_test
