/*
 * Gives the drawing layers their access to station lines and field points through two global
 * service slots, so code that holds a plain kShape needs neither class. Installing reads each
 * slot, replaces the members served here and writes the slot back. The check afterwards reads the
 * slots again and compares them with the functions in the anonymous namespace.
 */
#include "measure/FieldMeasureInstall.h"

#include "drawing/layers/LayerDropServices.h"
#include "drawing/layers/ToolShapeServices.h"
#include "measure/kFMPt.h"
#include "shapes/kinds/kStationLn.h"

#include <memory>

namespace {
bool IsStationLine(const kShape& shape)
{
  return dynamic_cast<const kStationLn*>(&shape) != nullptr;
}

void SetStationMarkers(kShape& shape, bool on)
{
  // A shape of another kind is left untouched.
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
  const auto* line = dynamic_cast<const kStationLn*>(&shape);
  // Any shape that is not a station line answers with its centre.
  return line != nullptr ? line->Qry_Origin() : shape.Qry_Center();
}

std::unique_ptr<kShape> MakeFieldPoint(const SPoint& position)
{
  return std::make_unique<kFMPt>(position);
}

using IsLine = bool (*)(const kShape&);
using PointMaker = std::unique_ptr<kShape> (*)(const SPoint&);
}  // namespace

void InstallFieldMeasurement()
{
  LayerDropServices drops = g_layerDrops.Get();
  drops.isStationLine = &IsStationLine;
  drops.setStationMarkers = &SetStationMarkers;
  drops.setStationIncrement = &SetStationIncrement;
  drops.stationStart = &StationStart;
  g_layerDrops.Set(drops);
  ToolShapeServices tools = g_toolShapes.Get();
  tools.makeFieldPoint = &MakeFieldPoint;
  g_toolShapes.Set(tools);
}

bool IsFieldMeasurementInstalled()
{
  const LayerDropServices drops = g_layerDrops.Get();
  const ToolShapeServices tools = g_toolShapes.Get();
  // target() gives null when the member is empty or holds another type of callable, so the pointer
  // is tested before it is followed.
  const IsLine* isLine = drops.isStationLine.target<IsLine>();
  const PointMaker* maker = tools.makeFieldPoint.target<PointMaker>();
  return isLine != nullptr && *isLine == &IsStationLine && maker != nullptr && *maker == &MakeFieldPoint &&
         drops.setStationMarkers && drops.setStationIncrement && drops.stationStart;
}
