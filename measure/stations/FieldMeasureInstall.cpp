/*
 * Connects station lines, reference points and triangulation nets to three sets of callbacks, for
 * layer drops, layer tools and measurement output. The adapters take a plain kShape, cast it to
 * the class they serve and fall back to a neutral result when the cast fails, so callers need not
 * know the concrete classes. The install function fills the three sets; the check function reads
 * them back and compares stored pointers and class records with the ones used here, so the two
 * must be changed together.
 */
#include "measure/stations/FieldMeasureInstall.h"

#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "drawing/layerservices/LayerDropServices.h"
#include "drawing/layerservices/ToolShapeServices.h"
#include "drawing/output/FieldMeasurementServices.h"
#include "geometry/kDgmScale.h"
#include "measure/stations/kFMPt.h"
#include "measure/triangulation/kTriangNet.h"
#include "shapes/stations/kStationLn.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace {
bool IsStationLine(const kShape& shape)
{
  return dynamic_cast<const kStationLn*>(&shape) != nullptr;
}

// A shape of another class is left as it is, so a caller may pass whatever shape it holds.
void SetStationMarkers(kShape& shape, bool on)
{
  if (auto* line = dynamic_cast<kStationLn*>(&shape))
    line->SetMarkers(on);
}

void SetStationIncrement(kShape& shape, WORD increment)
{
  if (auto* line = dynamic_cast<kStationLn*>(&shape))
    line->SetIncrement(increment);
}

// The zero point, which the layer lays onto a nearby curb return.
SPoint StationStart(const kShape& shape)
{
  // The cast decides which point is given: the origin for a station line, the centre for another
  // shape, so the caller gets a usable position either way.
  const auto* line = dynamic_cast<const kStationLn*>(&shape);
  return line != nullptr ? line->Qry_Origin() : shape.Qry_Center();
}

std::unique_ptr<kShape> MakeFieldPoint(const SPoint& position)
{
  return std::make_unique<kFMPt>(position);
}

bool IsReferencePoint(const kShape& shape)
{
  return dynamic_cast<const kRefPt*>(&shape) != nullptr;
}

bool IsTriangulationNet(const kShape& shape)
{
  return dynamic_cast<const kTriangNet*>(&shape) != nullptr;
}

// The reference point as the owned kRefPt it is; null (and the shape dropped) for any other shape.
std::unique_ptr<kRefPt> AsRefPoint(std::unique_ptr<kShape> shape)
{
  // The cast gives null both for a null pointer and for a shape of another class; in either case
  // the parameter still owns what it held and deletes it on return.
  auto* point = dynamic_cast<kRefPt*>(shape.get());
  if (point == nullptr)
    return nullptr;
  // Ownership is given up once the cast is known to hold. Without the release, two unique pointers
  // would delete the same point.
  shape.release();
  return std::unique_ptr<kRefPt>(point);
}

// Expects a kRefPt as the point: another shape is destroyed by AsRefPoint and the net's
// constructor receives null.
std::unique_ptr<kShape> MakeNet(std::unique_ptr<kShape> point, const kDgmScale& scale)
{
  return std::make_unique<kTriangNet>(AsRefPoint(std::move(point)), scale);
}

// The point is taken by value, so it is consumed in both cases: handed on to a net, or destroyed
// on return when the shape is not a net.
void AddToNet(kShape& shape, std::unique_ptr<kShape> point)
{
  if (auto* net = dynamic_cast<kTriangNet*>(&shape))
    net->AddRefPoint(AsRefPoint(std::move(point)));
}

std::unique_ptr<kShape> MakeReferencePoint(const SPoint& position)
{
  return std::make_unique<kRefPt>(position);
}

// The layer console's triangulation sample, at the default scale: the console has no drawing's.
std::unique_ptr<kShape> MakeSampleNet()
{
  constexpr std::int32_t kSecondAt = 5000;
  constexpr double kSampleDistance = 5.0;
  auto net = std::make_unique<kTriangNet>(std::make_unique<kRefPt>(SPoint(0, 0)), kDgmScale());
  net->AddRefPoint(std::make_unique<kRefPt>(SPoint(kSecondAt, kSecondAt)));
  // The marker refers to its two reference points by id, so both must be in the net before the ids
  // are read. Indexing 0 and 1 relies on the list holding those two.
  std::vector<DWORD> ids;
  net->Qry_RefPtIds(ids);
  net->AddMarker(std::make_unique<kMarkerTrPt>(ids[0], kSampleDistance, ids[1], kSampleDistance, "A", ""));
  return net;
}

