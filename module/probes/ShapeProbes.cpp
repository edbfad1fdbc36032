// The probes of the shapes start-up makes through the lower layers' seams: closed figures, lines,
// callouts, craters, linear symbols, the fill's XML form and the shape commands.

#include "casebook/reports/NavigatorShapes.h"
#include "core/display/viColor.h"
#include "drawing/commands/kCmd.h"
#include "drawing/commands/kCmdKinds.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/LayerShapeServices.h"
#include "drawing/layerservices/SymbolShapeServices.h"
#include "drawing/layerservices/ToolShapeServices.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/cfRndRect.h"
#include "geometry/figures/closed/cfSq.h"
#include "geometry/figures/outline/IStripeFigure.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "module/probes/ModuleProbes.h"
#include "shapes-symbols/crater/CraterTextEntry.h"
#include "shapes-symbols/crater/kCrater.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/FillXmlServices.h"
#include "shapes/seams/FreeStripeServices.h"
#include "shapes/seams/IListMarker.h"
#include "shapes/seams/IStructDimLine.h"
#include "shapes/styles/ksFill.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace probes {

int ClosedShapes()
{
  std::vector<std::unique_ptr<closedFigure>> figures;
  figures.push_back(std::make_unique<cfRect>(SPoint(0, 0), 40, 20, 0.0));
  figures.push_back(std::make_unique<cfSq>(SPoint(0, 0), 40, 0.0));
  figures.push_back(std::make_unique<cfRndRect>(SPoint(0, 0), 40, 20, 5, 0.0));
  figures.push_back(std::make_unique<cfCirc>(SPoint(0, 0), 20));
  figures.push_back(std::make_unique<cfEllip>(SPoint(0, 0), 40, 20));
  // The polygon comes from the rectangle's conversion.
  figures.push_back(figures.front()->ToPolygon());
  for (const auto& figure : figures)
    if (!figure || dynamic_cast<kCfWrap*>(figure->CreateShape().get()) == nullptr)
      return 0;
  return dynamic_cast<cfPolyg*>(figures.back().get()) != nullptr && figures.front()->ToEllipse() ? 1 : 0;
}

// The shapes of open figures, of the line, tape and parking tools, of the symbol code (with the
// drawing's dimension lines), of the navigator and of the structures' dimension lines; the stripe tool
// and the street stripe's preview make free stripes.
int LineShapes()
{
  const olLn line(SPoint(0, 0), SPoint(100, 0));
  const std::unique_ptr<CObject> shape = line.CreateShape();
  if (dynamic_cast<kLnWrap*>(shape.get()) == nullptr)
    return 0;
  const LineToolShapes tools = GetLineToolShapes();
  const SymbolShapeServices symbols = GetSymbolShapeServices();
  const LayerShapeServices layers = GetLayerShapeServices();
  const NavigatorLineMaker navigatorLine = GetNavigatorLineMaker();
  // The layer's measuring tape and parking tools make the tape and the stall row.
  const std::unique_ptr<kShape> tape = tools.makeTape ? tools.makeTape(SPoint(0, 0), SPoint(100, 0)) : nullptr;
  const std::unique_ptr<kShape> parking =
      tools.makeParking ? tools.makeParking(SPoint(0, 0), SPoint(100, 0), 20, 40) : nullptr;
  if (!tape || !IsOfClassNamed(*tape, "kLnTp") || !parking || !IsOfClassNamed(*parking, "kLnParking"))
    return 0;
  // A structure's dimension line is the line shapes' class.
  const StructDimLineServices dimLines = GetStructDimLineServices();
  const std::unique_ptr<IStructDimLine> wallLine =
      dimLines.make ? dimLines.make(SPoint(0, 0), SPoint(100, 0)) : nullptr;
  if (!wallLine || !IsOfClassNamed(wallLine->Qry_LineShape(), "kStructDimLine"))
    return 0;
  // Free stripes around the streets' stripe figure, from the stripe tool and the street stripe's preview.
  SPointArray stripePath;
  stripePath.Add(SPoint(0, 0));
  stripePath.Add(SPoint(100, 0));
  const std::unique_ptr<kShape> stripe =
      tools.makeStripe ? tools.makeStripe(std::make_unique<olPolyArc>(stripePath)) : nullptr;
  const FreeStripeServices freeStripes = GetFreeStripeServices();
  const StripeFigures stripeFigures = GetStripeFigures();
  const std::unique_ptr<kShape> preview =
      freeStripes.makeFromStripe && stripeFigures.make
          ? freeStripes.makeFromStripe(stripeFigures.make(std::make_unique<olLn>(SPoint(0, 0), SPoint(100, 0))))
          : nullptr;
  if (!stripe || !IsOfClassNamed(*stripe, "kFrStrp") || !preview || !IsOfClassNamed(*preview, "kFrStrp"))
    return 0;
  if (!tools.makeLine || !tools.setLineFigure || !symbols.lineFigure || !symbols.makeArcLine ||
      !symbols.setupLineInLayer || !layers.linePointAt || !navigatorLine)
    return 0;
  // The drawing's new dimension line is set up as one, with arrows at both ends.
  kDrawing drawing;
  const std::unique_ptr<kShape> dimension = drawing.Qry_NewDimensionLine(0);
  const kLnWrap* dimensionLine = dimension ? dimension->Qry_AsLnWrap() : nullptr;
  if (dimensionLine == nullptr || dimensionLine->Qry_DimensionFlag() != 1 || !dimensionLine->Qry_TerminatorAtStart() ||
      !dimensionLine->Qry_TerminatorAtEnd())
    return 0;
  const std::unique_ptr<kShape> drawn = tools.makeLine(std::make_unique<olLn>(SPoint(0, 0), SPoint(100, 0)));
  const std::unique_ptr<kShape> tree = navigatorLine({SPoint(0, 0), SPoint(0, 50), SPoint(50, 50)});
  return drawn && drawn->Qry_AsLnWrap() != nullptr && layers.linePointAt(*drawn, 0.5) == SPoint(50, 0) && tree &&
                 tree->Qry_AsLnWrap() != nullptr
             ? 1
             : 0;
}

