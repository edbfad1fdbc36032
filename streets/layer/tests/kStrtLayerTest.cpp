// The street layer on its own: surface groups, ordered insertion, curb returns that follow their
// streets, the stored form and the services start-up installs.

#include "streets/layer/kStrtLayer.h"

#include "drawing/layerservices/LayerDropServices.h"
#include "drawing/layerservices/StreetLayerServices.h"
#include "geometry/figures/figure/LayerStreets.h"
#include "geometry/kDgmScale.h"
#include "streets/curbs/kCrbRet.h"
#include "streets/layer/tests/StreetLayerTestSupport.h"
#include "streets/startup/StreetsStartup.h"
#include "streets/street/tests/StreetTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The surface property of each member in collection order, "c" for a curb return.
std::string Order(const kStrtLayer& layer)
{
  // Members are joined by single spaces, so an order reads like "30 20 10 10". A street with an
  // empty surface would add only its separator.
  std::string text;
  for (const auto& member : layer.Qry_Shapes().Qry_Members()) {
    if (!text.empty())
      text += ' ';
    text += dynamic_cast<const kCrbRet*>(member.get()) != nullptr ? "c" : member->Qry_Property(kStrt::kPropSurface);
  }
  return text;
}

class kStrtLayerTest : public ::testing::Test {
protected:
  // The recalculation hook is set through a free function and outlives the fixture. One test
  // installs a lambda that captures its own locals by reference, so the hook is emptied before
  // another test can call it.
  void TearDown() override { SetStreetGroupRecalc({}); }

  kStrtLayer m_layer{"Streets", kFeet};
};

TEST_F(kStrtLayerTest, GroupsFollowTheStoredPropertyReadAsAnInteger)
{
  struct Call {
    std::vector<std::string> surfaces;
    int setback;
  };
  std::vector<Call> calls;
  // This recorder stands in for the real group recalculation: it notes which streets arrive
  // together and with which setback, and changes no street.
  SetStreetGroupRecalc(
      [&](kStrtLayer&, const std::vector<kStrt*>& group, int setback, const kDgmScale&, const StreetOptions& options) {
        EXPECT_EQ(options.at("legacyIsect"), "true");
        Call call{{}, setback};
        for (const kStrt* street : group)
          call.surfaces.push_back(street->Qry_Property(kStrt::kPropSurface));
        calls.push_back(call);
      });
  // The insertion order is mixed on purpose, so the result shows both how groups are ordered and
  // that order is kept inside a group. "abc" and the empty surface are not numbers.
  for (const char* surface : {"30", "20", "abc", "10", "20"})
    m_layer.Qry_Shapes().AddTail(StreetAt(0, surface));
  m_layer.Qry_Shapes().AddTail(StreetAt(0, ""));
  m_layer.RecalcIntersections(kFeet, {{"legacyIsect", "true"}});
  const int curb = kFeet.GetLengthSetting("StreetDefaults", "CurbReturnSetback", "5 ft", 50);
  const int unpaved = kFeet.GetLengthSetting("StreetDefaults", "UnpavedReturnSetback", "2.5 ft", 50);
  // Six streets give three calls, one per group rather than one per street or per distinct text.
  ASSERT_EQ(calls.size(), 3u);
  // The paved group is called first although "30" was added first, and the unreadable surfaces
  // join "10" in it.
  EXPECT_EQ(calls[0].surfaces, (std::vector<std::string>{"abc", "10", ""})) << "paved, in collection order";
  EXPECT_EQ(calls[0].setback, curb);
  EXPECT_EQ(calls[1].surfaces, (std::vector<std::string>{"20", "20"}));
  EXPECT_EQ(calls[1].setback, unpaved);
  EXPECT_EQ(calls[2].surfaces, (std::vector<std::string>{"30"}));
  EXPECT_EQ(calls[2].setback, unpaved);
  // If both settings gave the same length, the setback checks above could not tell the groups
  // apart.
  EXPECT_NE(curb, unpaved);
}

