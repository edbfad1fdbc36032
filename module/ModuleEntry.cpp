// The control module's load and unload glue. Loading the library builds the module object and runs
// its instance start-up; unloading it runs ExitInstance and destroys the module object and the log
// while Boost.Log, a library this one depends on, is still intact.
//
// The teardown must run before the module's static objects that it uses are destroyed, both when the
// host unloads the module and when the process exits with the module loaded (a host that never
// unloads it, or any host once the module has started the window toolkit and pinned itself). At
// unload the destructor function runs first, before the static objects. At exit those objects go
// before the destructor functions, so the teardown is also registered at load as an exit handler of
// this module: it then runs before every static object built while the module loaded.

#include "afx/CRuntimeClass.h"
#include "casebook/conversions/CasebookConversions.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/CDocument.h"
#include "casebook/document/CasebookFileLoading.h"
#include "casebook/document/CasebookFormBuilderStartup.h"
#include "casebook/document/MaintenanceBatchJobs.h"
#include "casebook/document/OpenDocuments.h"
#include "casebook/reports/NavigatorShapes.h"
#include "casebook/storage/FlatCasebookBlock.h"
#include "casebook/templates/TemplateIcons.h"
#include "casebook/templates/TemplateSaving.h"
#include "casebook/xml/CasebookXmlImport.h"
#include "control/controls/CaseDataXml.h"
#include "control/controls/PrinterContexts.h"
#include "control/navigation/LinkedItems.h"
#include "control/ui/WindowProviders.h"
#include "control/ui/dialogs/CPropertyPageDialog.h"
#include "control/ui/frame/EditorFrameWindows.h"
#include "core/app/CEditorInstance.h"
#include "core/app/LibraryLoaders.h"
#include "core/app/PlenwickAppX.h"
#include "core/base/Log.h"
#include "core/display/DisplayMetricsSource.h"
#include "core/display/KeyState.h"
#include "core/display/viColor.h"
#include "core/documents/CDocManagerEx.h"
#include "core/documents/OpenNewDocument.h"
#include "core/globals/CConfigMgr.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/GlobalsStartup.h"
#include "core/globals/LoaderGlobals.h"
#include "core/seams/casebook/MaintenanceBatches.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "core/seams/desktop/FilePrompt.h"
#include "core/seams/desktop/FolderPicker.h"
#include "core/seams/model/CheckBoxBitmaps.h"
#include "core/settings/PersistentStringList.h"
#include "drawing/attachments/AttachCollStartup.h"
#include "drawing/attachments/AttachmentDrawingMakers.h"
#include "drawing/commands/kCmd.h"
#include "drawing/commands/kCmdKinds.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/DrawingSymbolsStartup.h"
#include "drawing/drawings/OpenFilePrompt.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/editcommands/EditCmdKinds.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/LayerDropServices.h"
#include "drawing/layerservices/LayerShapeServices.h"
#include "drawing/layerservices/StreetLayerServices.h"
#include "drawing/layerservices/SymbolShapeServices.h"
#include "drawing/layerservices/ToolShapeServices.h"
#include "drawing/recalcs/kCmdRecalc.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/ZerurizRowSource.h"
#include "drawing/rows/kEvidLink.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "drawing/workbook/NewCaseDrawingServices.h"
#include "forms/scripts/CLuaMgr.h"
#include "forms/startup/FormServices.h"
#include "forms/ui/dialogs/FormEditorDialogsInstall.h"
#include "geometry/PointEditor.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/ICrossedStreet.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/cfRndRect.h"
#include "geometry/figures/closed/cfSq.h"
#include "geometry/figures/closed/kRectEllipses.h"
#include "geometry/figures/figure/FigureShapeFactory.h"
#include "geometry/figures/figure/LayerStreets.h"
#include "geometry/figures/input/InformationBeep.h"
#include "geometry/figures/outline/IStripeFigure.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "geometry/kDgmScale.h"
#include "geometry/ui/PointDialog.h"
#include "measure/printing/PrintToScaleInstall.h"
#include "measure/stations/FieldMeasureInstall.h"
#include "measure/ui/printing/PrintToScaleDialog.h"
#include "measure/ui/stations/StationLineSheetInstall.h"
#include "measure/ui/triangulation/TriangNetPointsInstall.h"
#include "print/FilePrinterBackend.h"
#include "shapes-symbols/artic/ArticShapesStartup.h"
#include "shapes-symbols/artic/kArtic.h"
#include "shapes-symbols/callout/CalloutStartup.h"
#include "shapes-symbols/crater/CraterStartup.h"
#include "shapes-symbols/crater/CraterTextEntry.h"
#include "shapes-symbols/crater/kCrater.h"
#include "shapes-symbols/linear/LinearSymbolsStartup.h"
#include "shapes-symbols/lines/LineShapesStartup.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes-symbols/lists/CustomListsStartup.h"
#include "shapes-symbols/symbol/SymbolShapesStartup.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes-symbols/ui/CraterTextEntryOverToolkit.h"
#include "shapes/kinds/kBM.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/FillXmlServices.h"
#include "shapes/seams/FreeStripeServices.h"
#include "shapes/seams/IListMarker.h"
#include "shapes/seams/IStructDimLine.h"
#include "shapes/seams/ShapeFamilyServices.h"
#include "shapes/seams/SymbolMakerServices.h"
#include "shapes/seams/SymbolRingServices.h"
#include "shapes/styles/FillXml.h"
#include "shapes/styles/ksFill.h"
#include "streets/startup/StreetsStartup.h"
#include "streets/street/kStrt.h"
#include "streets/stripes/olStrp.h"
#include "streets/ui/StreetsUiStartup.h"
#include "structures/startup/CircuitsStartup.h"
#include "structures/startup/FormLayoutsStartup.h"
#include "structures/startup/StructuresStartup.h"
#include "structures/walls/WallElementMaker.h"
#include "symbols/manager/CSymbolMgr.h"
#include "symbols/manager/SymbolLibraryInstall.h"
#include "symbols/ui/SymbolBrowserInstall.h"
#include "templates/manager/CTemplateMgr.h"
#include "templates/manager/TemplateLibraryInstall.h"
#include "templates/ui/TemplatePropertiesInstall.h"
#include "templates/ui/TemplateSelectInstall.h"
#include "ui/sidebars/SymbolBarInstall.h"

