// The triangulation net's marker points as tables: an RTF table and XML.

#include "geometry/kDgmScale.h"
#include "markup/XmlCursor.h"
#include "measure/triangulation/kTriangNet.h"
#include "shapes/stations/FmTableText.h"

#include <utility>

namespace {
constexpr UINT kNetTitles = 5861;  // "ID,Description,Ref Pt 1,Distance 1,Ref Pt 2,Distance 2"
constexpr std::size_t kNetColumns = 6;
constexpr char kNetRowDefinition[] =
    "\\trowd \\trgaph30\\trleft-30\\trrh262\\cellx1000\\cellx5000\\cellx6250"
    "\\cellx7500\\cellx8750\\cellx10000\\intbl ";

// The stored metres in feet, or metres when metric, formatted in that unit with its unit text.
std::string NetDistanceText(double metres, const kDgmScale& scale, bool metric)
{
  const std::int32_t unit = metric ? kDgmScale::kMetre : kDgmScale::kFoot;
  return scale.FormatValueInUnit(metres * kDgmScale::UnitRatio(kDgmScale::kMetre, unit), unit, true);
}

// The labels of the marker's two reference points; empty for a point that is gone.
std::pair<std::string, std::string> NetRefLabels(const kTriangNet& net, const kMarkerTrPt& marker)
{
  std::pair<std::string, std::string> labels;
  net.Qry_RefPtLabel(labels.first, marker.Qry_FirstRef());
  net.Qry_RefPtLabel(labels.second, marker.Qry_SecondRef());
  return labels;
}
}  // namespace

std::string kTriangNet::ExportRtf(const kDgmScale& scale, const std::string& title, bool metric) const
{
  std::string rtf = FmRtfHead(title);
  AppendFmRtfRow(rtf, kNetRowDefinition, FmColumnTitles(kNetTitles, kNetColumns));
  std::vector<kMarkerTrPt*> markers;
  Qry_Markers(markers);
  for (const kMarkerTrPt* marker : markers) {
    const auto [first, second] = NetRefLabels(*this, *marker);
    AppendFmRtfRow(rtf, kNetRowDefinition,
                   {marker->GetName(), marker->GetDescription(), first,
                    NetDistanceText(marker->Qry_FirstDistance(), scale, metric), second,
                    NetDistanceText(marker->Qry_SecondDistance(), scale, metric)});
  }
  rtf += "}";
  return rtf;
}

void kTriangNet::ExportXml(XmlCursor& writer) const
{
  writer.AddElement("TriangulationMeasurements");
  writer.Enter();
  writer.AddElement("MarkerPoints");
  writer.Enter();
  std::vector<kMarkerTrPt*> markers;
  Qry_Markers(markers);
  for (const kMarkerTrPt* marker : markers) {
    const auto [first, second] = NetRefLabels(*this, *marker);
    writer.AddElement("MarkerPt");
    writer.AddChild("ID", marker->GetName());
    writer.AddChild("Description", marker->GetDescription());
    writer.AddChild("RefPt1", first);
    writer.AddChild("Distance1", FmMetresText(marker->Qry_FirstDistance()));
    writer.AddChild("RefPt2", second);
    writer.AddChild("Distance2", FmMetresText(marker->Qry_SecondDistance()));
    writer.AddChild("Direction", marker->Qry_Shaded() ? "L" : "R");
  }
  // Out of the points, then out of the net: the writer stands on the net.
  writer.Leave();
  writer.Leave();
}
