// The probes of the symbols start-up makes through the lower layers' seams, and of the symbol and
// template libraries the module object holds.

#include "casebook/reports/NavigatorShapes.h"
#include "core/app/CAppCommon.h"
#include "drawing/drawings/DrawingSymbolsStartup.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/LayerShapeServices.h"
#include "drawing/layerservices/SymbolShapeServices.h"
#include "drawing/layerservices/ToolShapeServices.h"
#include "drawing/rows/kEvidLink.h"
#include "module/probes/ModuleProbes.h"
#include "shapes-symbols/artic/kArtic.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/ShapeFamilyServices.h"
#include "shapes/seams/SymbolMakerServices.h"
#include "shapes/seams/SymbolRingServices.h"
#include "symbols/manager/CSymbolMgr.h"
#include "symbols/ui/SymbolBrowserInstall.h"
#include "templates/manager/CTemplateMgr.h"
#include "ui/sidebars/SymbolBarInstall.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// One 38 x 18 rectangle, the member of the symbols made here.
std::vector<std::unique_ptr<kShape>> OneRectangle()
{
  std::vector<std::unique_ptr<kShape>> members;
  members.push_back(std::make_unique<kCfWrap>(SPoint(0, 0), 38, 18));
  return members;
}

}  // namespace

namespace probes {

// Symbol shapes are the symbols of shape groups, of the layer's symbol code and of the symbol tool,
// and symbol rings build symbols from drawings.
int SymbolShapes()
{
  const SymbolMakerServices maker = GetSymbolMakerServices();
  const SymbolShapeServices symbols = GetSymbolShapeServices();
  const SymbolOfMaker makeSymbolOf = GetSymbolOfMaker();
  if (!maker.makeSymbol || !symbols.makeGroupOfCopies || !symbols.recordLineWidths || !symbols.fillWhite ||
      !makeSymbolOf || !GetDrawingSymbolServices().makeSymbol)
    return 0;
  std::vector<std::unique_ptr<kShape>> members = OneRectangle();
  // 38 x 18 rectangles, 40 x 20 with the unit of margin every shape's bounds add.
  members.push_back(std::make_unique<kCfWrap>(SPoint(100, 0), 38, 18));
  const std::unique_ptr<kShape> group = maker.makeSymbol(std::move(members));
  const std::unique_ptr<kShape> single = makeSymbolOf(std::make_unique<kCfWrap>(SPoint(0, 0), 40, 20));
  const auto* symbol = dynamic_cast<const kRSymb*>(group.get());
  return symbol != nullptr && symbol->Qry_Members().Qry_Count() == 2 &&
                 symbol->Qry_Bounds() == SRect(-20, 10, 120, -10) &&
                 dynamic_cast<const kRSymb*>(single.get()) != nullptr
             ? 1
             : 0;
}

// Icons, navigation items and link symbols are the symbol kinds objects, the navigator and the
// layer's link code make, and a link symbol yields its evidence link and target.
int SymbolKinds()
{
  const IconMaker makeIcon = GetIconMaker();
  const NavItemMaker navItem = GetNavItemMaker();
  const SymbolShapeServices symbols = GetSymbolShapeServices();
  const LayerShapeServices layers = GetLayerShapeServices();
  if (!makeIcon || !navItem || !symbols.makeLinkSymbol || !layers.evidLink || !layers.linkTarget)
    return 0;
  const std::unique_ptr<kShape> icon = makeIcon(OneRectangle());
  const std::unique_ptr<kShape> item = navItem(OneRectangle());
  const kRSymb group(std::move(OneRectangle().front()));
  const std::unique_ptr<kShape> link = symbols.makeLinkSymbol(group, "Scene 2");
  if (!icon || !IsOfClassNamed(*icon, "kIcon") || !item || !IsOfClassNamed(*item, "kNavItem") || !link ||
      !IsOfClassNamed(*link, "kLinkSymb"))
    return 0;
  const std::unique_ptr<kEvidLink> evidence = layers.evidLink(*link, 3, 4);
  return layers.linkTarget(*link) == "Scene 2" && evidence && evidence->Qry_Text() == "Scene 2" &&
                 evidence->Qry_Path() == kShapePath(3, 4, link->Qry_Id(), 0)
             ? 1
             : 0;
}

// The articulated symbol is the one the layer's symbol code makes.
int ArticulatedSymbols()
{
  const SymbolShapeServices symbols = GetSymbolShapeServices();
  if (!symbols.makeArticulated)
    return 0;
  std::vector<std::unique_ptr<kShape>> parts = OneRectangle();
  parts.back()->SetProperty(kArtic::kPropName, "ArticPrimary");
  const std::unique_ptr<kShape> artic = symbols.makeArticulated(std::move(parts));
  const auto* symbol = dynamic_cast<const kArtic*>(artic.get());
  return symbol != nullptr && symbol->Qry_PrimaryId() == 1 && symbol->Qry_DisplayParts().Qry_Count() == 1 ? 1 : 0;
}

// The module object's symbol manager is the symbol library's, symbol rings look their symbols up in
// its catalogue and open their documents through it, the editor frame's symbol bar is the shell's and
// the diagram editor view's symbol panels are the library's browsers.
int SymbolLibrary()
{
  const CAppCommon* app = GetAppCommon();
  const auto* manager = app ? dynamic_cast<const CSymbolMgr*>(app->GetSymbolMgr()) : nullptr;
  const SymbolDictionaryServices dictionary = GetSymbolDictionaryServices();
  const bool browsing = IsSymbolBrowserInstalled() && IsSymbolBarInstalled();
  return manager != nullptr && dictionary.lookup && dictionary.openDocument && browsing ? 1 : 0;
}

// The module object's template manager is the template library's, whose catalogue the core reaches
// through its seam.
int TemplateLibrary()
{
  const CAppCommon* app = GetAppCommon();
  auto* manager = app ? dynamic_cast<CTemplateMgr*>(app->GetTemplateMgr()) : nullptr;
  return manager != nullptr && manager->GetDictionary() != nullptr ? 1 : 0;
}

}  // namespace probes