TEST_F(kStrtLayerTest, StreetsLandInBandsBySurface)
{
  m_layer.Exec_AddShapeBehind(std::make_unique<kCrbRet>(), false);
  m_layer.Exec_AddShapeBehind(std::make_unique<kCrbRet>(), false);
  EXPECT_EQ(Order(m_layer), "c c") << "without streets the base adds";
  m_layer.Qry_Shapes().RemoveAll();
  // The ids returned by the insertions are kept to check at the end that two streets get different
  // ones.
  const DWORD first = m_layer.Exec_AddShapeBehind(StreetAt(0, "30"), false);
  m_layer.Exec_AddShapeBehind(StreetAt(0, "10"), false);
  m_layer.Exec_AddShapeBehind(StreetAt(0, "10"), false);
  EXPECT_EQ(Order(m_layer), "30 10 10");
  const DWORD gravel = m_layer.Exec_AddShapeBehind(StreetAt(0, "20"), true);
  EXPECT_EQ(Order(m_layer), "30 20 10 10") << "directly before the first paved street";
  m_layer.Exec_AddShapeBehind(StreetAt(0, "10"), false);
  EXPECT_EQ(Order(m_layer), "30 20 10 10 10") << "a paved street after the topmost street";
  EXPECT_NE(first, gravel);
}

TEST_F(kStrtLayerTest, PurgeDeletesExactlyTheOrphans)
{
  // The layer takes ownership of each street below, so plain pointers are kept to reach the
  // streets afterwards.
  kStrt* along = nullptr;
  {
    auto street = StreetAt(0, "10");
    along = street.get();
    m_layer.Qry_Shapes().AddTail(std::move(street));
  }
  auto across = std::make_unique<kStrt>(SPoint(0, -2000), SPoint(0, 2000), kFeet, 2, 100, 0, 50);
  across->SetProperty(kStrt::kPropSurface, "10");
  kStrt* crossing = across.get();
  m_layer.Qry_Shapes().AddTail(std::move(across));
  kSCStrp* a1 = nullptr;
  kSCStrp* a2 = nullptr;
  kSCStrp* b1 = nullptr;
  kSCStrp* b2 = nullptr;
  ASSERT_TRUE(along->Qry_Components().Qry_EdgeStripes(a1, a2));
  ASSERT_TRUE(crossing->Qry_Components().Qry_EdgeStripes(b1, b2));
  const auto corner = [&](DWORD streetB) {
    auto made = std::make_unique<kCrbRet>();
    // The curb lines lie 100 off axes that start at -2000, so the corner at (100, 100) is 2100
    // along each of them. The tangent points follow at 2100 + 300 = 2400.
    made->Exec_CreateFromCrossing(SPoint(100, 100), along->Qry_Id(), *a1, 2100, 2400, 300, streetB, *b1, 2100, 2400,
                                  300);
    return made;
  };
  m_layer.Qry_Shapes().AddTail(corner(crossing->Qry_Id()));
  // No street in the layer has this second id, which makes this corner the orphan that the purge
  // must remove.
  m_layer.Qry_Shapes().AddTail(corner(crossing->Qry_Id() + 100));
  EXPECT_EQ(Order(m_layer), "10 10 c c");
  m_layer.PurgeCurbReturns();
  EXPECT_EQ(Order(m_layer), "10 10 c");
  EXPECT_EQ(m_layer.Qry_CurbReturns().front()->Qry_Property(kCrbRet::kPropSurface), "")
      << "purging alone refreshes nothing";
  // The surface was still empty after the purge; the full recalculation is what copies "10" from
  // the streets to the corner.
  m_layer.RecalcIntersections(kFeet, {});
  EXPECT_EQ(m_layer.Qry_CurbReturns().front()->Qry_Property(kCrbRet::kPropSurface), "10");

  // The clone is an archive round trip: the curb return follows its streets again.
  const auto clone = m_layer.Clone();
  ASSERT_NE(clone, nullptr);
  const auto& copied = dynamic_cast<const kStrtLayer&>(*clone);
  EXPECT_EQ(Order(copied), "10 10 c");
  // The check is made against the clone, so the corner has to find both its streets among the
  // copied members.
  EXPECT_FALSE(copied.Qry_CurbReturns().front()->Qry_IsOrphan(copied));
  EXPECT_EQ(copied.Qry_CurbReturns().front()->Qry_ArcCentre(), m_layer.Qry_CurbReturns().front()->Qry_ArcCentre())
      << "re-linked after loading";
}

