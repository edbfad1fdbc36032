/*
 * Gives the drawing tools functions that make a kCallout and reach its arrowhead. Those that
 * receive a shape test its type by dynamic_cast, so setters leave other shapes unchanged and the
 * size query answers 0 for them.
 */
#include "shapes-symbols/callout/CalloutStartup.h"

#include "drawing/layerservices/ToolShapeServices.h"
#include "shapes-symbols/callout/kCallout.h"

namespace {
kCallout* AsCalloutShape(kShape& shape)
{
  return dynamic_cast<kCallout*>(&shape);
}
}  // namespace

void InstallCallouts()
{
  CalloutToolShapes tools;
  tools.makeCallout = [](std::unique_ptr<olLn> line) -> std::unique_ptr<kShape> {
    // Without a line the callout gets a leader of zero length and an empty box, not the 10 by 10
    // one.
    return line ? std::make_unique<kCallout>(*line) : std::make_unique<kCallout>();
  };
  tools.isCallout = [](const kShape& shape) { return dynamic_cast<const kCallout*>(&shape) != nullptr; };
  // The tools' flag is the arrowhead's kind, their size its size.
  tools.setCalloutFlag = [](kShape& shape, BYTE flag) {
    if (kCallout* callout = AsCalloutShape(shape))
      callout->Qry_Arrow().Style = flag;
  };
  tools.calloutSize = [](const kShape& shape) {
    const auto* callout = dynamic_cast<const kCallout*>(&shape);
    return callout != nullptr ? callout->Qry_Arrow().WidthLu : 0;
  };
  tools.setCalloutSize = [](kShape& shape, std::int32_t size) {
    if (kCallout* callout = AsCalloutShape(shape))
      callout->Qry_Arrow().SetSize(size);
  };
  InstallCalloutToolShapes(std::move(tools));
}