#include <cxxabi.h>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// This module's handle, which ties an exit handler to the module: the handler also runs when the
// module is unloaded before the process exits.
extern "C" void* __dso_handle;

namespace {

PlenwickAppX* g_module = nullptr;

kGlobals* ModuleGlobals()
{
  CConfigMgr* config = g_module ? g_module->GetConfigMgr() : nullptr;
  return config ? config->GetGlobals() : nullptr;
}

// The module object's template manager when it is the template library's; null otherwise.
CTemplateMgr* ModuleTemplateMgr()
{
  return g_module ? dynamic_cast<CTemplateMgr*>(g_module->GetTemplateMgr()) : nullptr;
}

ModuleHooks MakeModuleHooks()
{
  ModuleHooks hooks;
  hooks.makeConfigMgr = [] { return std::make_unique<CConfigMgr>(); };
  hooks.makeRecentFolders = [] { return std::make_unique<PersistentStringList>(); };
  hooks.makeSymbolMgr = [] { return std::make_unique<CSymbolMgr>(); };
  InstallTemplateLibrary(hooks);
  hooks.makeLuaMgr = [] { return std::make_unique<CLuaMgr>(); };
  // The globals live in the configuration manager, which the module object builds from these hooks.
  hooks.globals = std::make_shared<GlobalsStartup>(ModuleGlobals);
  LibraryLoaderSources loaders;
  loaders.globals = std::make_shared<LoaderGlobals>(ModuleGlobals);
  loaders.canonicalTemplateFolders = [] { return CEditorInstance().GetCanonicalFolders(); };
  // The template library draws each template's icon on its loader and rescan threads.
  loaders.getIcon = GetIcon;
  InstallLibraryLoaders(hooks, std::move(loaders));
  // The documents' save prompts go through the module's document manager.
  hooks.createDocManager = [] {
    if (!g_module)
      return;
    g_module->SetDocManager(std::make_unique<CDocManagerEx>());
    DocumentManagerServices services = g_documentManager.Get();
    services.promptFileName = [](std::string& fileName, bool) {
      CDocManagerEx* manager = g_module ? g_module->GetDocManager() : nullptr;
      return manager && manager->DoPromptFileName(fileName, kStrSaveFileTitle, 0, false, nullptr);
    };
    g_documentManager.Set(std::move(services));
  };
  return hooks;
}

void TearDownModule()
{
  if (!g_module)
    return;
  g_module->ExitInstance();
  delete g_module;
  g_module = nullptr;
  Log::DestroyInstance();
}

// Runs after every static object of the module is built: the glue is linked last.
__attribute__((constructor)) void LoadModule()
{
  InstallOpenDocumentCount();
  InstallCasebookXmlCheck();
  // Workbook imports and conversions take the globals' diagram-workbook zeruriz, and a rebuilt casebook
  // applies its case data as the control does.
  InstallWorkbookImportZeruriz();
  InstallCaseDataApplier();
  // The globals make the check boxes of form items through the bitmap shape while they load.
  RegisterBitmapShapeLoader();
  g_module = new PlenwickAppX(MakeModuleHooks());
  g_module->InitInstance();
  // The figures ask the user for point coordinates through the dialog.
  InstallPointDialog();
  // Key state, busy cursor, display metrics, beep, clipboard and folder dialog come from the window toolkit.
  InstallWindowProviders();
  // The controls' editor frames are windows of the toolkit.
  InstallEditorFrames();
  // The controls' property pages are made by their class identifiers.
  RegisterPropertyPageClasses();
  // The closed kinds convert into each other, and each makes a closed-figure shape around itself.
  RegisterClosedFigureKinds();
  RegisterClosedFigureShape();
  // Open figures, the drawing tools, the symbol code and the navigator make line shapes.
  InstallLineShapes();
  // The layer's symbol code builds line symbols of shadow lines.
  InstallLinearSymbols();
  // Free stripes make their stripe figures through the streets.
  InstallStreets();
  // The properties side bar shows the street panels of intersection areas, curb returns and parking
  // lines.
  InstallStreetsUi();
  // Shape groups, the layer's symbol code and the symbol tool make symbol shapes, and symbol rings
  // build their members' symbols from drawings.
  InstallSymbolShapes();
  InstallDrawingSymbols();
  // Symbol rings find their symbols in the catalogue of the module's symbol library.
  InstallSymbolDictionaryLookup(
      [] { return g_module ? dynamic_cast<CSymbolMgr*>(g_module->GetSymbolMgr()) : nullptr; });
  // The editor frame docks the symbol bar, in which the diagram editor view shows a symbol browser per
  // layer, over the module's symbol library.
  InstallSymbolBar();
  InstallSymbolBrowser([] { return g_module ? dynamic_cast<CSymbolMgr*>(g_module->GetSymbolMgr()) : nullptr; });
  // The layer's symbol code, grouping and the console's sample make articulated symbols.
  InstallArticulatedSymbols();
  // The structure tool, "Convert to a Structure" and the console's sample make walls and structures.
  InstallStructures();
  // The console's circuit sample and the circuit's recalculation command.
  InstallCircuits();
  // The form layout's recalculation command.
  InstallFormLayouts();
  // Symbol rings read their members' drawings out of casebook files.
  InstallCasebookFileLoader();
  // A drawing dragged out of a palette carries a flat casebook.
  InstallFlatCasebookWriter();
  // Template folders show through their icon caches; drawings are saved as templates, and a saved
  // template brings its library entry up to date.
  InstallTemplateIconServices();
  InstallTemplateSaving();
  // Casebooks keep their custom lists in the symbol subsystem's collection.
  InstallCustomLists();
  // The callout tool makes callouts, and the tools read and set their arrowheads.
  InstallCallouts();
  // The crater tool and the console's sample make craters.
  InstallCraters();
  InstallCraterTextEntry();
  // Casebooks keep their attachments in the workbook model's collection, which builds the
  // attachment pages with the casebook's form builder.
  InstallAttachColl();
  InstallCasebookFormBuilder();
  // Attached pictures become image pages of the workbook model.
  InstallAttachmentDrawings();
  // The commands shapes and layers queue by kind name.
  RegisterShapeCmdKinds();
  RegisterEditCmdKinds();
  RegisterRecalcCmdKinds();
  // The globals' zerurizs are casebook documents of the forms folder.
  if (kGlobals* globals = ModuleGlobals())
    InstallZerurizFileLoader(*globals);
  // Casebooks find their zeruriz in the globals' zeruriz list.
  InstallZerurizList();
  // Form pages add rows from their zeruriz master's template, found through the globals' zeruriz cache.
  InstallZerurizRowSource();
  // New casebooks are assembled from the drawing subsystem's workbooks and drawings.
  InstallNewCaseDrawingServices();
  // Workbooks print to scale through the field-measurement subsystem's engine.
  InstallPrintToScaleEngine();
  // The diagram editor view's "Print to Scale" opens the field-measurement subsystem's dialog.
  InstallPrintToScaleDialog();
  // Layers place station lines and make field-measurement points through their subsystem.
  InstallFieldMeasurement();
  // "Edit Measurements..." of a station line opens its sheet.
  InstallStationLineSheet();
  // "Edit Measurements..." of a triangulation net opens its "Measurement Points" dialog.
  InstallTriangNetPointsDialog();
  // The select-template command opens the "Available Templates" dialog over the module's catalogue.
  InstallTemplateSelectDialog(ModuleTemplateMgr);
  // Saving as a template and the template properties command open the "Template Properties" dialog;
  // drawing edit windows offer "Start with a template" over empty drawings.
  InstallTemplatePropertiesDialog(ModuleTemplateMgr);
  InstallTemplatePanel();
  // Shapes renumber their row keys, and layers read form item values, through the forms.
  InstallFormServices();
  // The editor's "Item Properties" and the hosts' form editor open the forms' dialogs.
  InstallFormEditorDialogs();
  // The maintenance console's batch jobs load, repack and repair symbol and template files.
  maintenance::InstallMaintenanceBatches();
  // Fills keep and read their XML form (property 506, closed-figure records, fill profiles).
  InstallFillXml();
  // The insert-file commands ask for their file through the application's file prompt.
  InstallOpenFilePrompt();
  // A double click on a link to a casebook item shows the item in the active editor frame.
  InstallLinkedItems([]() -> IEditorFrame* { return g_module ? g_module->GetActiveFrame() : nullptr; });
  abi::__cxa_atexit([](void*) { TearDownModule(); }, nullptr, &__dso_handle);
}

// At unload this runs before the exit handlers; the exit handler then finds nothing left to do.
__attribute__((destructor)) void UnloadModule()
{
  TearDownModule();
}

}  // namespace

