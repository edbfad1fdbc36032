/*
 * Fills the service tables through which other code makes and queries symbols without naming the
 * concrete symbol classes. Each entry is a lambda without captures that takes and returns base
 * shapes, so the ones given an existing shape find its real class by dynamic_cast and answer a
 * mismatch with nothing or an empty value. The tables must be installed before anything calls
 * through them.
 */
#include "shapes-symbols/symbol/SymbolShapesStartup.h"

#include "casebook/reports/NavigatorShapes.h"
#include "drawing/layerservices/LayerShapeServices.h"
#include "drawing/layerservices/SymbolShapeServices.h"
#include "drawing/layerservices/ToolShapeServices.h"
#include "drawing/rows/kEvidLink.h"
#include "shapes-symbols/symbol/kIcon.h"
#include "shapes-symbols/symbol/kLinkSymb.h"
#include "shapes-symbols/symbol/kNavItem.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/seams/ShapeFamilyServices.h"
#include "shapes/seams/SymbolMakerServices.h"

#include <algorithm>
#include <array>

void InstallSymbolShapes()
{
  // The current table is fetched, changed and set back, so entries installed by others survive;
  // the two tables below are handled likewise.
  SymbolMakerServices maker = GetSymbolMakerServices();
  maker.makeSymbol = [](std::vector<std::unique_ptr<kShape>> members) -> std::unique_ptr<kShape> {
    // An empty list also counts as having no member, so it yields null rather than an empty
    // symbol.
    if (std::none_of(members.begin(), members.end(), [](const auto& member) { return member != nullptr; }))
      return nullptr;
    return std::make_unique<kRSymb>(members);
  };
  SetSymbolMakerServices(std::move(maker));

  SymbolShapeServices symbols = GetSymbolShapeServices();
  symbols.makeGroupOfCopies = [](const kShapeColl& shapes, int labelPosition) -> std::unique_ptr<kShape> {
    return std::make_unique<kRSymb>(shapes, labelPosition);
  };
  symbols.recordLineWidths = [](kShape& group, const kDgmScale& scale) {
    // A group of another class is left unchanged.
    if (auto* symbol = dynamic_cast<kRSymb*>(&group))
      symbol->Exec_InitLineWidthMemory(scale);
  };
  symbols.fillWhite = [](kShape& group) {
    if (auto* symbol = dynamic_cast<kRSymb*>(&group))
      symbol->Exec_OutlineOnly();
  };
  symbols.makeLinkSymbol = [](const kShape& group, const std::string& linkText) -> std::unique_ptr<kShape> {
    const auto* symbol = dynamic_cast<const kRSymb*>(&group);
    // The link symbol is built from a copy of the symbol, so the group passed in stays as it was.
    return symbol != nullptr ? std::make_unique<kLinkSymb>(*symbol, linkText) : nullptr;
  };
  SetSymbolShapeServices(std::move(symbols));

  InstallSymbolOfMaker([](std::unique_ptr<kShape> shape) -> std::unique_ptr<kShape> {
    return shape ? std::make_unique<kRSymb>(std::move(shape)) : nullptr;
  });

  InstallIconMaker([](std::vector<std::unique_ptr<kShape>> members) -> std::unique_ptr<kShape> {
    return std::make_unique<kIcon>(members);
  });

  InstallNavItemMaker([](std::vector<std::unique_ptr<kShape>> parts) -> std::unique_ptr<kShape> {
    return std::make_unique<kNavItem>(parts);
  });

  LayerShapeServices layers = GetLayerShapeServices();
  layers.evidLink = [](const kShape& linkSymbol, int drawingIndex, DWORD layerId) -> std::unique_ptr<kEvidLink> {
    const auto* link = dynamic_cast<const kLinkSymb*>(&linkSymbol);
    std::vector<std::unique_ptr<kEvidLink>> found;
    // At most one link is collected, and none when the symbol links no item; a null result
    // therefore covers both that case and a shape that is no link symbol.
    if (link != nullptr)
      link->Exec_CollectEvidLink(static_cast<DWORD>(drawingIndex), layerId, found);
    return found.empty() ? nullptr : std::move(found.front());
  };
  layers.linkTarget = [](const kShape& linkSymbol) {
    const auto* link = dynamic_cast<const kLinkSymb*>(&linkSymbol);
    return link != nullptr ? link->Qry_LinkTarget() : std::string();
  };
  layers.linkCorners = [](const kShape& linkSymbol) {
    const auto* link = dynamic_cast<const kLinkSymb*>(&linkSymbol);
    // A shape of another class gives four default points, so callers always receive an array of
    // the same size.
    return link != nullptr ? link->Qry_OrientedRect().Qry_Corners() : std::array<SPoint, 4>{};
  };
  SetLayerShapeServices(std::move(layers));
}
