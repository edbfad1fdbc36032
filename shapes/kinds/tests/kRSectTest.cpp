/*
 * Tests the area section shape: its area text, its pitch as a dimension that can be edited and
 * undone, its handles, and its stored forms. Section builds the shape around a figure without a
 * line profile, and SetDimension sends it an attribute event whose resulting commands collect in
 * the fake machine. Several tests build a plain kCfWrap from the same figure or section and use it
 * as the yardstick, so they check only what the section adds or leaves out.
 */
#include "shapes/kinds/kRSect.h"

#include "afx/CRuntimeClass.h"
#include "core/testing/GlobalsFixture.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/cfRndRect.h"
#include "geometry/figures/closed/kRectEllipses.h"
#include "geometry/figures/handles/CHandlePoint.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/tests/ShapeFakes.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace krsect_test {
// 1200 logical units a foot; 1000 a metre.
const kDgmScale kFeetScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1200);
const kDgmScale kMetreScale(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 100.0, 1000);

std::unique_ptr<cfPolyg> Polygon(std::initializer_list<SPoint> points)
{
  SPointArray array;
  for (const SPoint& p : points)
    array.Add(p);
  return std::make_unique<cfPolyg>(array);
}

// A section of that figure with no line profile, so that the figure's area is the section's.
std::unique_ptr<kRSect> Section(std::unique_ptr<closedFigure> figure, WORD pitch = 0)
{
  auto section = std::make_unique<kRSect>(std::move(figure));
  section->Qry_Style().SetProfile(0);
  section->SetPitch(pitch);
  return section;
}

std::unique_ptr<closedFigure> Rect(std::int32_t width, std::int32_t height)
{
  return std::make_unique<cfRect>(SPoint(0, 0), width, height, 0.0);
}

class kRSectTest : public GlobalsFixture {
protected:
  void SetUp() override
  {
    // The base set-up comes first because the next line already uses m_globals.
    GlobalsFixture::SetUp();
    ASSERT_EQ(m_globals->LoadGlobals(), 1);
    RegisterClosedFigureKinds();
  }

  // Drives the section through Ntfy_event, as an edit of the dimension named by key; any command
  // it makes is left in m_machine for the test to inspect.
  void SetDimension(kRSect& section, const std::string& key, std::int32_t value, const std::string& description)
  {
    SDC dc(&m_device, kFeetScale, false);
    kDrawWndContext context(nullptr, &dc);
    event_shapeAttrib event(&context, "SetDimension", "", key, description, value, 0, 0);
    section.Ntfy_event(event, m_machine);
  }

  // Must stay declared before m_device, which is built from it; members are initialised in
  // declaration order.
  CBitmap m_bitmap{20, 20, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap, 96);
  FakeCmdMachine m_machine;
};

