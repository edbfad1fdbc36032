// Shape collections of field measurements: a station line with its points, field points, and a
// triangulation net with its reference points and markers.

#include "afx/CArchive.h"
#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"
#include "geometry/kDgmScale.h"
#include "measure/stations/kFMPt.h"
#include "measure/triangulation/kTriangNet.h"
#include "shapes/collections/kShapeColl.h"
#include "shapes/stations/kStationLn.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace seeds {

void WriteMeasureSeeds()
{
  // A station line with three points, the third with a description only, and field points of both
  // position tags.
  kShapeColl field;
  auto line = std::make_unique<kStationLn>(SPoint(100, -50), 0.75, 0.0);
  line->SetPrintOptions(kStationLn::kPrintBaseline | kStationLn::kPrintPoints);
  line->Qry_StationPoints().push_back(std::make_unique<kStationPt>(1200, 300, "1", "Tyre mark"));
  line->Qry_StationPoints().push_back(std::make_unique<kStationPt>(-400, -80, "2", ""));
  line->Qry_StationPoints().push_back(std::make_unique<kStationPt>(2500, 0, "", "Glass"));
  field.AddTail(std::move(line));
  field.AddTail(std::make_unique<kFMPt>(SPoint(500, 500)));
  auto far = std::make_unique<kFMPt>(SPoint(40000, -70000));
  far->SetKinds(3, 3);
  field.AddTail(std::move(far));
  Put("shape_coll", "field_measurement", Archived([&](CArchive& ar) { field.Serialize(ar); }));
  // A triangulation net of three lettered reference points and three markers: unshaded, shaded,
  // and one whose circles do not cross; then a lone reference point.
  kShapeColl nets;
  const kDgmScale metres(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 100.0, 100);
  auto net = std::make_unique<kTriangNet>(std::make_unique<kRefPt>(SPoint(0, 0)), metres);
  net->AddRefPoint(std::make_unique<kRefPt>(SPoint(1000, 0)));
  net->AddRefPoint(std::make_unique<kRefPt>(SPoint(-30000, 40000)));
  std::vector<DWORD> refs;
  net->Qry_RefPtIds(refs);
  for (std::size_t i = 0; i < refs.size(); ++i)
    net->FindRefPt(refs[i])->SetLabel(std::string(1, static_cast<char>('A' + i)));
  net->FindRefPt(refs[2])->SetDescription("Hydrant");
  net->AddMarker(std::make_unique<kMarkerTrPt>(refs[0], 6.0, refs[1], 8.0, "1", "Casing"));
  auto shaded = std::make_unique<kMarkerTrPt>(refs[0], 6.0, refs[1], 8.0, "2", "");
  shaded->SetFlag(kMarkerTrPt::kFlagSet, kMarkerTrPt::kShaded, true);
  net->AddMarker(std::move(shaded));
  net->AddMarker(std::make_unique<kMarkerTrPt>(refs[0], 1.0, refs[2], 2.0, "3", "apart"));
  net->SetFlag(kTriangNet::kFlagSet, kTriangNet::kPrintRefPoints | kTriangNet::kPrintMarkers, true);
  net->SetPropertyInt(kTriangNet::kPropHighlightFirst, static_cast<int>(refs[0]));
  net->SetPropertyInt(kTriangNet::kPropHighlightSecond, static_cast<int>(refs[1]));
  nets.AddTail(std::move(net));
  nets.AddTail(std::make_unique<kRefPt>(SPoint(7, -7)));
  Put("shape_coll", "triangulation_net", Archived([&](CArchive& ar) { nets.Serialize(ar); }));
}

}  // namespace seeds
