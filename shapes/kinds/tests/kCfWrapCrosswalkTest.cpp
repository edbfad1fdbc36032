/*
 * Checks how a closed-figure shape treats a crosswalk differently from other figures: its snap
 * flag, its style steps, its smallest width and its fitting to streets. The street lookup is
 * replaced by one that notes each layer it is asked about and finds no streets, so a fit is
 * recognised by a new entry in that list and not by a moved figure. Changes are sent as keyword
 * events or made by finishing creation or loading, and the posted requests are read from a
 * recording machine. Several tests repeat the step with a rectangle to show that it stays
 * unaffected.
 */
#include "afx/tests/ArchiveTestSupport.h"
#include "core/tables/PropertyTables.h"
#include "geometry/figures/closed/cfCrossWalk.h"
#include "geometry/figures/figure/LayerStreets.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/tests/ShapeFakes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kcfwrap_crosswalk_test {
namespace {
// A layer as the crosswalk's street lookup receives it.
class FakeObjectLayer : public CObject, public FakeEditingLayer {};

class kCfWrapCrosswalkTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The lambda captures this, so it must not outlive the fixture. TearDown puts the old lookup
    // back before the fixture is destroyed.
    m_oldStreets = SetLayerStreets({[this](CObject* layer) {
      asked.push_back(layer);
      return std::vector<const ICrossedStreet*>{};
    }});
    m_machine.path = {3, 12};
    m_machine.layer = &m_layer;
  }
  void TearDown() override { SetLayerStreets(m_oldStreets); }

  static std::unique_ptr<cfCrossWalk> Crosswalk()
  {
    return std::make_unique<cfCrossWalk>(olLn(SPoint(0, 0), SPoint(2000, 0)), 600);
  }
  // The cast is to a reference, so a shape holding another figure throws std::bad_cast here and
  // fails the test instead of yielding null.
  const cfCrossWalk& Figure(const kCfWrap& shape) { return dynamic_cast<const cfCrossWalk&>(*shape.Qry_Figure()); }
  // The event points to a context that lives only for this call, so it must be handled completely
  // before the function returns.
  void Keyword(kCfWrap& shape, const std::string& keyword, const std::string& key, std::int32_t value)
  {
    kDrawWndContext context(nullptr, &m_dc);
    event_shapeAttrib event(&context, keyword, "", key, "Set", value, 0, 0);
    shape.Ntfy_event(event, m_machine);
  }

  SDC m_dc;
  FakeObjectLayer m_layer;
  FakeCmdMachine m_machine;
  std::vector<CObject*> asked;
  LayerStreets m_oldStreets;
};

// Takes the shape by non-const reference because the same Serialize also does the loading.
Bytes Stored(kCfWrap& shape)
{
  return Store([&](CArchive& ar) { shape.Serialize(ar); });
}

// The first stored byte is the schema. Changing it from 3 to 2 lets the same data be read as an
// older file: the crosswalk then gets the snap flag on loading, whereas under schema 3 its stored
// flags, here 0, are kept.
TEST_F(kCfWrapCrosswalkTest, Schema2CrosswalksSnapToStreetsAndSchema3KeepTheirFlags)
{
  kCfWrap source(Crosswalk());
  Bytes bytes = Stored(source);
  // Guards the patch below: if the layout no longer began with the schema, the test would
  // overwrite some other byte.
  ASSERT_EQ(bytes[0], 3);
  kCfWrap current;
  Load(bytes, [&](CArchive& ar) { current.Serialize(ar); });
  EXPECT_EQ(current.Qry_ClosedFlags(), 0u);

  bytes[0] = 2;
  kCfWrap older;
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { older.Serialize(ar); }), 0u);
  EXPECT_EQ(older.Qry_ClosedFlags(), kCfWrap::kSnapToStreetBdr);

  kCfWrap rect(SPoint(0, 0), 10, 10);
  Bytes rectBytes = Stored(rect);
  rectBytes[0] = 2;
  kCfWrap olderRect;
  Load(rectBytes, [&](CArchive& ar) { olderRect.Serialize(ar); });
  EXPECT_EQ(olderRect.Qry_ClosedFlags(), 0u) << "only crosswalks";
}

TEST_F(kCfWrapCrosswalkTest, ACrosswalkAnswersItsKindAndOffersTheSnapFlag)
{
  kCfWrap shape(Crosswalk());
  EXPECT_EQ(shape.Qry_FigureKind(), "crwalk");
  EXPECT_FALSE(shape.Qry_HasRotateHandle());
  std::vector<WORD> properties;
  std::vector<ShapeFlagRow> flags;
  shape.Qry_AttribIds("Layer", properties, flags);
  // Needed before back(), which is undefined on an empty vector. The snap flag is expected as the
  // last row.
  ASSERT_FALSE(flags.empty());
  EXPECT_EQ(flags.back().name, "SnapToStreetBdr");
  EXPECT_EQ(flags.back().bit, kCfWrap::kSnapToStreetBdr);
}