TEST_F(kStrtLayerTest, TheTopmostContainingStreetAnswers)
{
  m_layer.Qry_Shapes().AddTail(StreetAt(0, "10"));
  m_layer.Qry_Shapes().AddTail(StreetAt(50, "10"));
  std::vector<DWORD> path;
  EXPECT_TRUE(m_layer.Qry_StreetPathAt(SPoint(0, 40), path));
  // Both streets contain the point. The one added last is topmost and wins, and the path runs from
  // the layer's id to the street's.
  EXPECT_EQ(path, (std::vector<DWORD>{m_layer.Qry_Id(), m_layer.Qry_Streets().back()->Qry_Id()}));
  // Emptying the path first lets the check below show that a miss adds nothing to it.
  path.clear();
  EXPECT_FALSE(m_layer.Qry_StreetPathAt(SPoint(0, 5000), path));
  EXPECT_TRUE(path.empty());
  double rotation = 1.0;
  EXPECT_FALSE(m_layer.Qry_VehicleRotationAt(SPoint(0, 5000), rotation));
}

TEST_F(kStrtLayerTest, TheDefaultLaneWidthRunsOnce)
{
  m_layer.Qry_Shapes().AddTail(StreetAt(0, "10"));
  m_layer.SetFlag(kLayer::kFlagSet, kStrtLayer::kLaneWidthPending, true);
  const int width = kFeet.GetLengthSetting("StreetDefaults", "TravelLaneWidth", "10 ft", 0);
  m_layer.Exec_ApplyDefaultLaneWidth(kFeet);
  EXPECT_EQ(m_layer.Qry_Streets().front()->Qry_LaneWidth(), width);
  EXPECT_EQ(m_layer.Qry_Flag(kLayer::kFlagSet, kStrtLayer::kLaneWidthPending), 0u);
  // A width of 100 is written after the first run. A second run that ignored the cleared flag
  // would put the setting's width back.
  m_layer.Qry_Streets().front()->SetDefaultLaneWidth(100);
  m_layer.Exec_ApplyDefaultLaneWidth(kFeet);
  EXPECT_EQ(m_layer.Qry_Streets().front()->Qry_LaneWidth(), 100) << "the flag is spent";
}

TEST(StreetLayerStartup, InstallsTheLayerAndItsServices)
{
  // Start-up has to run first, because it registers the layer type that the name "Streets" yields
  // and the services queried below.
  InstallStreets();
  const auto layer = MakeLayerNamed("Streets", kFeet);
  ASSERT_NE(dynamic_cast<kStrtLayer*>(layer.get()), nullptr);
  EXPECT_EQ(dynamic_cast<kStrtLayer*>(MakeLayerNamed("Other", kFeet).get()), nullptr);
  WORD profile = 0;
  EXPECT_TRUE(layer->Qry_Style().Qry_Profile(profile));
  EXPECT_EQ(profile, kFeet.GetLengthSetting("StreetDefaults", "LayerLineWidth", ".1 in", 5));
  layer->Qry_Shapes().AddTail(StreetAt(0, "10"));
  std::vector<DWORD> path;
  EXPECT_TRUE(GetStreetDropServices().streetPathAt(*layer, SPoint(0, 0), path));
  EXPECT_TRUE(GetStreetDropServices().curbReturnPoints(*layer).empty());
  double direction = 0.0;
  EXPECT_TRUE(GetStreetDirections().at(layer.get(), SPoint(10, 0), direction));
}

}  // namespace
