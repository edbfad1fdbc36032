#include "core/app/CAppCommon.h"
#include "core/seams/module/ModuleHooks.h"
#include "drawing/layerservices/ToolShapeServices.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes-symbols/lines/tests/LineEditFixture.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/styles/ksText.h"
#include "tests/support/MessageBoxRecorder.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace line_triangulation_test {

// The field-measurement point as the triangulation makes it.
class FakeFieldPoint : public kShape {
public:
  explicit FakeFieldPoint(const SPoint& position) : position(position) {}
  SPoint position;
};

class LineTriangulationTest : public LineEditFixture {
public:
  // Starts from the tools already installed and replaces only the field point's maker, so the
  // other entries stay as they were. The destructor puts back the set returned here.
  LineTriangulationTest()
  {
    FieldToolShapes tools = GetFieldToolShapes();
    tools.makeFieldPoint = [](const SPoint& position) -> std::unique_ptr<kShape> {
      return std::make_unique<FakeFieldPoint>(position);
    };
    m_oldTools = InstallFieldToolShapes(tools);
  }
  ~LineTriangulationTest() override { InstallFieldToolShapes(m_oldTools); }

  // Lengths go through the drawing's own scale, so the expected positions follow the same units as
  // the line under test.
  int Feet(double feet) const { return m_drawing.Qry_Scale().UnitsToLogical(feet, kDgmScale::kFoot); }
  int Metres(double metres) const { return m_drawing.Qry_Scale().UnitsToLogical(metres, kDgmScale::kMetre); }

  // The groups added, in order.
  std::vector<const kRSymb*> Groups() const
  {
    std::vector<const kRSymb*> groups;
    // Other commands, such as the morph for the text, are skipped. An added shape that is not a
    // group goes in as null, so it still counts and the caller has to check for it.
    for (const CmdRequest& request : m_machine.commands)
      if (request.kind == "kCmdAddShape")
        groups.push_back(dynamic_cast<const kRSymb*>(request.made.get()));
    return groups;
  }
  // The field point of a group; none when it has none.
  static const FakeFieldPoint* FieldPointOf(const kRSymb& group)
  {
    // Looks at the group's direct members only and gives the first match.
    for (const auto& member : group.Qry_Members().Qry_Members())
      if (const auto* point = dynamic_cast<const FakeFieldPoint*>(member.get()))
        return point;
    return nullptr;
  }
  static std::string TextOf(const kLnWrap& line)
  {
    const ksText* text = line.Qry_Style().Qry_Text();
    return text != nullptr ? text->Qry_String() : std::string();
  }

  CAppCommon m_app{ModuleHooks()};
  MessageBoxRecorder m_boxes;
  FieldToolShapes m_oldTools;
};

TEST_F(LineTriangulationTest, ThreeFourFiveAddsBothGroupsTheNearerToThePositiveSideFirst)
{
  const kLayer* measurements = m_drawing.Exec_AddLayer("Field Measurements");
  kLnWrap line(std::make_unique<olLn>(SPoint(0, 0), SPoint(Feet(50), 0)));
  // 30, 40 and 50 make a right triangle, so the point lies 30 * 30 / 50 = 18 ft along the line and
  // 30 * 40 / 50 = 24 ft away from it.
  Keyword(line, "SETTEXT", "=30 ft,40 ft=");

  // Both groups are added before the text change is recorded, which is why commands[i] below
  // belongs to groups[i].
  ASSERT_EQ(Recorded(), (std::vector<std::string>{"kCmdAddShape 5559", "kCmdAddShape 5559", "kCmdMorphShape 5532"}));
  EXPECT_TRUE(m_boxes.shown.empty());
  EXPECT_EQ(TextOf(line), "=30 ft,40 ft=");
  const std::vector<const kRSymb*> groups = Groups();
  // 18 ft along the line and 24 ft to either side; the line's left comes first.
  const std::vector<SPoint> expected = {{Feet(18), Feet(24)}, {Feet(18), -Feet(24)}};
  for (std::size_t i = 0; i < groups.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(groups[i], nullptr);
    EXPECT_EQ(m_machine.commands[i].path, (Ids{measurements->Qry_Id(), 0}));
    EXPECT_EQ(groups[i]->Qry_Style().Qry_RawProfile(), 0);
    const FakeFieldPoint* point = FieldPointOf(*groups[i]);
    ASSERT_NE(point, nullptr);
    // One unit either way allows for rounding to whole coordinates.
    EXPECT_NEAR(point->position.x, expected[i].x, 1);
    EXPECT_NEAR(point->position.y, expected[i].y, 1);
    // The two dimension lines run from the line's start to the point and on to its end.
    std::vector<const kLnWrap*> lines;
    for (const auto& member : groups[i]->Qry_Members().Qry_Members())
      if (const kLnWrap* dimension = const_cast<kShape&>(*member).Qry_AsLnWrap())
        lines.push_back(dimension);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->Qry_FigurePoint(), SPoint(0, 0));
    // Compared exactly with the point found, not with the expected position, so the dimension
    // lines have to meet the point without a gap.
    EXPECT_EQ(lines[0]->Qry_End(), point->position);
    EXPECT_EQ(lines[1]->Qry_FigurePoint(), point->position);
    EXPECT_EQ(lines[1]->Qry_End(), SPoint(Feet(50), 0));
    for (const kLnWrap* dimension : lines) {
      EXPECT_EQ(dimension->Qry_DimensionFlag(), 1);
      EXPECT_TRUE(dimension->Qry_TerminatorAtStart() && dimension->Qry_TerminatorAtEnd());
      EXPECT_NE(dimension->Qry_Style().Qry_Text(), nullptr);
    }
  }
}