// The number of live controls, or -1 when no module object exists; lets a host or a test look at the
// module without a control.
extern "C" __attribute__((visibility("default"))) int QuendaModuleInstanceCount()
{
  return g_module ? g_module->GetInstanceCount() : -1;
}

// A printing context for a host without a toolkit printer context: one page of a PDF document written
// to the file, of the page size in inches at `dpi` (letter paper at 600 dpi where a value is not
// positive). Its handle number, which ScenePrintDirect takes; 0 when the file cannot be started.
extern "C" __attribute__((visibility("default"))) long QuendaOpenPdfPageTarget(const char* path, double widthInches,
                                                                               double heightInches, int dpi)
{
  if (!path)
    return 0;
  std::unique_ptr<PrinterContext> target = OpenPdfPageTarget(
      path, widthInches > 0 ? widthInches : 8.5, heightInches > 0 ? heightInches : 11.0, dpi > 0 ? dpi : 600);
  return target ? AddPrinterContext(std::move(target)) : 0;
}

// Adds a file printer for a host without a print system of its own: the printer `name` takes one
// paper of the page size in inches at `dpi` (letter paper at 600 dpi where a value is not positive),
// and each job it accepts is written as "<name>-<job number>.pdf" into the folder of the first file
// printer added, which is the default printer. From then on the file printers stand for the system's
// printers. 1 when it was added, 0 for a missing folder or name.
extern "C" __attribute__((visibility("default"))) int QuendaAddFilePrinter(const char* folder, const char* name,
                                                                           double widthInches, double heightInches,
                                                                           int dpi)
{
  if (!folder || !name || !*name || !std::filesystem::is_directory(folder))
    return 0;
  static FilePrinterBackend* s_filePrinters = nullptr;
  if (!s_filePrinters) {
    auto backend = std::make_unique<FilePrinterBackend>(folder, name);
    s_filePrinters = backend.get();
    SetPrinterBackend(std::move(backend));
  }
  s_filePrinters->AddPrinter(name, PrinterPage{widthInches > 0 ? widthInches : 8.5,
                                               heightInches > 0 ? heightInches : 11.0, dpi > 0 ? dpi : 600});
  return 1;
}

