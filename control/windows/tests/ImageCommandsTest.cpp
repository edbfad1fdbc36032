/*
 * Drives the edit command router and the command states against recording fakes, to pin down how
 * image sliders, image page commands and the callout tool behave. Slider tests go from a slider
 * position through the router to the attribute recorded by the drawing fake; state tests go the
 * other way, from image values to the slider. The fixture binds one drawing and one router per
 * test, and the router remembers the keyword it last adjusted, so the order of slider calls within
 * a test affects the expected mode.
 */
#include "control/tests/CommandStateFake.h"
#include "control/tests/WindowDrawingFake.h"
#include "control/windowcommands/kEditCommandRouter.h"
#include "control/windowcommands/kEditCommandStates.h"
#include "control/windows/ISliderElement.h"
#include "control/windows/ImageAdjustments.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/EditorFrameCommands.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/seams/ImageShapeServices.h"
#include "shapes/shape/kShape.h"
#include "tests/support/ImageEffectsReader.h"

#include <array>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace image_commands_test {

using control_test::InputWindowFake;
using control_test::WindowDrawingFake;
using Texts = std::array<std::string, 5>;
using Commands::kBrightness;
using Commands::kContrast;
using Commands::kMidtones;

// An image of known bounds; the installed image services read its effect values.
class ImageFake : public kShape {
public:
  explicit ImageFake(const SRect& bounds, ImageEffectValues effects = {}) : values(effects), m_bounds(bounds) {}
  SRect Qry_Bounds() const override { return m_bounds; }

  ImageEffectValues values;

private:
  SRect m_bounds;
};

// Stands in for the slider control. The starting position is not recorded, so `sets` shows just
// what the code under test wrote back.
class SliderFake : public ISliderElement {
public:
  explicit SliderFake(int position = 0) : m_position(position) {}
  int Qry_Position() const override { return m_position; }
  void SetPosition(int position) override
  {
    m_position = position;
    sets.push_back(position);
  }

  // Positions passed to SetPosition, in call order; empty means the slider was left where the user
  // put it.
  std::vector<int> sets;

private:
  int m_position;
};

class ImageCommands : public ::testing::Test {
protected:
  ImageCommands()
  {
    m_router.SetDrawing(&m_drawing);
    // A non-empty path is what lets a slider change be sent; the tests expect these two numbers
    // back in the recorded attribute.
    m_drawing.firstShapePath = {4, 17};
  }
  kDrawWndContext m_context;
  WindowDrawingFake m_drawing;
  InputWindowFake m_window;
  // Declared after the context and the window because its initializer uses both, and members are
  // constructed in declaration order.
  kEditCommandRouter m_router{m_context, m_window};
  ImageEffectsReader<ImageFake> m_effects;
};