TEST_F(LineTriangulationTest, WithoutAFieldMeasurementsLayerTheGroupsGoToTheCurrentLayer)
{
  kLnWrap line(std::make_unique<olLn>(SPoint(0, 0), SPoint(Feet(50), 0)));
  // The numbers have no unit, but two groups result either way: 50 ft is about 15.2 m, which lies
  // between 40 - 30 and 40 + 30.
  Keyword(line, "SETTEXT", "=30,40=");
  ASSERT_EQ(Groups().size(), 2u);
  EXPECT_EQ(m_machine.commands[0].path, (Ids{m_layer->Qry_Id(), 0}));
}

// Two 10 ft distances cover 20 ft of a 50 ft line and cannot meet; that is the one case that shows
// a message. In each case the text is still set and recorded as a single morph.
TEST_F(LineTriangulationTest, TextsThatGiveNoPointSetOnlyTheText)
{
  struct Case {
    const char* name;
    std::string text;
    std::size_t messages;
  };
  const Case cases[] = {
      {"distances too short to meet", "=10 ft,10 ft=", 1},
      {"no comma", "=30 ft=", 0},
      {"a distance that does not parse", "=thirty,40 ft=", 0},
      {"a lone equals sign", "=", 0},
      {"not a triangulation", "30 ft,40 ft", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The machine and the recorder serve all the cases, so both are emptied before each one.
    m_machine.commands.clear();
    m_boxes.shown.clear();
    kLnWrap line(std::make_unique<olLn>(SPoint(0, 0), SPoint(Feet(50), 0)));
    Keyword(line, "SETTEXT", c.text);
    EXPECT_EQ(Recorded(), std::vector<std::string>{"kCmdMorphShape 5532"});
    EXPECT_EQ(m_boxes.shown.size(), c.messages);
    EXPECT_EQ(TextOf(line), c.text);
  }
}

// 5 m is about 16.4 ft, so 3 ft and 4 ft reach only 7 ft of it, while 3 m and 4 m give a right
// triangle.
TEST_F(LineTriangulationTest, PlainNumbersAreMetresWithTheMetricSettingElseFeet)
{
  struct Case {
    const char* name;
    const char* profile;
    std::size_t groups;
  };
  // On a 5 m line, 3 and 4 metres meet; 3 and 4 feet do not.
  const Case cases[] = {
      {"metric", "[WorldSettings]\r\nUnitType=1\r\n", 2},
      {"feet and inches", "[WorldSettings]\r\nUnitType=0\r\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lives for one pass of the loop and is in place before the text is set, so each case runs
    // under its own unit setting.
    TempProfile profile(c.profile);
    m_machine.commands.clear();
    kLnWrap line(std::make_unique<olLn>(SPoint(0, 0), SPoint(Metres(5), 0)));
    Keyword(line, "SETTEXT", "=3,4=");
    EXPECT_EQ(Groups().size(), c.groups);
  }
}

}  // namespace line_triangulation_test
