#include "drawing/tests/SymbolShapeFakes.h"

#include "geometry/figures/outline/olLn.h"
#include "shapes/collections/kShapeColl.h"
#include "shapes/styles/kStyle.h"

#include <utility>

ScopedSymbolShapes::ScopedSymbolShapes()
{
  SymbolShapeServices services;
  // An ArcLine also gets a figure, being derived from kLnWrap; other shapes get null.
  services.lineFigure = [](const kShape& line) -> std::unique_ptr<outlineFigure> {
    const auto* wrap = dynamic_cast<const kLnWrap*>(&line);
    return wrap ? std::make_unique<olLn>(wrap->from, wrap->to) : nullptr;
  };
  services.makeArticulated = [](std::vector<std::unique_ptr<kShape>> parts) {
    auto artic = std::make_unique<kArtic>();
    artic->parts = std::move(parts);
    return std::unique_ptr<kShape>(std::move(artic));
  };
  services.makeLineShadow = [](const kShape&, std::int32_t offset) {
    return std::unique_ptr<kShape>(std::make_unique<LineShadow>(offset));
  };
  // The outline figure is not kept and dies with the call.
  services.makeLineSymbol = [](std::vector<std::unique_ptr<kShape>> parts, std::unique_ptr<outlineFigure>) {
    auto symbol = std::make_unique<kLnSymb>();
    symbol->parts = std::move(parts);
    return std::unique_ptr<kShape>(std::move(symbol));
  };
  // The unchecked cast requires a symbol that came from makeLineSymbol.
  services.showDimensions = [](kShape& symbol) { static_cast<kLnSymb&>(symbol).dimensions = true; };
  // Members are cloned, so the collection keeps its own shapes, unlike makeSymbol below, which
  // takes them over.
  services.makeGroupOfCopies = [](const kShapeColl& shapes, int labelPosition) {
    auto group = std::make_unique<kRSymb>();
    for (const auto& member : shapes.Qry_Members())
      group->members.push_back(member->Clone());
    group->labelPosition = labelPosition;
    return std::unique_ptr<kShape>(std::move(group));
  };
  services.recordLineWidths = [](kShape& group, const kDgmScale&) {
    static_cast<kRSymb&>(group).lineWidthsRecorded = true;
  };
  services.fillWhite = [](kShape& group) { static_cast<kRSymb&>(group).filledWhite = true; };
  services.makeArcLine = [](const SPoint& start, const SPoint& end, bool, const SPoint&) {
    return std::unique_ptr<kShape>(std::make_unique<ArcLine>(start, end));
  };
  // Only lines from makeArcLine fit this cast. The drawing is noted, not owned.
  services.setupLineInLayer = [](kShape& line, kDrawing& drawing, DWORD layerId) {
    auto& arc = static_cast<ArcLine&>(line);
    arc.setupLayer = layerId;
    arc.setupDrawing = &drawing;
  };
  // A link symbol over the union of the group's members.
  services.makeLinkSymbol = [](const kShape& group, const std::string& linkText) {
    auto link = std::make_unique<kLinkSymb>();
    link->group = group.Clone();
    link->linkText = linkText;
    // The union starts from the first member, so the default bounds don't enter it: (0, 10, 10, 0)
    // and (20, 30, 25, 5) give (0, 30, 25, 0). An empty group leaves the bounds as they were.
    if (const auto* symbol = dynamic_cast<const kRSymb*>(&group); symbol != nullptr && !symbol->members.empty()) {
      link->bounds = symbol->members.front()->Qry_Bounds();
      for (const auto& member : symbol->members)
        link->bounds.Union(member->Qry_Bounds());
    }
    return std::unique_ptr<kShape>(std::move(link));
  };
  m_previous = SetSymbolShapeServices(std::move(services));
  SymbolMakerServices maker;
  maker.makeSymbol = [](std::vector<std::unique_ptr<kShape>> shapes) {
    auto group = std::make_unique<kRSymb>();
    group->members = std::move(shapes);
    return std::unique_ptr<kShape>(std::move(group));
  };
  m_previousMaker = SetSymbolMakerServices(std::move(maker));
}

ScopedSymbolShapes::~ScopedSymbolShapes()
{
  SetSymbolShapeServices(std::move(m_previous));
  SetSymbolMakerServices(std::move(m_previousMaker));
}