TEST_F(kRSectTest, TheAreaTextGivesTheSlopedAreaInWholeUnitsWithoutTrailingZeros)
{
  struct Case {
    const char* name;
    std::unique_ptr<closedFigure> figure;
    WORD pitch;
    bool metric;
    const kDgmScale& scale;
    const char* text;
  };
  // Pitch is the rise over a run of 12, so the flat area grows by sqrt(144 + pitch * pitch) / 12.
  // For 12000 by 12000 units at 1200 a foot, the flat area is 10 * 10 = 100; pitch 5 gives 100 *
  // 13 / 12 = 108.33, shown as 108.3. The unit is singular only for the rows that show exactly 1;
  // 0 and 0.5 take the plural.
  Case cases[] = {
      {"flat, exactly 100 square feet", Rect(12000, 12000), 0, false, kFeetScale, "Area: 100 square feet"},
      {"pitch 5: 13/12 of the area", Rect(12000, 12000), 5, false, kFeetScale, "Area: 108.3 square feet"},
      {"pitch 12: the area times the root of 2", Rect(12000, 12000), 12, false, kFeetScale, "Area: 141.4 square feet"},
      {"a polygon's area", Polygon({{0, 0}, {12000, 0}, {12000, 6000}, {0, 6000}}), 0, false, kFeetScale,
       "Area: 50 square feet"},
      {"1.0 is one foot", Rect(1200, 1200), 0, false, kFeetScale, "Area: 1 square foot"},
      {"1.00 is one meter", Rect(1000, 1000), 0, true, kMetreScale, "Area: 1 square meter"},
      {"12.50 square metres", Rect(5000, 2500), 0, true, kMetreScale, "Area: 12.5 square meters"},
      {"half a square foot keeps its zero before the point", Rect(1200, 600), 0, false, kFeetScale,
       "Area: 0.5 square feet"},
      {"a circle has no area", std::make_unique<cfCirc>(SPoint(0, 0), 5000), 0, false, kFeetScale,
       "Area: 0 square feet"},
      {"nor has a rounded rectangle", std::make_unique<cfRndRect>(SPoint(0, 0), 12000, 12000, 600, 0.0), 3, false,
       kFeetScale, "Area: 0 square feet"},
  };
  // Not a const reference, because each row's figure is moved into its section.
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set for every row, since the metric flag would otherwise carry over from the row before.
    m_globals->SetMetric(c.metric);
    const std::unique_ptr<kRSect> section = Section(std::move(c.figure), c.pitch);
    EXPECT_EQ(section->Qry_AreaText(c.scale), c.text);
    std::ostringstream out;
    section->Exec_WriteMeasurements(out, c.scale);
    EXPECT_EQ(out.str(), c.text);
  }
}

TEST_F(kRSectTest, TheMeasurementTextEndsWithThePitch)
{
  const std::unique_ptr<kRSect> polygon = Section(Polygon({{0, 0}, {100, 0}, {0, 100}}), 6);
  const std::string text = polygon->Qry_Measurements({});
  // The suffix is 10 characters long, so finding it at size - 10 means nothing follows it.
  EXPECT_EQ(text.rfind(";_pitch_=6"), text.size() - 10) << text;
  EXPECT_EQ(text.find("_area_="), 0u) << "the closed-figure text first: " << text;
  EXPECT_EQ(kRSect().Qry_Measurements({}), "_pitch_=0") << "no separator after an empty text";
}

TEST_F(kRSectTest, SettingThePitchKeepsItsLowSixteenBitsAsAnUndoableChange)
{
  const std::unique_ptr<kRSect> section = Section(Rect(400, 200), 3);
  // 65537 is 0x10001; its low sixteen bits are 1, which replaces the pitch of 3.
  SetDimension(*section, "_pitch_", 65537, "Set Pitch");
  EXPECT_EQ(section->Qry_Pitch(), 1);
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphPosition 0"});
  EXPECT_EQ(m_machine.commands[0].description, "Set Pitch");

  // Undo restores the contents form: the pitch along with the figure.
  section->Exec_AdoptFigure(Rect(900, 900));
  // The snapshot predates the edit, so loading it must bring back pitch 3 as well as the 400 by
  // 200 rectangle that the adopted figure has just displaced.
  section->LoadFromGlobalMem(m_machine.commands[0].snapshot);
  EXPECT_EQ(section->Qry_Pitch(), 3);
  EXPECT_EQ(section->Qry_Figure()->Qry_BoundingRect(), Rect(400, 200)->Qry_BoundingRect());
}

TEST_F(kRSectTest, OtherDimensionKeysGoToTheClosedFigureShape)
{
  const std::unique_ptr<kRSect> section = Section(Rect(400, 200), 4);
  SetDimension(*section, "_width_", 600, "Set Width");
  EXPECT_EQ(section->Qry_Figure()->Qry_BoundingRect().Width(), 600);
  SetDimension(*section, "_PITCH_", 9, "");
  EXPECT_EQ(section->Qry_Pitch(), 4) << "the key is compared exactly";
}