void WriteStationLine(kShape& shape, XmlCursor& document, const kDgmScale& scale)
{
  if (const auto* line = dynamic_cast<const kStationLn*>(&shape))
    line->ExportXml(document, scale);
}

// The net's XML export takes no scale. The parameter stays so that the signature matches Writer,
// the pointer type the installed check looks for.
void WriteTriangNet(kShape& shape, XmlCursor& document, const kDgmScale& /*scale*/)
{
  if (const auto* net = dynamic_cast<const kTriangNet*>(&shape))
    net->ExportXml(document);
}

// The RTF table of a station line or a net in the program's units; empty for any other shape.
std::string MeasurementTable(kShape& shape, const std::string& title, const kDgmScale& scale)
{
  // The unit flag is read on each call, so a table follows the setting in force when it is made.
  // Without globals it counts as not metric.
  const kGlobals* globals = GetCurrentGlobals();
  const bool metric = globals != nullptr && globals->IsMetric();
  if (const auto* line = dynamic_cast<const kStationLn*>(&shape))
    return line->ExportRtf(scale, title, metric);
  if (const auto* net = dynamic_cast<const kTriangNet*>(&shape))
    return net->ExportRtf(scale, title, metric);
  return {};
}

using IsLine = bool (*)(const kShape&);
using Writer = void (*)(kShape&, XmlCursor&, const kDgmScale&);
using PointMaker = std::unique_ptr<kShape> (*)(const SPoint&);
}  // namespace

void InstallFieldMeasurement()
{
  FieldMeasureDropServices drops;
  drops.isStationLine = &IsStationLine;
  drops.setStationMarkers = &SetStationMarkers;
  drops.setStationIncrement = &SetStationIncrement;
  drops.stationStart = &StationStart;
  drops.isReferencePoint = &IsReferencePoint;
  drops.isTriangulationNet = &IsTriangulationNet;
  drops.makeNet = &MakeNet;
  drops.addToNet = &AddToNet;
  InstallFieldMeasureDropServices(drops);
  // The makers are matched by position. The first two share a signature, so swapping them would
  // still compile and give the tools the wrong kind of point.
  InstallFieldToolShapes({&MakeFieldPoint, &MakeReferencePoint, &MakeSampleNet});
  // Starts from the services already set, amends them and writes them back, so a member not
  // assigned here would keep its value. The drop table above is built from a fresh object instead.
  FieldMeasurementServices measurements = GetFieldMeasurementServices();
  measurements.triangNetClass = RUNTIME_CLASS(kTriangNet);
  measurements.stationLineClass = RUNTIME_CLASS(kStationLn);
  measurements.writeStationLine = &WriteStationLine;
  measurements.writeTriangNet = &WriteTriangNet;
  measurements.measurementTable = &MeasurementTable;
  SetFieldMeasurementServices(measurements);
}

bool IsFieldMeasurementInstalled()
{
  const FieldMeasureDropServices drops = GetFieldMeasureDropServices();
  const FieldToolShapes tools = GetFieldToolShapes();
  // target gives null when the function is empty or holds a callable of another type, hence the
  // null tests before the comparisons below. An adapter turned into a lambda would no longer be
  // found as an IsLine, PointMaker or Writer.
  const IsLine* isLine = drops.isStationLine.target<IsLine>();
  const PointMaker* maker = tools.makeFieldPoint.target<PointMaker>();
  const IsLine* isNet = drops.isTriangulationNet.target<IsLine>();
  const FieldMeasurementServices measurements = GetFieldMeasurementServices();
  const Writer* lineWriter = measurements.writeStationLine.target<Writer>();
  const Writer* netWriter = measurements.writeTriangNet.target<Writer>();
  // The two writers are compared by address, while the table function is tested just for being
  // set. The order within each pair matters: the pointer is tested before it is followed.
  const bool writers = lineWriter != nullptr && *lineWriter == &WriteStationLine && netWriter != nullptr &&
                       *netWriter == &WriteTriangNet && measurements.measurementTable &&
                       measurements.stationLineClass == RUNTIME_CLASS(kStationLn);
  // One adapter from the tools and two from the drops are matched by address; their remaining
  // members need only be filled.
  return writers && isLine != nullptr && *isLine == &IsStationLine && maker != nullptr && *maker == &MakeFieldPoint &&
         drops.setStationMarkers && drops.setStationIncrement && drops.stationStart && isNet != nullptr &&
         *isNet == &IsTriangulationNet && drops.isReferencePoint && drops.makeNet && drops.addToNet &&
         tools.makeReferencePoint && tools.makeSampleNet && measurements.triangNetClass == RUNTIME_CLASS(kTriangNet);
}
