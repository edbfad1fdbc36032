/*
 * Lets the drawing tools create and adjust shapes without depending on the shapes' own classes.
 * Eight slots hold the makers, and each Make or Set function copies the content of its slot, tests
 * the callback it needs and forwards its arguments unchanged. Figures and shapes passed as
 * unique_ptr move on into the maker; without one they are destroyed when the function returns. The
 * figure headers are included because destroying such a pointer needs the complete type.
 */
#include "drawing/layerservices/ToolShapeServices.h"

#include "core/seams/module/ServiceSlot.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "geometry/figures/outline/outlineFigure.h"
#include "shapes/shape/kShape.h"

#include <utility>

namespace {
// One slot per installing subsystem, so that none of them depends on another's order.
ServiceSlot<LineToolShapes> gLineToolShapes;
ServiceSlot<CalloutToolShapes> gCalloutToolShapes;
ServiceSlot<FieldToolShapes> gFieldToolShapes;
// From here on a slot holds one bare std::function instead of a struct, so the forwarding
// functions test the slot's content itself.
ServiceSlot<StreetToolMaker> gStreetToolMaker;
ServiceSlot<CraterToolMaker> gCraterToolMaker;
ServiceSlot<SymbolOfMaker> gSymbolOfMaker;
ServiceSlot<StructureToolMaker> gStructureToolMaker;
ServiceSlot<FormItemToolMaker> gFormItemToolMaker;
}  // namespace

// The set is replaced as a whole, not merged. Installing one with only makeTape filled makes
// MakeToolLine answer null, even if the earlier set had a makeLine. To change one maker, start
// from a copy of the current set. The returned set can be installed again later to restore the
// earlier state.
LineToolShapes InstallLineToolShapes(LineToolShapes shapes)
{
  return gLineToolShapes.Exchange(std::move(shapes));
}

LineToolShapes GetLineToolShapes()
{
  return gLineToolShapes.Get();
}

CalloutToolShapes InstallCalloutToolShapes(CalloutToolShapes shapes)
{
  return gCalloutToolShapes.Exchange(std::move(shapes));
}

CalloutToolShapes GetCalloutToolShapes()
{
  return gCalloutToolShapes.Get();
}

FieldToolShapes InstallFieldToolShapes(FieldToolShapes shapes)
{
  return gFieldToolShapes.Exchange(std::move(shapes));
}

FieldToolShapes GetFieldToolShapes()
{
  return gFieldToolShapes.Get();
}

StreetToolMaker InstallStreetToolMaker(StreetToolMaker maker)
{
  return gStreetToolMaker.Exchange(std::move(maker));
}

StreetToolMaker GetStreetToolMaker()
{
  return gStreetToolMaker.Get();
}

CraterToolMaker InstallCraterToolMaker(CraterToolMaker maker)
{
  return gCraterToolMaker.Exchange(std::move(maker));
}

CraterToolMaker GetCraterToolMaker()
{
  return gCraterToolMaker.Get();
}

SymbolOfMaker InstallSymbolOfMaker(SymbolOfMaker maker)
{
  return gSymbolOfMaker.Exchange(std::move(maker));
}

SymbolOfMaker GetSymbolOfMaker()
{
  return gSymbolOfMaker.Get();
}

StructureToolMaker InstallStructureToolMaker(StructureToolMaker maker)
{
  return gStructureToolMaker.Exchange(std::move(maker));
}

StructureToolMaker GetStructureToolMaker()
{
  return gStructureToolMaker.Get();
}

FormItemToolMaker InstallFormItemToolMaker(FormItemToolMaker maker)
{
  return gFormItemToolMaker.Exchange(std::move(maker));
}

FormItemToolMaker GetFormItemToolMaker()
{
  return gFormItemToolMaker.Get();
}

std::unique_ptr<kShape> MakeToolLine(std::unique_ptr<outlineFigure> figure)
{
  const LineToolShapes lines = gLineToolShapes.Get();
  // The figure is moved only when there is a maker to take it. Either way the caller no longer
  // owns it, so a null answer does not give the figure back.
  return lines.makeLine ? lines.makeLine(std::move(figure)) : nullptr;
}

std::unique_ptr<kShape> MakeToolTape(const SPoint& start, const SPoint& end)
{
  const LineToolShapes lines = gLineToolShapes.Get();
  return lines.makeTape ? lines.makeTape(start, end) : nullptr;
}

std::unique_ptr<kShape> MakeToolParking(const SPoint& start, const SPoint& end, std::int32_t stallWidth,
                                        std::int32_t stallLength)
{
  const LineToolShapes lines = gLineToolShapes.Get();
  // The width comes before the length and both have the same type, so the compiler will not notice
  // if they are swapped. Neither is checked here.
  return lines.makeParking ? lines.makeParking(start, end, stallWidth, stallLength) : nullptr;
}