TEST_F(kCfWrapCrosswalkTest, AFinishedCrosswalkSnapsAndIsFittedToTheLayerOfThePath)
{
  kCfWrap shape(Crosswalk());
  event_mouse event(nullptr, event_mouse::kLeftUp, 0, SPoint(2000, 0), SPoint(0, 0));
  EXPECT_TRUE(shape.Exec_FinishCreate(event, m_machine, 1));
  EXPECT_EQ(shape.Qry_ClosedFlags(), kCfWrap::kSnapToStreetBdr);
  EXPECT_EQ(asked, std::vector<CObject*>{&m_layer});

  // With an empty path no layer can be found, but the lookup is still asked, this time with null.
  // The first shape has already added an entry, so back() always has something to read.
  m_machine.path.clear();
  kCfWrap unplaced(Crosswalk());
  unplaced.Exec_FinishCreate(event, m_machine, 1);
  EXPECT_EQ(asked.back(), nullptr) << "no path, no layer";
}

TEST_F(kCfWrapCrosswalkTest, StyleNextStepsTheCrosswalksStyleWithAGeometricRecord)
{
  kCfWrap shape(Crosswalk());
  Keyword(shape, "stylenext", "", 0);
  EXPECT_EQ(Figure(shape).Qry_Style(), cfCrossWalk::kBandAndBars);
  EXPECT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphPosition 6150"});

  m_machine.commands.clear();
  kCfWrap rect(SPoint(0, 0), 10, 10);
  Keyword(rect, "STYLENEXT", "", 0);
  Keyword(rect, "SNAP2ST", "", 1);
  EXPECT_TRUE(m_machine.commands.empty()) << "other figures ignore both";
  EXPECT_EQ(rect.Qry_ClosedFlags(), 0u);
}

// Setting the flag asks the street lookup once. Clearing it leaves the count at one, yet both
// directions post a request of the same kind, so each can be undone separately.
TEST_F(kCfWrapCrosswalkTest, Snap2StSetsTheFlagAndFitsOrClearsItAndRebuilds)
{
  kCfWrap shape(Crosswalk());
  Keyword(shape, "SNAP2ST", "", 1);
  EXPECT_EQ(shape.Qry_ClosedFlags(), kCfWrap::kSnapToStreetBdr);
  EXPECT_EQ(asked, std::vector<CObject*>{&m_layer});
  Keyword(shape, "SNAP2ST", "", 0);
  EXPECT_EQ(shape.Qry_ClosedFlags(), 0u);
  EXPECT_EQ(asked.size(), 1u) << "cleared: rebuilt, not fitted";
  EXPECT_EQ(m_machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdMorphShape 5562", "kCmdMorphShape 5562"}));
}

TEST_F(kCfWrapCrosswalkTest, ACrosswalksWidthIsAtLeastAFootAndItsOtherMeasuresStay)
{
  // 100 logical units a foot: half a sub-unit (an inch) is 4 units, a foot 100.
  m_dc.SetScale(kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100), 1.0);
  kCfWrap shape(Crosswalk());
  // At 100 units a foot, a width of 10 is raised to 100, while 350 is above the limit and is kept
  // as it is.
  Keyword(shape, "SETDIMENSION", "_width_", 10);
  EXPECT_EQ(Figure(shape).Qry_BandWidth(), 100);
  Keyword(shape, "SETDIMENSION", "_width_", 350);
  EXPECT_EQ(Figure(shape).Qry_BandWidth(), 350);
  EXPECT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>(2, "kCmdMorphPosition 0"));
  // A crosswalk measures no height: nothing to set.
  const olLn axis = Figure(shape).Qry_Axis();
  // A measure the figure lacks must have no effect at all: axis and width stay, and the number of
  // requests remains at the two from the width changes.
  Keyword(shape, "SETDIMENSION", "_height_", 50000);
  EXPECT_EQ(Figure(shape).Qry_Axis().Qry_Start(), axis.Qry_Start());
  EXPECT_EQ(Figure(shape).Qry_Axis().Qry_End(), axis.Qry_End());
  EXPECT_EQ(Figure(shape).Qry_BandWidth(), 350);
  EXPECT_EQ(m_machine.commands.size(), 2u);
}

TEST_F(kCfWrapCrosswalkTest, TurningASnappingCrosswalkRefitsIt)
{
  kCfWrap shape(Crosswalk());
  Keyword(shape, "SETDIMENSION", "_rotation_", 30);
  EXPECT_TRUE(asked.empty());
  // Without the flag, the turn to 30 asked for no streets. After it is set, exactly one lookup for
  // the shape's layer is expected by the end of the second turn.
  shape.SetFlag(5, kCfWrap::kSnapToStreetBdr, true);
  Keyword(shape, "SETDIMENSION", "_rotation_", 45);
  EXPECT_EQ(asked, std::vector<CObject*>{&m_layer});
}
}  // namespace
}  // namespace kcfwrap_crosswalk_test