// The callout tool's shape is a callout the tools recognise, whose arrowhead kind and size they set
// and read; the custom list marker is a callout the drawing's marker refresh reaches.
int Callouts()
{
  const std::unique_ptr<CObject> marker(CRuntimeClass::CreateObject("kCustomListMarker"));
  const auto* markerShape = dynamic_cast<const kShape*>(marker.get());
  const CalloutToolShapes tools = GetCalloutToolShapes();
  if (markerShape == nullptr || !IsListMarker(*markerShape) ||
      dynamic_cast<const IListMarker*>(marker.get()) == nullptr || !tools.isCallout || !tools.isCallout(*markerShape))
    return 0;
  if (!tools.makeCallout || !tools.setCalloutFlag || !tools.calloutSize || !tools.setCalloutSize)
    return 0;
  const std::unique_ptr<kShape> callout = tools.makeCallout(std::make_unique<olLn>(SPoint(0, 0), SPoint(100, 0)));
  if (!callout || !IsOfClassNamed(*callout, "kCallout") || !tools.isCallout(*callout))
    return 0;
  tools.setCalloutFlag(*callout, 1);
  tools.setCalloutSize(*callout, 12);
  return tools.calloutSize(*callout) == 12 && callout->Qry_LinkedShapeId() == 12 ? 1 : 0;
}

// The crater tool's maker takes the depth, and the in-place label entry is installed.
int Craters()
{
  const CraterToolMaker makeCrater = GetCraterToolMaker();
  if (!makeCrater || !GetCraterTextEntry().open)
    return 0;
  const std::unique_ptr<kShape> crater = makeCrater(SRect(0, 500, 500, 0), 2500.0);
  const auto* real = dynamic_cast<const kCrater*>(crater.get());
  return real != nullptr && real->Qry_Depth() == 2500.0 ? 1 : 0;
}

// The shadow line and the linear symbol are the layer's line symbol shapes.
int LinearSymbols()
{
  const SymbolShapeServices symbols = GetSymbolShapeServices();
  if (!symbols.makeLineShadow || !symbols.makeLineSymbol || !symbols.showDimensions)
    return 0;
  const kLnWrap line(SPoint(0, 0), SPoint(100, 0), false, SPoint());
  std::vector<std::unique_ptr<kShape>> parts;
  parts.push_back(symbols.makeLineShadow(line, 10));
  const std::unique_ptr<kShape> symbol =
      symbols.makeLineSymbol(std::move(parts), std::make_unique<olLn>(SPoint(0, 0), SPoint(100, 0)));
  return symbol && std::string_view(symbol->GetRuntimeClass()->m_lpszClassName) == "kLnSymb" ? 1 : 0;
}

int FillXml()
{
  ksFill gradient;
  gradient.SetCentreGradient(0.25, 0.75, 0.5, viColor(0x0000FF), viColor(0xFFFFFF));
  const std::string text = FillToXml(gradient);
  ksFill read;
  return HasFillXml() && !text.empty() && FillFromXml(read, text) && FillToXml(read) == text ? 1 : 0;
}

int ShapeCommands()
{
  for (const char* kind :
       {"kCmdDelete", "kCmdBringToFront", "kCmdSendToBack", "kCmdOffset", "kCmdRotate", "kCmdTransform", "kCmdDrag",
        "kCmdMorphPosition", "kCmdMorphShape", "kCmdSelectShape", "kCmdZoom"})
  {
    CmdRequest request;
    request.kind = kind;
    const std::unique_ptr<kCmd> command = MakeCmd(nullptr, request);
    if (!command || std::string(command->GetRuntimeClass()->m_lpszClassName) != kind)
      return 0;
  }
  return 1;
}

}  // namespace probes