// Closes the printing context of the handle, which finishes its file: 1 when it was written, else 0
// (also for an unknown handle).
extern "C" __attribute__((visibility("default"))) int QuendaClosePrinterContext(long handle)
{
  return ClosePrinterContext(handle) ? 1 : 0;
}

// The count of open casebooks that the module's opening paths read, or -1 when start-up installed
// none; lets a test look at what start-up installed.
extern "C" __attribute__((visibility("default"))) int QuendaOpenDocumentCount()
{
  return OpenDocumentCountNow().value_or(-1);
}

// 1 when the first control's start-up made the document manager and the documents' save prompts reach
// it, else 0; lets a test see that a save asks through the manager's file prompts.
extern "C" __attribute__((visibility("default"))) int QuendaDocManagerInstalled()
{
  return g_module && g_module->GetDocManager() && g_documentManager.Get().promptFileName ? 1 : 0;
}

// Closes all documents through the module's document manager: 1 when there is one, else 0; lets a test
// see that closing them leaves the module held by its live objects.
extern "C" __attribute__((visibility("default"))) int QuendaCloseAllDocuments()
{
  CDocManagerEx* manager = g_module ? g_module->GetDocManager() : nullptr;
  if (!manager)
    return 0;
  manager->CloseAllDocuments(false);
  return 1;
}

// 1 when load made the application's Lua engine, with no Lua state yet (nothing initialises it during
// start-up), else 0.
extern "C" __attribute__((visibility("default"))) int QuendaLuaMgrInstalled()
{
  const auto* manager = g_module ? dynamic_cast<CLuaMgr*>(g_module->GetLuaMgr()) : nullptr;
  return manager && manager->Qry_State() == nullptr ? 1 : 0;
}

// 1 when start-up installed a point editor, else 0; lets a test see that the figures' point edits reach
// the dialog.
extern "C" __attribute__((visibility("default"))) int QuendaPointEditorInstalled()
{
  return GetPointEditor() ? 1 : 0;
}

// 1 when start-up installed the window layer's key state, busy cursor, display metrics, beep, clipboard
// and folder dialog, and they answer as without a display while the toolkit does not run; else 0.
extern "C" __attribute__((visibility("default"))) int QuendaWindowProvidersInstalled()
{
  const KeyStateProvider keys = GetKeyStateProvider();
  const BusyIndicator busy = GetBusyIndicator();
  const DisplayMetricsProvider metrics = GetDisplayMetricsProvider();
  const FolderPicker folders = GetFolderPicker();
  const ClipboardServices clipboard = g_clipboard.Get();
  const bool installed = keys && busy && metrics && folders && g_informationBeep.Get() && clipboard.setText &&
                         clipboard.setContent && clipboard.getBlock;
  const bool headless =
      !QueryDisplayMetrics() && !IsShiftDown() && !IsLeftButtonDown() && !SetClipboardText("headless");
  return installed && headless ? 1 : 0;
}

// 1 when start-up made every closed figure kind's shape a closed-figure shape and installed the
// conversions between the kinds (a rectangle's ellipse), else 0.
extern "C" __attribute__((visibility("default"))) int QuendaClosedShapesInstalled()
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

