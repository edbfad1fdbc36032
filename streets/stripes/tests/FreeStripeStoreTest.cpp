// The free stripe of the line shapes around this library's stripe figure, made by class name as a
// loaded drawing makes it.
#include "geometry/SPointArray.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "geometry/kDgmScale.h"
#include "shapes-symbols/lines/kFrStrp.h"
#include "streets/startup/StreetsStartup.h"
#include "streets/stripes/olStrp.h"
#include "streets/stripes/tests/StripeTestSupport.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>

namespace free_stripe_store_test {
// The stripe figures of the streets for one test.
class FreeStripeStoreTest : public ::testing::Test {
protected:
  // m_saved is filled before this body runs, so the destructor restores the figures that were in
  // place before InstallStreets.
  FreeStripeStoreTest() { InstallStreets(); }
  ~FreeStripeStoreTest() override { SetStripeFigures(m_saved); }

  TempProfile m_profile;
  StripeFigures m_saved = GetStripeFigures();
};

TEST_F(FreeStripeStoreTest, AStripeMadeByClassNameRoundTripsItsFigureAndPatterns)
{
  // Creation by name takes no arguments, so the new stripe must get its figure from the installed
  // stripe figures. That is why the fixture installs the streets' ones first.
  const CRuntimeClass* found = CRuntimeClass::FromName("kFrStrp");
  ASSERT_NE(found, nullptr);
  const std::unique_ptr<CObject> made(found->CreateObject());
  const auto* fresh = dynamic_cast<const kFrStrp*>(made.get());
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(dynamic_cast<const olStrp*>(fresh->Qry_Figure()), nullptr) << "the streets' stripe figure";

  SPointArray path;
  for (const SPoint& point : {SPoint(0, 0), SPoint(1200, 0), SPoint(1800, 900)})
    path.Add(point);
  auto figure = std::make_unique<olStrp>(std::make_unique<olPolyArc>(path));
  figure->SetPatternCount(3);
  figure->SetPatternByName("DASH", SPoint(1200, 0), kDgmScale());
  // Taken before the figure is moved into the stripe. It is the reference for the snapshot at the
  // end of the test.
  const std::vector<BYTE> figureRecord = StoredBytes([&](CArchive& ar) { figure->Serialize(ar); });
  std::unique_ptr<kFrStrp> stripe = kFrStrp::FromStripe(std::move(figure));
  ASSERT_NE(stripe, nullptr);
  // The line profile belongs to the style, not to the figure: it must come back from the stored
  // stripe, yet it is absent from the snapshot.
  stripe->Qry_Style().SetProfile(48);

  const std::vector<BYTE> stored = StoredBytes([&](CArchive& ar) { ar.WriteObject(stripe.get()); });
  std::unique_ptr<kFrStrp> read;
  LoadBytes(stored, [&](CArchive& ar) { read = ReadOwned<kFrStrp>(ar); });
  ASSERT_NE(read, nullptr);
  // Storing the loaded stripe again compares everything the record holds, including fields that
  // have no check of their own below.
  EXPECT_EQ(StoredBytes([&](CArchive& ar) { ar.WriteObject(read.get()); }), stored) << "byte for byte";
  const auto* readFigure = dynamic_cast<const olStrp*>(read->Qry_Figure());
  ASSERT_NE(readFigure, nullptr);
  EXPECT_EQ(readFigure->Qry_PatternCount(), 3u);
  EXPECT_EQ(read->Qry_Style().Qry_LineProfile(), 48);
  // Position snapshots hold the figure's record alone.
  const GlobalBlock snapshot = read->SaveToGlobalMem();
  // The snapshot comes from the loaded stripe and the reference from the figure before storing, so
  // equality also shows that the figure's record survived the round trip.
  EXPECT_EQ(std::vector<BYTE>(snapshot.Data(), snapshot.Data() + snapshot.Size()), figureRecord);
}
}  // namespace free_stripe_store_test