// Positions are cut to a multiple of five toward zero: 37 gives 35, 42 gives 40 and -37 gives -35.
// The rows share one router and build on each other, so reordering them changes the expected
// modes.
TEST_F(ImageCommands, ASliderMovesInStepsOfFiveAndContinuesItsAdjustment)
{
  struct Step {
    const char* name;
    UINT command;
    int position;
    int value;
    // 1 when the keyword differs from the one sent before, 3 when it repeats: the second
    // brightness row continues the first, and contrast then starts again at 1.
    int mode;
    // The slider is written to just when rounding changed its position; 20 and 100 are already
    // multiples of five and stay untouched.
    bool setBack;
  } steps[] = {
      {"brightness to 37: a new slider", kBrightness, 37, 35, 1, true},
      {"brightness on to 42: the same slider", kBrightness, 42, 40, 3, true},
      {"contrast next: a new slider", kContrast, 20, 20, 1, false},
      {"contrast to -37 rounds toward 0", kContrast, -37, -35, 3, true},
      {"midtones", kMidtones, 100, 100, 1, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // A fresh slider for each step, so the continued mode 3 can come only from what the router
    // keeps, not from the slider object.
    SliderFake slider(s.position);
    EXPECT_EQ(m_router.Exec_SliderChanged(s.command, &slider, true), 1);
    EXPECT_EQ(slider.sets, s.setBack ? std::vector<int>{s.value} : std::vector<int>{});
    ASSERT_FALSE(m_drawing.attribs.empty());
    const control_test::RecordedAttrib& sent = m_drawing.attribs.back();
    EXPECT_EQ(sent.keyword, image_adjustments::KeywordOf(s.command));
    EXPECT_EQ(sent.value, s.value);
    EXPECT_EQ(sent.mode, s.mode);
    EXPECT_EQ(sent.path, (std::vector<DWORD>{4, 17}));
  }
  EXPECT_EQ(m_drawing.attribs.size(), std::size(steps));
}

// The return value separates the cases: 1 means the command was handled even though nothing could
// be sent, 0 means the element was not a slider.
TEST_F(ImageCommands, ASliderChangeSendsNothingWithoutADeviceOrAShapeOrForAnotherElement)
{
  SliderFake slider(37);
  m_router.SetDrawing(nullptr);
  EXPECT_EQ(m_router.Exec_SliderChanged(kBrightness, &slider, true), 1) << "unbound";
  m_router.SetDrawing(&m_drawing);
  EXPECT_EQ(m_router.Exec_SliderChanged(kBrightness, &slider, false), 1) << "no device";
  EXPECT_EQ(m_router.Exec_SliderChanged(kBrightness, nullptr, true), 0) << "not a slider";
  EXPECT_TRUE(m_drawing.attribs.empty());

  // An empty path stands for a layer without shapes. The router is bound and has a device here, so
  // it still takes note of the brightness keyword.
  m_drawing.firstShapePath.clear();
  EXPECT_EQ(m_router.Exec_SliderChanged(kBrightness, &slider, true), 1) << "a layer without shapes";
  EXPECT_TRUE(m_drawing.attribs.empty());
  m_drawing.firstShapePath = {4, 17};
  m_router.Exec_SliderChanged(kBrightness, &slider, true);
  ASSERT_EQ(m_drawing.attribs.size(), 1u);
  EXPECT_EQ(m_drawing.attribs[0].mode, 3) << "bound, the keyword was kept even with nothing to send it to";
}

// Values are stored as unsigned words but shown as signed numbers limited to -100 to 100: -40 is
// stored as 65496 and shows as -40, while 150 shows as 100 and -300 as -100.
TEST_F(ImageCommands, TheSlidersShowTheFirstImageOfTheActiveLayer)
{
  struct Case {
    const char* name;
    UINT command;
    ImageEffectValues values;
    int position;
  } cases[] = {
      {"brightness", kBrightness, {20, 0, 0, 0}, 20},
      {"brightness 150 shows 100", kBrightness, {150, 0, 0, 0}, 100},
      {"negative contrast", kContrast, {0, static_cast<WORD>(-40), 0, 0}, -40},
      {"midtones below the range", kMidtones, {0, 0, static_cast<WORD>(-300), 0}, -100},
      {"another command's slider shows 0", 33150, {20, 20, 20, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImageFake first(SRect(0, 10, 10, 0), c.values);
    // Carries 99 everywhere, a value no row expects, so reading the second image instead of the
    // first would fail.
    ImageFake second(SRect(0, 10, 10, 0), {99, 99, 99, 0});
    m_drawing.activeImages = {&first, &second};
    control_test::CommandStateFake state(c.command);
    SliderFake slider;
    state.slider = &slider;
    kEditCommandStates::WindowFacts facts;
    facts.hasDC = true;
    kEditCommandStates::Update(state, 0, &m_drawing, m_context, facts);
    // 33150 is not one of the three adjustment commands, so its row checks only that
    // SliderPosition gives 0 despite the stored 20s.
    if (c.command != 33150) {
      EXPECT_EQ(state.enabled, true);
      EXPECT_EQ(slider.Qry_Position(), c.position);
    }
    EXPECT_EQ(image_adjustments::SliderPosition(c.command, c.values), c.position);
  }
  m_drawing.activeImages.clear();
  const ImageEffectValues none = image_adjustments::Qry_ImageAdjustments(&m_drawing);
  EXPECT_EQ(none, ImageEffectValues{}) << "no image: all 0";
  EXPECT_EQ(image_adjustments::Qry_ImageAdjustments(nullptr), ImageEffectValues{});
}

TEST_F(ImageCommands, ImagePageCommandsAreEnabledWithADevice)
{
  for (const UINT id : {33150u, 33153u, 33156u, kBrightness, kContrast, kMidtones}) {
    for (const bool hasDC : {false, true}) {
      control_test::CommandStateFake state(id);
      kEditCommandStates::WindowFacts facts;
      facts.hasDC = hasDC;
      kEditCommandStates::Update(state, id, &m_drawing, m_context, facts);
      EXPECT_EQ(state.enabled, hasDC) << id;
    }
  }
}

// The third text becomes "1" for a map layer or for an image covering more than half of the
// drawing's bounds. The bounds are 100 by 100, so the limit is 5000: the 60 by 90 image has 5400
// and counts, the 50 by 100 image has exactly 5000 and does not.
TEST_F(ImageCommands, TheCalloutToolTakesItsParameterFromTheDrawing)
{
  struct Case {
    const char* name;
    bool mapLayer;
    std::vector<SRect> images;
    std::string third;
  } cases[] = {
      {"a drawing with a map layer", true, {}, "1"},
      {"a site drawing with a small image", false, {SRect(0, 10, 10, 0)}, ""},
      {"an image over more than half the bounds", false, {SRect(0, 10, 10, 0), SRect(0, 100, 60, 10)}, "1"},
      {"an image of exactly half the bounds", false, {SRect(0, 100, 50, 0)}, ""},
      {"no image", false, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowDrawingFake drawing;
    drawing.bounds = SRect(0, 100, 100, 0);
    if (c.mapLayer)
      drawing.layers.insert("Map");
    // Owns the images for one case; the drawing receives plain pointers to them.
    std::vector<std::unique_ptr<ImageFake>> images;
    for (const SRect& bounds : c.images)
      drawing.images.push_back(images.emplace_back(std::make_unique<ImageFake>(bounds)).get());
    m_router.SetDrawing(&drawing);
    m_router.SendCalloutCommand();
    ASSERT_EQ(drawing.commands.size(), 1u);
    EXPECT_EQ(drawing.commands[0].command, Commands::kCalloutTool);
    EXPECT_EQ(drawing.commands[0].texts, (Texts{"", "", c.third, "", ""}));
    EXPECT_EQ(m_router.Qry_Parameter(), 0);
  }
  m_router.SetDrawing(nullptr);
  // Nothing is asserted after this call; the test passes if sending without a drawing simply
  // returns.
  m_router.SendCalloutCommand();
}

}  // namespace image_commands_test