// 1 when start-up made line shapes the shapes of open figures, of the line, tape and parking tools, of the symbol code
// (with the drawing's dimension lines), of the navigator and of the structures' dimension lines, the stripe tool
// and the street stripe's preview make free stripes, and the line shape, its terminator and its figure wrapper
// are made by class name, else 0.
extern "C" __attribute__((visibility("default"))) int QuendaLineShapesInstalled()
{
  for (const char* name : {"kLnWrap", "lnTerm", "olWrap", "kLnTp", "kLnParking", "kStructDimLine", "kFrStrp"}) {
    const CRuntimeClass* found = CRuntimeClass::FromName(name);
    const std::unique_ptr<CObject> made(found != nullptr ? found->CreateObject() : nullptr);
    if (!made)
      return 0;
  }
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
  const StructDimLineServices dimLines = g_structDimLines.Get();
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
  const FreeStripeServices freeStripes = g_freeStripeServices.Get();
  const StripeFigures stripeFigures = g_stripeFigures.Get();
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

// 1 when start-up made the callout tool's shape a callout that the tools recognise, whose arrowhead kind
// and size they set and read, the callout is made by class name, and so is the custom list marker, a
// callout the drawing's marker refresh reaches, else 0.
extern "C" __attribute__((visibility("default"))) int QuendaCalloutsInstalled()
{
  const CRuntimeClass* found = CRuntimeClass::FromName("kCallout");
  const std::unique_ptr<CObject> made(found != nullptr ? found->CreateObject() : nullptr);
  const CRuntimeClass* markerClass = CRuntimeClass::FromName("kCustomListMarker");
  const std::unique_ptr<CObject> marker(markerClass != nullptr ? markerClass->CreateObject() : nullptr);
  const auto* markerShape = dynamic_cast<const kShape*>(marker.get());
  const CalloutToolShapes tools = GetCalloutToolShapes();
  if (markerShape == nullptr || !IsListMarker(*markerShape) ||
      dynamic_cast<const IListMarker*>(marker.get()) == nullptr || !tools.isCallout || !tools.isCallout(*markerShape))
    return 0;
  if (!made || !tools.makeCallout || !tools.isCallout || !tools.setCalloutFlag || !tools.calloutSize ||
      !tools.setCalloutSize)
    return 0;
  const std::unique_ptr<kShape> callout = tools.makeCallout(std::make_unique<olLn>(SPoint(0, 0), SPoint(100, 0)));
  if (!callout || !IsOfClassNamed(*callout, "kCallout") || !tools.isCallout(*callout))
    return 0;
  tools.setCalloutFlag(*callout, 1);
  tools.setCalloutSize(*callout, 12);
  return tools.calloutSize(*callout) == 12 && callout->Qry_LinkedShapeId() == 12 ? 1 : 0;
}

// 1 when start-up installed the fill's XML form and a gradient reads back whole through it, else 0.
extern "C" __attribute__((visibility("default"))) int QuendaFillXmlInstalled()
{
  ksFill gradient;
  gradient.SetCentreGradient(0.25, 0.75, 0.5, viColor(0x0000FF), viColor(0xFFFFFF));
  const std::string text = FillToXml(gradient);
  ksFill read;
  return HasFillXml() && !text.empty() && FillFromXml(read, text) && FillToXml(read) == text ? 1 : 0;
}

// 1 when start-up made the drawing's file-open dialog the application's open prompt for an existing
// file, with the title and the file types of the filter, else 0.
extern "C" __attribute__((visibility("default"))) int QuendaOpenFilePromptInstalled()
{
  FilePromptRequest asked;
  const FilePrompter previous = SetFilePrompter([&asked](const FilePromptRequest& request, std::string& path) {
    asked = request;
    path = "/chosen.dxf";
    return true;
  });
  std::string path;
  const bool answered = AskOpenFile(nullptr, "DXF Files (*.dxf)|*.dxf||", "", "Import", path);
  SetFilePrompter(previous);
  return IsOpenFilePromptInstalled() && answered && path == "/chosen.dxf" && !asked.save && asked.title == "Import" &&
                 asked.filters.size() == 1 && asked.filters[0].second == "*.dxf"
             ? 1
             : 0;
}

// 1 when start-up made the active editor frame show the casebook items links name, else 0.
extern "C" __attribute__((visibility("default"))) int QuendaLinkedItemsInstalled()
{
  return IsLinkedItemsInstalled() ? 1 : 0;
}

// 1 when start-up made the crater tool's maker a crater maker that takes the depth, the crater is made
// by class name and the in-place label entry is installed, else 0.
extern "C" __attribute__((visibility("default"))) int QuendaCratersInstalled()
{
  const CRuntimeClass* found = CRuntimeClass::FromName("kCrater");
  const std::unique_ptr<CObject> made(found != nullptr ? found->CreateObject() : nullptr);
  const CraterToolMaker makeCrater = GetCraterToolMaker();
  if (!made || !makeCrater || !g_craterTextEntry.Get().open)
    return 0;
  const std::unique_ptr<kShape> crater = makeCrater(SRect(0, 500, 500, 0), 2500.0);
  const auto* real = dynamic_cast<const kCrater*>(crater.get());
  return real != nullptr && real->Qry_Depth() == 2500.0 ? 1 : 0;
}

// 1 when the module object's symbol manager is the symbol library's, symbol rings look their symbols
// up in its catalogue and open their documents through it, the editor frame's symbol bar is the
// shell's and the diagram editor view's symbol panels are the library's browsers, else 0.
extern "C" __attribute__((visibility("default"))) int QuendaSymbolLibraryInstalled()
{
  const auto* manager = g_module ? dynamic_cast<const CSymbolMgr*>(g_module->GetSymbolMgr()) : nullptr;
  const SymbolDictionaryServices dictionary = g_symbolDictionary.Get();
  const bool browsing = IsSymbolBrowserInstalled() && IsSymbolBarInstalled();
  return manager != nullptr && dictionary.lookup && dictionary.openDocument && browsing ? 1 : 0;
}

// 1 when the module object's template manager is the template library's, whose catalogue the core
// reaches through its seam, else 0.
extern "C" __attribute__((visibility("default"))) int QuendaTemplateLibraryInstalled()
{
  CTemplateMgr* manager = ModuleTemplateMgr();
  return manager != nullptr && manager->GetDictionary() != nullptr ? 1 : 0;
}

// 1 when start-up made symbol shapes the symbols of shape groups, of the layer's symbol code and of the
// symbol tool, lets symbol rings build symbols from drawings, and the symbol shape is made by class
// name, else 0.
extern "C" __attribute__((visibility("default"))) int QuendaSymbolShapesInstalled()
{
  const CRuntimeClass* found = CRuntimeClass::FromName("kRSymb");
  const std::unique_ptr<CObject> made(found != nullptr ? found->CreateObject() : nullptr);
  if (dynamic_cast<kRSymb*>(made.get()) == nullptr)
    return 0;
  const SymbolMakerServices maker = g_symbolMaker.Get();
  const SymbolShapeServices symbols = GetSymbolShapeServices();
  const SymbolOfMaker makeSymbolOf = GetSymbolOfMaker();
  if (!maker.makeSymbol || !symbols.makeGroupOfCopies || !symbols.recordLineWidths || !symbols.fillWhite ||
      !makeSymbolOf || !g_drawingSymbols.Get().makeSymbol)
    return 0;
  std::vector<std::unique_ptr<kShape>> members;
  // 38 x 18 rectangles, 40 x 20 with the unit of margin every shape's bounds add.
  members.push_back(std::make_unique<kCfWrap>(SPoint(0, 0), 38, 18));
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

// 1 when start-up made icons, navigation items and link symbols the symbol kinds that objects, the
// navigator and the layer's link code make, a link symbol yields its evidence link and target, and the
// three classes are made by name, else 0.
extern "C" __attribute__((visibility("default"))) int QuendaSymbolKindsInstalled()
{
  for (const char* name : {"kIcon", "kNavItem", "kLinkSymb"}) {
    const CRuntimeClass* found = CRuntimeClass::FromName(name);
    const std::unique_ptr<CObject> made(found != nullptr ? found->CreateObject() : nullptr);
    const auto* shape = dynamic_cast<const kShape*>(made.get());
    if (shape == nullptr || !IsOfClassNamed(*shape, name))
      return 0;
  }
  const IconMaker makeIcon = GetIconMaker();
  const NavItemMaker navItem = GetNavItemMaker();
  const SymbolShapeServices symbols = GetSymbolShapeServices();
  const LayerShapeServices layers = GetLayerShapeServices();
  if (!makeIcon || !navItem || !symbols.makeLinkSymbol || !layers.evidLink || !layers.linkTarget)
    return 0;
  const auto parts = [] {
    std::vector<std::unique_ptr<kShape>> members;
    members.push_back(std::make_unique<kCfWrap>(SPoint(0, 0), 38, 18));
    return members;
  };
  const std::unique_ptr<kShape> icon = makeIcon(parts());
  const std::unique_ptr<kShape> item = navItem(parts());
  const kRSymb group(std::move(parts().front()));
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

// 1 when start-up made the articulated symbol the one the layer's symbol code makes, and the class is
// made by name, else 0.
extern "C" __attribute__((visibility("default"))) int QuendaArticulatedSymbolsInstalled()
{
  const CRuntimeClass* found = CRuntimeClass::FromName("kArtic");
  const std::unique_ptr<CObject> made(found != nullptr ? found->CreateObject() : nullptr);
  const SymbolShapeServices symbols = GetSymbolShapeServices();
  if (dynamic_cast<kArtic*>(made.get()) == nullptr || !symbols.makeArticulated)
    return 0;
  std::vector<std::unique_ptr<kShape>> parts;
  parts.push_back(std::make_unique<kCfWrap>(SPoint(0, 0), 38, 18));
  parts.back()->SetProperty(kArtic::kPropName, "ArticPrimary");
  const std::unique_ptr<kShape> artic = symbols.makeArticulated(std::move(parts));
  const auto* symbol = dynamic_cast<const kArtic*>(artic.get());
  return symbol != nullptr && symbol->Qry_PrimaryId() == 1 && symbol->Qry_DisplayParts().Qry_Count() == 1 ? 1 : 0;
}

// 1 when start-up made walls and structures the shapes of the structure tool, of the closed figure's
// conversion and of the console's sample, installed the circuit sample's maker, and the wall,
// element, structure, circuit, wire, circuit element and inline element classes are made by class name,
// else 0.
extern "C" __attribute__((visibility("default"))) int QuendaStructuresInstalled()
{
  for (const char* name :
       {"seWall", "seWallElement", "scStructure", "scStruct", "kCircuit", "ceWire", "ceElement", "ceInline"})
  {
    const CRuntimeClass* found = CRuntimeClass::FromName(name);
    const std::unique_ptr<CObject> made(found != nullptr ? found->CreateObject() : nullptr);
    if (!made)
      return 0;
  }
  const StructureToolMaker makeStructure = GetStructureToolMaker();
  const StructureMakers families = GetStructureMakers();
  if (!makeStructure || !families.makeWall || !families.makeStructure || !GetCircuitMaker())
    return 0;
  const std::unique_ptr<kShape> empty = makeStructure();
  std::vector<std::unique_ptr<kShape>> walls;
  walls.push_back(families.makeWall(SPoint(0, 0), SPoint(100, 0)));
  walls.push_back(families.makeWall(SPoint(100, 0), SPoint(100, 100)));
  const std::unique_ptr<kShape> joined = families.makeStructure(std::move(walls));
  return empty && empty->Qry_IsStructure() && joined && joined->Qry_IsStructure() && !joined->Qry_Bounds().IsNull() ? 1
                                                                                                                    : 0;
}

// 1 when start-up made the real doors and windows the structure's drops make: each drop keyword gives
// an element of its class, which is made by name as well, else 0.
extern "C" __attribute__((visibility("default"))) int QuendaOpeningsInstalled()
{
  const WallElementServices elements = g_wallElements.Get();
  if (!elements.make)
    return 0;
  const olLn wall(SPoint(0, 0), SPoint(1000, 0));
  const std::pair<const char*, const char*> rows[] = {
      {"ADDWINDOW", "seWin"},
      {"DOORWAYADD", "seDoor"},
      {"DOORSTDADD", "seDoor"},
      {"DOORFRENCHADD", "seFrenchDoor"},
      {"DOORGARAGEADD", "seGarageDoor"},
      {"DOORSLIDINGADD", "seSlidingDoor"},
      {"DOORPOCKETLEFTADD", "sePocketDoor"},
      {"DOORPOCKETRIGHTADD", "sePocketDoor"},
  };
  for (const auto& [keyword, className] : rows) {
    const ElementDropRow* row = FindElementDrop(keyword);
    const CRuntimeClass* found = CRuntimeClass::FromName(className);
    const std::unique_ptr<CObject> made(found != nullptr ? found->CreateObject() : nullptr);
    const std::unique_ptr<seWallElement> element = row != nullptr ? elements.make(*row, 1, wall, 0.5, 100.0) : nullptr;
    if (!made || !element || std::string(element->GetRuntimeClass()->m_lpszClassName) != className)
      return 0;
  }
  return 1;
}

// 1 when the form layout, its lines and tags are made by class name, start-up installed the maker of
// the sample layout and the layout's rows for the drawing's row rebuild, and registered the layout's
// recalculation command by its kind name, else 0.
extern "C" __attribute__((visibility("default"))) int QuendaFormLayoutsInstalled()
{
  for (const char* name : {"kFormLayout", "flLine", "flElement", "flInline"}) {
    const CRuntimeClass* found = CRuntimeClass::FromName(name);
    const std::unique_ptr<CObject> made(found != nullptr ? found->CreateObject() : nullptr);
    if (!made)
      return 0;
  }
  const FormLayoutMaker makeFormLayout = GetFormLayoutMaker();
  if (!makeFormLayout)
    return 0;
  const std::unique_ptr<kShape> sample = makeFormLayout({{SPoint(0, 0), SPoint(8000, 0)}}, 100);
  if (!sample || !IsOfClassNamed(*sample, "kFormLayout") || sample->Qry_Bounds().IsNull())
    return 0;
  // The drawing's row rebuild reaches the layout's rows.
  if (!GetLayoutRowBuilder())
    return 0;
  CmdRequest request;
  request.kind = "kCmdRecalcFormLayout";
  return MakeCmd(nullptr, request) != nullptr ? 1 : 0;
}

// What the bitmap-shape loader that start-up registers makes of the image file: 1 for a bitmap shape
// of the file's size, 0 for none, -1 when no loader is registered; lets a test see that the globals
// make their check boxes through the bitmap shape.
extern "C" __attribute__((visibility("default"))) int QuendaLoadsBitmapShape(const char* path, int width, int height)
{
  const BitmapShapeLoader& loader = g_bitmapShapeLoader.Get();
  if (!loader)
    return -1;
  const std::shared_ptr<kBM> shape = loader(path != nullptr ? path : "");
  if (!shape)
    return 0;
  const std::string size = "_height_=" + std::to_string(height) + ";_width_=" + std::to_string(width);
  return shape->Qry_Measurements("") == size ? 1 : 0;
}

// 1 when start-up made the globals' zeruriz cache the form rows' template source, else 0; lets a test see
// that form pages of a running program take their new rows from the zeruriz master.
// 1 when start-up lets free stripes make stripe figures, the stripe figure, its patterns, their list,
// its zones and the street are made by class name, and every street service start-up installs (the
// street tool, the layer's street services, drop snapping and the layer's street list) acts on a real
// street, else 0.
extern "C" __attribute__((visibility("default"))) int QuendaStreetsInstalled()
{
  for (const char* name : {"olStrp", "kStrpPtrn", "kSPArray", "kZone", "kStrt"}) {
    const CRuntimeClass* found = CRuntimeClass::FromName(name);
    const std::unique_ptr<CObject> made(found != nullptr ? found->CreateObject() : nullptr);
    if (!made)
      return 0;
  }
  const StripeFigures stripes = g_stripeFigures.Get();
  if (!StreetsInstalled() || !stripes.make)
    return 0;
  const std::unique_ptr<outlineFigure> made = stripes.make(std::make_unique<olLn>(SPoint(0, 0), SPoint(100, 0)));
  if (dynamic_cast<olStrp*>(made.get()) == nullptr)
    return 0;
  std::unique_ptr<kShape> tool = MakeToolStreet(2, 100, false, 50);
  auto* street = dynamic_cast<kStrt*>(tool.get());
  if (street == nullptr)
    return 0;
  SetStreetTravelLaneWidth(*street, 150);
  SetStreetSurface(*street, kStrt::kGravel, kDgmScale());
  LayOutStreetParts(*street);
  double angle = 0.0;
  kLayer layer("Streets");
  const DWORD id = layer.Exec_AddShape(std::move(tool), false);
  const std::vector<const ICrossedStreet*> streets = g_layerStreets.Get().streets(&layer);
  return street->Qry_LaneWidth() == 150 && street->Qry_Surface() == kStrt::kGravel && street->Qry_TotalWidth() == 300 &&
                 GetStreetDropServices().snapToStreet(*street, SPoint(2, 50), angle) == 1 && streets.size() == 1 &&
                 streets.front()->Qry_Id() == id
             ? 1
             : 0;
}

extern "C" __attribute__((visibility("default"))) int QuendaZerurizRowSourceInstalled()
{
  const RowTemplateSource source = GetRowTemplateSource();
  using Source =
      bool (*)(ICasebookDocument*, const std::string&, const std::string&, std::int32_t,
               std::vector<std::unique_ptr<kShape>>&, std::vector<std::unique_ptr<kShape>>&, std::unique_ptr<kShape>&);
  const Source* installed = source.target<Source>();
  return installed != nullptr && *installed == &TemplateFromZerurizCache ? 1 : 0;
}

// 1 when start-up installed the zeruriz that workbook imports use and the case data that rebuilt
// casebooks apply, else 0; lets a test see that the document opener can import workbooks.
extern "C" __attribute__((visibility("default"))) int QuendaWorkbookImportInstalled()
{
  return GetWorkbookImportZerurizSource() && g_caseDataApplier.Get() ? 1 : 0;
}

// 1 when start-up handed the maintenance console every batch job, else 0.
extern "C" __attribute__((visibility("default"))) int QuendaMaintenanceBatchesInstalled()
{
  const MaintenanceBatches batches = GetMaintenanceBatches();
  return batches.updateTemplates && batches.packSymbolFiles && batches.loadWorkbooks && batches.loadFromSymbolArchive &&
                 batches.fixSymbolColours
             ? 1
             : 0;
}

// 1 when start-up made the current globals' zeruriz cache the list where casebooks find their zeruriz
// (none without current globals), else 0; lets a test see that casebooks of a running program find
// their zeruriz.
extern "C" __attribute__((visibility("default"))) int QuendaZerurizListInstalled()
{
  const ZerurizListSource list = g_zerurizList.Get();
  kGlobals* globals = GetCurrentGlobals();
  return list && list() == (globals ? &globals->GetZerurizCache() : nullptr) ? 1 : 0;
}

// 1 when start-up installed the forms' services (the row keys as CRowKey answers them, the form items'
// values and the layer console's form item maker), else 0.
extern "C" __attribute__((visibility("default"))) int QuendaFormServicesInstalled()
{
  return FormServicesInstalled() ? 1 : 0;
}

// 1 when start-up made the forms' dialogs the form item property editor and the modal form editor,
// else 0.
extern "C" __attribute__((visibility("default"))) int QuendaFormEditorDialogsInstalled()
{
  return IsFormEditorDialogsInstalled() ? 1 : 0;
}

// 1 when start-up installed the print-to-scale engine's maker, else 0; lets a test see that a workbook
// of a running program prints to scale.
extern "C" __attribute__((visibility("default"))) int QuendaPrintToScaleEngineInstalled()
{
  return IsPrintToScaleEngineInstalled() ? 1 : 0;
}

// 1 when start-up made the field-measurement subsystem's dialog the diagram editor view's "Print to
// Scale", else 0.
extern "C" __attribute__((visibility("default"))) int QuendaPrintToScaleDialogInstalled()
{
  return IsPrintToScaleDialogInstalled() ? 1 : 0;
}

// 1 when start-up installed the station-line drop services and the field-point maker and kFMPt is
// made by its class name, else 0.
extern "C" __attribute__((visibility("default"))) int QuendaFieldMeasurementInstalled()
{
  const CRuntimeClass* found = CRuntimeClass::FromName("kFMPt");
  const std::unique_ptr<CObject> made(found != nullptr ? found->CreateObject() : nullptr);
  return made != nullptr && IsFieldMeasurementInstalled() ? 1 : 0;
}

// 1 when start-up made the station line sheet the editor of a station line's measurements, else 0.
extern "C" __attribute__((visibility("default"))) int QuendaStationLineSheetInstalled()
{
  return IsStationLineSheetInstalled() ? 1 : 0;
}

// 1 when start-up made the "Available Templates" dialog the select-template command's choice, else 0.
extern "C" __attribute__((visibility("default"))) int QuendaTemplateSelectDialogInstalled()
{
  return IsTemplateSelectDialogInstalled() ? 1 : 0;
}

// 1 when start-up installed the "Template Properties" dialog and the "Start with a template" panel's
// maker, else 0.
extern "C" __attribute__((visibility("default"))) int QuendaTemplateWindowsInstalled()
{
  return IsTemplatePropertiesDialogInstalled() && IsTemplatePanelInstalled() ? 1 : 0;
}

// 1 when start-up made the "Measurement Points" dialog the editor of a triangulation net's
// measurements, else 0.
extern "C" __attribute__((visibility("default"))) int QuendaTriangNetPointsInstalled()
{
  return IsTriangNetPointsDialogInstalled() ? 1 : 0;
}

// 1 when start-up registered a maker for every shape command kind, each making a command of its own
// class, else 0; lets a test see that the requests shapes queue by kind name are answered.
extern "C" __attribute__((visibility("default"))) int QuendaShapeCommandsRegistered()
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

// 1 when start-up made the shadow line and the linear symbol the layer's line symbol shapes and both
// are made by class name, else 0.
extern "C" __attribute__((visibility("default"))) int QuendaLinearSymbolsInstalled()
{
  for (const char* name : {"kLnShadow", "kLnSymb"}) {
    const CRuntimeClass* found = CRuntimeClass::FromName(name);
    const std::unique_ptr<CObject> made(found != nullptr ? found->CreateObject() : nullptr);
    if (!made)
      return 0;
  }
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
