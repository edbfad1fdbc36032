/*
 * Gives lower-level code the means to create and query line shapes without naming their classes:
 * each service receives small functions that build the shapes or look into them. The functions
 * capture nothing, so they can be called at any time after installation. Makers hand ownership of
 * the new shape to the caller and return null where the input cannot make one. Two service tables
 * are extended through a copy that must be set back to take effect, while the tool table is built
 * here from the start.
 */
#include "shapes-symbols/lines/LineShapesStartup.h"

#include "casebook/reports/NavigatorShapes.h"
#include "drawing/layerservices/LayerShapeServices.h"
#include "drawing/layerservices/SymbolShapeServices.h"
#include "drawing/layerservices/ToolShapeServices.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/figure/FigureShapeFactory.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "shapes-symbols/lines/kFrStrp.h"
#include "shapes-symbols/lines/kLnParking.h"
#include "shapes-symbols/lines/kLnTp.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes-symbols/lines/kStructDimLine.h"
#include "shapes/seams/FreeStripeServices.h"

#include <algorithm>

namespace {
// Null when the shape is not a line. The cast is needed because the shape's query is not const;
// the result is const again, so callers cannot change the line through it.
const kLnWrap* AsLine(const kShape& shape)
{
  return const_cast<kShape&>(shape).Qry_AsLnWrap();
}
}  // namespace

void InstallLineShapes()
{
  InstallLineShapeMaker([](std::unique_ptr<outlineFigure> figure) -> std::unique_ptr<CObject> {
    return figure ? std::make_unique<kLnWrap>(std::move(figure)) : nullptr;
  });

  LineToolShapes tools;
  tools.makeLine = [](std::unique_ptr<outlineFigure> figure) -> std::unique_ptr<kShape> {
    return figure ? std::make_unique<kLnWrap>(std::move(figure)) : nullptr;
  };
  // A shape that is not a line is left alone, and the figure passed in is then simply destroyed.
  tools.setLineFigure = [](kShape& line, std::unique_ptr<outlineFigure> figure) {
    if (kLnWrap* wrap = line.Qry_AsLnWrap())
      wrap->SetFigure(std::move(figure));
  };
  tools.makeTape = [](const SPoint& start, const SPoint& end) -> std::unique_ptr<kShape> {
    return std::make_unique<kLnTp>(start, end, false, SPoint(0, 0));
  };
  tools.makeParking = [](const SPoint& start, const SPoint& end, std::int32_t stallWidth,
                         std::int32_t stallLength) -> std::unique_ptr<kShape> {
    return std::make_unique<kLnParking>(start, end, stallWidth, stallLength, SPoint(0, 0));
  };
  // The stripe tool's stripe runs along the drawn path; none without the streets' stripe figure.
  tools.makeStripe = [](std::unique_ptr<olPolyArc> path) -> std::unique_ptr<kShape> {
    if (!kFrStrp::Qry_CanMake())
      return nullptr;
    return std::make_unique<kFrStrp>(std::move(path));
  };
  InstallLineToolShapes(std::move(tools));
  SetFreeStripeServices({[](std::unique_ptr<outlineFigure> stripe) -> std::unique_ptr<kShape> {
    return kFrStrp::FromStripe(std::move(stripe));
  }});

  // Starts from the table now installed and replaces three entries. Starting from an empty one
  // would wipe out the functions others have put there.
  SymbolShapeServices symbols = GetSymbolShapeServices();
  symbols.lineFigure = [](const kShape& line) -> std::unique_ptr<outlineFigure> {
    const kLnWrap* wrap = AsLine(line);
    const outlineFigure* figure = wrap != nullptr ? wrap->Qry_Line() : nullptr;
    // The caller gets a clone it owns, so changing it leaves the line's own figure untouched.
    return figure != nullptr ? DowncastFigure<outlineFigure>(figure->Clone()) : nullptr;
  };
  symbols.makeArcLine = [](const SPoint& start, const SPoint& end, bool flag,
                           const SPoint& centre) -> std::unique_ptr<kShape> {
    return std::make_unique<kLnWrap>(start, end, flag, centre);
  };
  symbols.setupLineInLayer = [](kShape& line, kDrawing& drawing, DWORD layerId) {
    if (kLnWrap* wrap = line.Qry_AsLnWrap())
      wrap->Exec_MakeDimensionLine(drawing, layerId);
  };
  SetSymbolShapeServices(std::move(symbols));

  LayerShapeServices layers = GetLayerShapeServices();
  layers.linePointAt = [](const kShape& line, double fraction) {
    const kLnWrap* wrap = AsLine(line);
    if (wrap == nullptr)
      return SPoint();
    return wrap->Qry_Figure().Qry_PointAtDistance(std::clamp(fraction, 0.0, 1.0) * wrap->Qry_Length());
  };
  SetLayerShapeServices(std::move(layers));

  // A path needs two points at least; with fewer the maker returns null, which its caller has to
  // expect.
  InstallNavigatorLineMaker([](const std::vector<SPoint>& points) -> std::unique_ptr<kShape> {
    if (points.size() < 2)
      return nullptr;
    SPointArray path;
    for (const SPoint& point : points)
      path.Add(point);
    return std::make_unique<kLnWrap>(std::make_unique<olPolyArc>(path));
  });

  InstallStructDimLines();
}

void InstallStructDimLines()
{
  SetStructDimLineServices({[](const SPoint& start, const SPoint& end) -> std::unique_ptr<IStructDimLine> {
    return std::make_unique<kStructDimLine>(start, end);
  }});
}
