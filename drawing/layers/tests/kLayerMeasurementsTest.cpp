/*
 * Checks the text a layer writes about the size of a closed figure while it is drawn, dragged,
 * moved or merely selected. Each table row gives a factory for the shape, the state to put it in
 * and a function for the expected text. The test builds the shape, makes it pending or a selected
 * member, starts a drag tracker where the state calls for one, and compares the written text.
 * Rectangles and text boxes give width by height, circles a radius, and polygons the length of one
 * side or nothing.
 */
#include "drawing/layers/kLayer.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/kDgmScale.h"
#include "shapes/kinds/kCfTxt.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/styles/ksDrawTracker.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace layer_measurements_test {
namespace {

// How the shape is in the layer when the readout is asked for.
enum class State { kDrawn, kHandleDragged, kMoved, kSelected };

struct Case {
  const char* name;
  std::function<std::unique_ptr<kShape>()> make;
  State state;
  std::int32_t dragKind;  // with the handle index, for kHandleDragged
  std::int32_t handleIndex;
  // A function and not a string, because the lengths are formatted by the scale that the test
  // creates when it runs.
  std::function<std::string(const kDgmScale&)> expected;
};

// googletest finds this overload through the argument's namespace and names the case in its
// messages instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* out)
{
  *out << c.name;
}

constexpr std::int32_t kMoveDrag = 1;
constexpr std::int32_t kCornerHandle = 1;
constexpr std::int32_t kSideMiddleHandle = 4;

std::unique_ptr<kShape> Rectangle()
{
  return std::make_unique<kCfWrap>(SPoint(0, 0), 100, 60);
}

std::unique_ptr<kShape> Circle()
{
  // The figure is 80 by 80, so the radius expected in the table is 40.
  return std::make_unique<kCfWrap>(std::make_unique<cfEllip>(SPoint(0, 0), 80, 80));
}

// Sides of 300, 500 and 400 units, the last one closing on the first vertex.
std::unique_ptr<kShape> Triangle()
{
  return std::make_unique<kCfWrap>(
      std::make_unique<cfPolyg>(SPointArray{SPoint(0, 0), SPoint(300, 0), SPoint(0, 400)}));
}

std::unique_ptr<kShape> TextBox()
{
  return std::make_unique<kCfTxt>(SPoint(0, 0), 120, 40);
}

class LayerMeasurements : public testing::TestWithParam<Case> {
protected:
  LayerMeasurements()
  {
    // The captions are set here since the readout takes them from the string table. They must
    // match the words that Size and Caption put together below.
    m_strings.Set(5693, " x ");
    m_strings.Set(5695, "Radius: ");
    m_strings.Set(5698, "Length: ");
  }

  TempProfile m_profile;
  FakeStringTable m_strings;
  kLayer m_layer{"Layer"};
};

TEST_P(LayerMeasurements, TheReadoutShowsTheClosedFigure)
{
  const Case& c = GetParam();
  const kDgmScale scale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100);
  std::unique_ptr<kShape> shape = c.make();
  // Taken before the shape is moved into the layer, so its style can still be reached for the
  // trackers.
  kShape& placed = *shape;
  if (c.state == State::kDrawn) {
    // A shape still being drawn is held as the pending shape and not as a member, with its draw
    // tracker already in state 1.
    placed.Qry_Style().Exec_EnsureDrawTracker()->SetState(1);
    m_layer.Exec_SetPendingShape(std::move(shape), 33811);
  } else {
    m_layer.Exec_AddShape(std::move(shape), true);
  }
  if (c.state == State::kHandleDragged || c.state == State::kMoved) {
    // A move uses its own drag kind and ignores the row's. A shape that is merely selected gets no
    // tracker at all.
    ksDragTracker* tracker = placed.Qry_Style().Exec_BeginDragTracker(
        placed, placed.Qry_Bounds(), c.state == State::kMoved ? kMoveDrag : c.dragKind, SPoint(0, 0));
    ASSERT_NE(tracker, nullptr);
    tracker->SetHandleIndex(c.handleIndex);
  }
  std::ostringstream out;
  m_layer.Exec_WriteMeasurements(out, scale);
  EXPECT_EQ(out.str(), c.expected(scale));
}

std::function<std::string(const kDgmScale&)> Size(int width, int height)
{
  // The values are captured by copy because the function is kept in the table long after this call
  // has returned.
  return [=](const kDgmScale& s) { return s.FormatLength(width) + " x " + s.FormatLength(height); };
}

std::function<std::string(const kDgmScale&)> Caption(const std::string& caption, int length)
{
  return [=](const kDgmScale& s) { return caption + s.FormatLength(length); };
}

std::function<std::string(const kDgmScale&)> Nothing()
{
  // Expects an entirely empty readout, without even a caption.
  return [](const kDgmScale&) { return std::string(); };
}

// The drawn triangle gives its closing side, from (0, 400) back to (0, 0), which is 400. Dragging
// handle 1 gives the side from (300, 0) to (0, 400), the root of 300² + 400², which is 500. The
// moved triangle also carries index 1 and still gives nothing, so the index alone does not select
// a side. The row names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, LayerMeasurements,
    testing::Values(Case{"RectangleDrawn", Rectangle, State::kDrawn, 0, 0, Size(100, 60)},
                    Case{"RectangleCornerDragged", Rectangle, State::kHandleDragged, kCornerHandle, 2, Size(100, 60)},
                    Case{"RectangleSelected", Rectangle, State::kSelected, 0, 0, Size(100, 60)},
                    Case{"CircleDrawn", Circle, State::kDrawn, 0, 0, Caption("Radius: ", 40)},
                    Case{"CircleMoved", Circle, State::kMoved, 0, 0, Caption("Radius: ", 40)},
                    Case{"CircleSelected", Circle, State::kSelected, 0, 0, Caption("Radius: ", 40)},
                    Case{"PolygonDrawnGivesTheLastSide", Triangle, State::kDrawn, 0, 0, Caption("Length: ", 400)},
                    Case{"PolygonSideDraggedGivesThatSide", Triangle, State::kHandleDragged, kSideMiddleHandle, 1,
                         Caption("Length: ", 500)},
                    Case{"PolygonMovedGivesNothing", Triangle, State::kMoved, 0, 1, Nothing()},
                    Case{"PolygonSelectedGivesNothing", Triangle, State::kSelected, 0, 0, Nothing()},
                    Case{"TextBoxDrawn", TextBox, State::kDrawn, 0, 0, Size(120, 40)},
                    Case{"TextBoxCornerDragged", TextBox, State::kHandleDragged, kCornerHandle, 0, Size(120, 40)},
                    Case{"TextBoxSelected", TextBox, State::kSelected, 0, 0, Size(120, 40)}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace layer_measurements_test
