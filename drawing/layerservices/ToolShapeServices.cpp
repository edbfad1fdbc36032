#include "drawing/layerservices/ToolShapeServices.h"

#include "core/seams/module/ServiceSlot.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "geometry/figures/outline/outlineFigure.h"
#include "shapes/shape/kShape.h"

#include <utility>

namespace {
// One slot per installing subsystem, so that none of them depends on another's order.
ServiceSlot<LineToolShapes> gLines;
ServiceSlot<CalloutToolShapes> gCallouts;
ServiceSlot<FieldToolShapes> gFieldShapes;
ServiceSlot<StreetToolMaker> gStreet;
ServiceSlot<CraterToolMaker> gCrater;
ServiceSlot<SymbolOfMaker> gSymbolOf;
ServiceSlot<StructureToolMaker> gStructure;
ServiceSlot<FormItemToolMaker> gFormItem;
}  // namespace

LineToolShapes InstallLineToolShapes(LineToolShapes shapes)
{
  return gLines.Exchange(std::move(shapes));
}

LineToolShapes GetLineToolShapes()
{
  return gLines.Get();
}

CalloutToolShapes InstallCalloutToolShapes(CalloutToolShapes shapes)
{
  return gCallouts.Exchange(std::move(shapes));
}

CalloutToolShapes GetCalloutToolShapes()
{
  return gCallouts.Get();
}

FieldToolShapes InstallFieldToolShapes(FieldToolShapes shapes)
{
  return gFieldShapes.Exchange(std::move(shapes));
}

FieldToolShapes GetFieldToolShapes()
{
  return gFieldShapes.Get();
}

StreetToolMaker InstallStreetToolMaker(StreetToolMaker maker)
{
  return gStreet.Exchange(std::move(maker));
}

StreetToolMaker GetStreetToolMaker()
{
  return gStreet.Get();
}

CraterToolMaker InstallCraterToolMaker(CraterToolMaker maker)
{
  return gCrater.Exchange(std::move(maker));
}

CraterToolMaker GetCraterToolMaker()
{
  return gCrater.Get();
}

SymbolOfMaker InstallSymbolOfMaker(SymbolOfMaker maker)
{
  return gSymbolOf.Exchange(std::move(maker));
}

SymbolOfMaker GetSymbolOfMaker()
{
  return gSymbolOf.Get();
}

StructureToolMaker InstallStructureToolMaker(StructureToolMaker maker)
{
  return gStructure.Exchange(std::move(maker));
}

StructureToolMaker GetStructureToolMaker()
{
  return gStructure.Get();
}

FormItemToolMaker InstallFormItemToolMaker(FormItemToolMaker maker)
{
  return gFormItem.Exchange(std::move(maker));
}

FormItemToolMaker GetFormItemToolMaker()
{
  return gFormItem.Get();
}

std::unique_ptr<kShape> MakeToolLine(std::unique_ptr<outlineFigure> figure)
{
  const LineToolShapes lines = gLines.Get();
  return lines.makeLine ? lines.makeLine(std::move(figure)) : nullptr;
}

std::unique_ptr<kShape> MakeToolTape(const SPoint& start, const SPoint& end)
{
  const LineToolShapes lines = gLines.Get();
  return lines.makeTape ? lines.makeTape(start, end) : nullptr;
}

std::unique_ptr<kShape> MakeToolParking(const SPoint& start, const SPoint& end, std::int32_t stallWidth,
                                        std::int32_t stallLength)
{
  const LineToolShapes lines = gLines.Get();
  return lines.makeParking ? lines.makeParking(start, end, stallWidth, stallLength) : nullptr;
}

std::unique_ptr<kShape> MakeToolStripe(std::unique_ptr<olPolyArc> path)
{
  const LineToolShapes lines = gLines.Get();
  return lines.makeStripe ? lines.makeStripe(std::move(path)) : nullptr;
}

std::unique_ptr<kShape> MakeToolCallout(std::unique_ptr<olLn> line)
{
  const CalloutToolShapes callouts = gCallouts.Get();
  return callouts.makeCallout ? callouts.makeCallout(std::move(line)) : nullptr;
}

std::unique_ptr<kShape> MakeToolFieldPoint(const SPoint& position)
{
  const FieldToolShapes shapes = gFieldShapes.Get();
  return shapes.makeFieldPoint ? shapes.makeFieldPoint(position) : nullptr;
}

std::unique_ptr<kShape> MakeToolReferencePoint(const SPoint& position)
{
  const FieldToolShapes shapes = gFieldShapes.Get();
  return shapes.makeReferencePoint ? shapes.makeReferencePoint(position) : nullptr;
}

std::unique_ptr<kShape> MakeToolSampleNet()
{
  const FieldToolShapes shapes = gFieldShapes.Get();
  return shapes.makeSampleNet ? shapes.makeSampleNet() : nullptr;
}

std::unique_ptr<kShape> MakeToolStreet(int lanes, std::int32_t laneWidth, bool shoulders, std::int32_t shoulderWidth)
{
  const StreetToolMaker maker = gStreet.Get();
  return maker ? maker(lanes, laneWidth, shoulders, shoulderWidth) : nullptr;
}

std::unique_ptr<kShape> MakeToolCrater(const SRect& rect, double depth)
{
  const CraterToolMaker maker = gCrater.Get();
  return maker ? maker(rect, depth) : nullptr;
}

std::unique_ptr<kShape> MakeSymbolOf(std::unique_ptr<kShape> shape)
{
  const SymbolOfMaker maker = gSymbolOf.Get();
  return maker ? maker(std::move(shape)) : nullptr;
}

std::unique_ptr<kShape> MakeToolStructure()
{
  const StructureToolMaker maker = gStructure.Get();
  return maker ? maker() : nullptr;
}

std::unique_ptr<kShape> MakeToolFormItem(const std::string& className, const SRect& rect, const std::string& name)
{
  const FormItemToolMaker maker = gFormItem.Get();
  return maker ? maker(className, rect, name) : nullptr;
}

void SetToolLineFigure(kShape& line, std::unique_ptr<outlineFigure> figure)
{
  const LineToolShapes lines = gLines.Get();
  if (lines.setLineFigure)
    lines.setLineFigure(line, std::move(figure));
}

bool IsToolCallout(const kShape& shape)
{
  const CalloutToolShapes callouts = gCallouts.Get();
  return callouts.isCallout && callouts.isCallout(shape);
}

void SetToolCalloutFlag(kShape& callout, BYTE flag)
{
  const CalloutToolShapes callouts = gCallouts.Get();
  if (callouts.setCalloutFlag)
    callouts.setCalloutFlag(callout, flag);
}

std::int32_t ToolCalloutSize(const kShape& callout)
{
  const CalloutToolShapes callouts = gCallouts.Get();
  return callouts.calloutSize ? callouts.calloutSize(callout) : 0;
}

void SetToolCalloutSize(kShape& callout, std::int32_t size)
{
  const CalloutToolShapes callouts = gCallouts.Get();
  if (callouts.setCalloutSize)
    callouts.setCalloutSize(callout, size);
}