std::unique_ptr<kShape> MakeToolStripe(std::unique_ptr<olPolyArc> path)
{
  const LineToolShapes lines = gLineToolShapes.Get();
  // The path is used up even when the answer is null.
  return lines.makeStripe ? lines.makeStripe(std::move(path)) : nullptr;
}

std::unique_ptr<kShape> MakeToolCallout(std::unique_ptr<olLn> line)
{
  const CalloutToolShapes callouts = gCalloutToolShapes.Get();
  return callouts.makeCallout ? callouts.makeCallout(std::move(line)) : nullptr;
}

std::unique_ptr<kShape> MakeToolFieldPoint(const SPoint& position)
{
  const FieldToolShapes shapes = gFieldToolShapes.Get();
  return shapes.makeFieldPoint ? shapes.makeFieldPoint(position) : nullptr;
}

std::unique_ptr<kShape> MakeToolReferencePoint(const SPoint& position)
{
  const FieldToolShapes shapes = gFieldToolShapes.Get();
  // Each maker is tested by itself, so a set may offer field points and still answer null for
  // reference points.
  return shapes.makeReferencePoint ? shapes.makeReferencePoint(position) : nullptr;
}

std::unique_ptr<kShape> MakeToolSampleNet()
{
  const FieldToolShapes shapes = gFieldToolShapes.Get();
  return shapes.makeSampleNet ? shapes.makeSampleNet() : nullptr;
}

std::unique_ptr<kShape> MakeToolStreet(int lanes, std::int32_t laneWidth, bool shoulders, std::int32_t shoulderWidth)
{
  const StreetToolMaker maker = gStreetToolMaker.Get();
  // The shoulder width is passed on even when shoulders is false; what to do with it is left to
  // the maker.
  return maker ? maker(lanes, laneWidth, shoulders, shoulderWidth) : nullptr;
}

std::unique_ptr<kShape> MakeToolCrater(const SRect& rect, double depth)
{
  const CraterToolMaker maker = gCraterToolMaker.Get();
  return maker ? maker(rect, depth) : nullptr;
}

std::unique_ptr<kShape> MakeSymbolOf(std::unique_ptr<kShape> shape)
{
  const SymbolOfMaker maker = gSymbolOfMaker.Get();
  // The shape was taken over by value, so with no maker installed it is destroyed and the caller
  // gets null. A caller that must keep its shape in that case has to test GetSymbolOfMaker before
  // handing it over.
  return maker ? maker(std::move(shape)) : nullptr;
}

std::unique_ptr<kShape> MakeToolStructure()
{
  const StructureToolMaker maker = gStructureToolMaker.Get();
  return maker ? maker() : nullptr;
}

std::unique_ptr<kShape> MakeToolFormItem(const std::string& className, const SRect& rect, const std::string& name)
{
  const FormItemToolMaker maker = gFormItemToolMaker.Get();
  // Null has two causes that the caller cannot tell apart here: no maker is installed, or the
  // maker does not know the class name.
  return maker ? maker(className, rect, name) : nullptr;
}

void SetToolLineFigure(kShape& line, std::unique_ptr<outlineFigure> figure)
{
  const LineToolShapes lines = gLineToolShapes.Get();
  // Without the callback the line keeps the figure it has, and the one passed in is destroyed on
  // return. No result reports which of the two happened.
  if (lines.setLineFigure)
    lines.setLineFigure(line, std::move(figure));
}

bool IsToolCallout(const kShape& shape)
{
  const CalloutToolShapes callouts = gCalloutToolShapes.Get();
  // False can also mean that no callouts are installed, in which case the shape is not looked at.
  return callouts.isCallout && callouts.isCallout(shape);
}

void SetToolCalloutFlag(kShape& callout, BYTE flag)
{
  const CalloutToolShapes callouts = gCalloutToolShapes.Get();
  if (callouts.setCalloutFlag)
    callouts.setCalloutFlag(callout, flag);
}

std::int32_t ToolCalloutSize(const kShape& callout)
{
  const CalloutToolShapes callouts = gCalloutToolShapes.Get();
  // The 0 for a missing callback looks the same as a callout whose size is 0, so the result alone
  // does not show whether callouts are installed.
  return callouts.calloutSize ? callouts.calloutSize(callout) : 0;
}

void SetToolCalloutSize(kShape& callout, std::int32_t size)
{
  const CalloutToolShapes callouts = gCalloutToolShapes.Get();
  // The size is forwarded without a range check, and the call has no effect while the callback is
  // missing.
  if (callouts.setCalloutSize)
    callouts.setCalloutSize(callout, size);
}