TEST_F(kRSectTest, APolygonSectionOffersOnlyItsVertexHandles)
{
  SDC dc(&m_device, kFeetScale, false);
  struct Case {
    const char* name;
    std::unique_ptr<closedFigure> figure;
    bool pruned;
  };
  Case cases[] = {
      {"polygon", Polygon({{0, 0}, {1200, 0}, {1200, 1200}, {0, 1200}}), true},
      {"rectangle", Rect(1200, 600), false},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cloned before the next line moves the figure away; the plain shape then yields the full
    // handle list to compare with.
    kCfWrap plain(DowncastFigure<closedFigure>(c.figure->Clone()));
    const std::unique_ptr<kRSect> section = Section(std::move(c.figure));
    std::vector<std::unique_ptr<CHandlePoint>> all;
    std::vector<std::unique_ptr<CHandlePoint>> kept;
    plain.Qry_HandlePoints(dc, all);
    section->Qry_HandlePoints(dc, kept);

    std::vector<std::pair<SPoint, int>> expected;
    int kindTwo = 0;
    for (const auto& handle : all) {
      // Priority 2 marks the handles a polygon section drops; a rectangle section must keep them,
      // and the order of the remaining handles must not change.
      if (handle->Qry_Priority() == 2) {
        ++kindTwo;
        if (c.pruned)
          continue;
      }
      expected.emplace_back(handle->Qry_Position(), handle->Qry_Priority());
    }
    if (c.pruned) {
      // Without this check the polygon row would also pass if there had been nothing to drop.
      EXPECT_GT(kindTwo, 0) << "the closed-figure shape has segment handles to drop";
    }
    std::vector<std::pair<SPoint, int>> actual;
    for (const auto& handle : kept)
      actual.emplace_back(handle->Qry_Position(), handle->Qry_Priority());
    EXPECT_EQ(actual, expected);
  }
}

TEST_F(kRSectTest, TheArchiveAndContentsFormsAppendThePitch)
{
  // The two bytes of 0x0A07 differ, so the expected 07, 0A also pins the byte order: low byte
  // first.
  const std::unique_ptr<kRSect> section = Section(Polygon({{0, 0}, {100, 0}, {0, 100}}), 0x0A07);
  kCfWrap plain(*section);

  // The archive form is a leading byte 1, the complete closed-figure block, then the pitch.
  std::vector<BYTE> expected{1};
  const std::vector<BYTE> closed = BlockBytes(SaveObjectToGlobalMem(plain));
  expected.insert(expected.end(), closed.begin(), closed.end());
  expected.insert(expected.end(), {0x07, 0x0A});
  EXPECT_EQ(BlockBytes(SaveObjectToGlobalMem(*section)), expected);

  // The contents form has no leading byte; the pitch directly follows the closed-figure contents.
  std::vector<BYTE> contents = BlockBytes(plain.SaveToGlobalMem());
  contents.insert(contents.end(), {0x07, 0x0A});
  EXPECT_EQ(BlockBytes(section->SaveToGlobalMem()), contents);

  // A full round trip: the reader must recreate the derived class, not just a closed-figure shape,
  // for the cast below to succeed.
  const std::unique_ptr<kShape> loaded = ReadShapeFromGlobalMem(WriteShapeToGlobalMem(*section));
  const auto* copy = dynamic_cast<const kRSect*>(loaded.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Qry_Pitch(), 0x0A07);
  EXPECT_EQ(copy->Qry_Measurements({}), section->Qry_Measurements({}));
}

TEST_F(kRSectTest, CopiesKeepThePitchAndTheTypeIsTheAreaTool)
{
  const std::unique_ptr<kRSect> section = Section(Rect(100, 100), 8);
  const std::unique_ptr<kShape> clone = section->Clone();
  const auto* copy = dynamic_cast<const kRSect*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Qry_Pitch(), 8);
  EXPECT_EQ(copy->Qry_TypeName(), "Area Tool");
  EXPECT_EQ(kRSect(std::make_unique<cfPolyg>()).Qry_Pitch(), 0);
  const CRuntimeClass* cls = CRuntimeClass::FromName("kRSect");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->Schema(), 1u);
}
}  // namespace krsect_test
