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

#include "attributes/ui/options/OptionPagesInstall.h"
#include "attributes/ui/options/OptionsSheetInstall.h"
#include "attributes/ui/panel/AttributePanelInstall.h"
#include "attributes/ui/shapepages/ShapePropertySheet.h"
#include "browser/geocoding/MapPageGeocoding.h"
#include "browser/svg/SvgWriters.h"
#include "browser/ui/editor/ZarnikViewInstall.h"
#include "browser/ui/map/MapViewInstall.h"
#include "casebook/conversions/CasebookConversions.h"
#include "casebook/document/CDocument.h"
#include "casebook/document/CasebookFileLoading.h"
#include "casebook/document/CasebookFormBuilderStartup.h"
#include "casebook/document/MaintenanceBatchJobs.h"
#include "casebook/document/OpenDocuments.h"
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
#include "control/ui/transfer/WxClipboard.h"
#include "control/ui/views/CasebookPrintLayout.h"
#include "control/ui/views/PdfOutput.h"
#include "core/app/CEditorInstance.h"
#include "core/app/LibraryLoaders.h"
#include "core/app/PlenwickAppX.h"
#include "core/base/Log.h"
#include "core/documents/CDocManagerEx.h"
#include "core/globals/CConfigMgr.h"
#include "core/globals/GlobalsStartup.h"
#include "core/globals/LoaderGlobals.h"
#include "core/seams/desktop/Secrets.h"
#include "core/settings/PersistentStringList.h"
#include "drawing/attachments/AttachCollStartup.h"
#include "drawing/attachments/AttachmentDrawingMakers.h"
#include "drawing/drawings/DrawingSymbolsStartup.h"
#include "drawing/drawings/OpenFilePrompt.h"
#include "drawing/editcommands/EditCmdKinds.h"
#include "drawing/recalcs/kCmdRecalc.h"
#include "drawing/rows/ZerurizRowSource.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "drawing/workbook/NewCaseDrawingServices.h"
#include "exchange/cloud/CasebookCloudInstall.h"
#include "exchange/dxf/DxfImporterInstall.h"
#include "exchange/mobile/MobileImporterInstall.h"
#include "exchange/search/SearchThreads.h"
#include "exchange/ui/CaseManagerInstall.h"
#include "exchange/ui/CaseWizardInstall.h"
#include "forms/scripts/CLuaMgr.h"
#include "forms/startup/FormServices.h"
#include "forms/ui/dialogs/FormEditorDialogsInstall.h"
#include "geometry/figures/closed/kRectEllipses.h"
#include "geometry/ui/PointDialog.h"
#include "images/devices/CameraManagerInstall.h"
#include "images/startup/ImagesStartup.h"
#include "images/ui/evidence/EvidenceViewInstall.h"
#include "images/ui/lists/AttachmentsAddInstall.h"
#include "images/ui/tools/AttachmentToolPagesInstall.h"
#include "measure/printing/PrintToScaleInstall.h"
#include "measure/stations/FieldMeasureInstall.h"
#include "measure/ui/printing/PrintToScaleDialog.h"
#include "measure/ui/stations/StationLineSheetInstall.h"
#include "measure/ui/triangulation/TriangNetPointsInstall.h"
#include "print/FilePrinterBackend.h"
#include "shapes-symbols/artic/ArticShapesStartup.h"
#include "shapes-symbols/callout/CalloutStartup.h"
#include "shapes-symbols/crater/CraterStartup.h"
#include "shapes-symbols/linear/LinearSymbolsStartup.h"
#include "shapes-symbols/lines/LineShapesStartup.h"
#include "shapes-symbols/lists/CustomListsStartup.h"
#include "shapes-symbols/symbol/SymbolShapesStartup.h"
#include "shapes-symbols/ui/CraterTextEntryOverToolkit.h"
#include "shapes/kinds/kBM.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/styles/FillXml.h"
#include "spell/SpellLibraryInstall.h"
#include "spell/ui/SpellWindowsInstall.h"
#include "storage/SizeLimitSignalBlock.h"
#include "streets/startup/StreetsStartup.h"
#include "streets/ui/StreetsUiStartup.h"
#include "structures/startup/CircuitsStartup.h"
#include "structures/startup/FormLayoutsStartup.h"
#include "structures/startup/StructuresStartup.h"
#include "symbols/manager/CSymbolMgr.h"
#include "symbols/manager/SymbolLibraryInstall.h"
#include "symbols/ui/SymbolBrowserInstall.h"
#include "templates/manager/CTemplateMgr.h"
#include "templates/manager/TemplateLibraryInstall.h"
#include "templates/ui/TemplatePropertiesInstall.h"
#include "templates/ui/TemplateSelectInstall.h"
#include "ui/backstage/BackstagePagesInstall.h"
#include "ui/controls/ControlsInstall.h"
#include "ui/dialogs/GeneralDialogsInstall.h"
#include "ui/dialogs/ProgressDialogInstall.h"
#include "ui/printing/PrintingInstall.h"
#include "ui/ribbon/RibbonSettingsInstall.h"
#include "ui/sidebars/AttachmentToolsHostInstall.h"
#include "ui/sidebars/PropertiesBarInstall.h"
#include "ui/sidebars/SymbolBarInstall.h"
#include "ui/views/FormEntryViewInstall.h"
#include "ui/views/RichTextViewInstall.h"

#include <cxxabi.h>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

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
  InstallSpellLibrary(hooks);
  InstallCasebookCloud(hooks);
  InstallImages(hooks);
  // The one camera manager, from load to unload.
  hooks.makeWPDMgr = MakeCameraManager;
  hooks.makeLuaMgr = [] { return std::make_unique<CLuaMgr>(); };
  // The globals live in the configuration manager, which the module object builds from these hooks.
  hooks.globals = std::make_shared<GlobalsStartup>(ModuleGlobals);
  LibraryLoaderSources loaders;
  loaders.globals = std::make_shared<LoaderGlobals>(ModuleGlobals);
  loaders.canonicalTemplateFolders = [] { return CEditorInstance().GetCanonicalFolders(); };
  // The template library draws each template's icon on its loader and rescan threads.
  loaders.getIcon = GetIcon;
  InstallLibraryLoaders(hooks, std::move(loaders));
  // The last control's release leaves the module's clipboard data with the clipboard.
  hooks.flushClipboard = FlushWxClipboard;
  // The documents' save prompts go through the module's document manager.
  hooks.createDocManager = [] {
    if (!g_module)
      return;
    g_module->SetDocManager(std::make_unique<CDocManagerEx>());
    DocumentManagerServices services = GetDocumentManagerServices();
    services.promptFileName = [](std::string& fileName, bool) {
      CDocManagerEx* manager = g_module ? g_module->GetDocManager() : nullptr;
      return manager && manager->DoPromptFileName(fileName, kStrSaveFileTitle, 0, false, nullptr);
    };
    SetDocumentManagerServices(std::move(services));
  };
  return hooks;
}

void TearDownModule()
{
  if (!g_module)
    return;
  // The casebook search threads run the module's code: each ends after its casebook in progress.
  JoinCasebookSearchThreads();
  g_module->ExitInstance();
  delete g_module;
  g_module = nullptr;
  Log::DestroyInstance();
}

// Runs after every static object of the module is built: the glue is linked last.
__attribute__((constructor)) void LoadModule()
{
  // Threads of the module write on their own (the template cache's journal, thumbnails, searches): past
  // the host's file-size limit each write is to fail with an error its writer reports, not end the host.
  storage::IgnoreSizeLimitSignal();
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
  // Passwords the user gives the program go to the session's keyring.
  InstallSecretStore(std::make_shared<DesktopSecretStore>());
  // The controls' editor frames are windows of the toolkit.
  InstallEditorFrames();
  // Form pages are filled in in the form entry view, with its validation strip.
  InstallFormEntryView();
  // Rich-text form items are edited full size in the rich-text view.
  InstallRichTextView();
  // Attachments show one at a time in the evidence view.
  InstallEvidenceView();
  // The map view's maker goes under the web editor view's, which hands it every other view.
  InstallMapView();
  InstallZarnikView();
  // Drawings, streets and the symbol and template libraries write the web diagram editor's SVG.
  InstallSvgWriters();
  // The map layer options page tests geocode keys and splits WMS URLs through the browser's helpers.
  InstallMapPageGeocoding();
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
  // The pattern names follow the language; the street panels' spinners are the shell's.
  InstallControls();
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
  // The view's "Map" layer shows the attachment tools host in that bar.
  InstallAttachmentToolsHost();
  // Its pages are the picture tool panels.
  InstallAttachmentToolPages();
  // It docks the properties bar along its bottom, showing the attribute panel of the selection.
  InstallPropertiesBar();
  // The editor frame's backstage shows the shell's own pages.
  InstallBackstagePages();
  // The editor frame builds its ribbon from the shell's fixed table of tabs, groups and commands.
  InstallRibbonSettings();
  // Long operations of every subsystem show the one progress dialog.
  InstallProgressDialog();
  // A casebook view's print asks for the pages in its own dialog, then for the printer in the system's.
  InstallPrintingWindows();
  // The command, check-list, image export options, start-up zeruriz selection, about, splash screen,
  // shape text, rotation and template edit dialogs.
  InstallGeneralDialogs(ModuleTemplateMgr);
  // The case start of a new, empty casebook runs the case wizard.
  InstallCaseWizard();
  // The frame's case manager command opens the case manager dialog.
  InstallCaseManager();
  // The frame's add-attachments command opens the dialog of the folder tree and thumbnail list.
  InstallAttachmentsAddDialog();
  // Create PDF writes a casebook view's print job through the PDF engine linked into the module.
  InstallPdfOutput();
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
  // The layer's insert command and the scene import read DXF drawings through the importer.
  InstallDxfImporter();
  // The casebook document and the editor frame import mobile archives through the importer.
  InstallMobileArchiveImporter();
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
  // Casebooks read their stored print settings through the print-to-scale subsystem's record.
  InstallPrintSettingsText();
  // The validation report checks the pages a casebook view's print job builds.
  InstallCasebookPrintLayout();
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
  // The drawing's properties command opens the options sheet.
  InstallOptionsSheet();
  InstallOptionPages();
  // The properties bar makes the attribute panel of most shapes and of every multiple selection.
  InstallAttributePanel();
  // The edit-shape and edit-style commands open the shape property sheet.
  InstallShapePropertySheet();
  // Shapes renumber their row keys, and layers read form item values, through the forms.
  InstallFormServices();
  // The editor's "Item Properties" and the hosts' form editor open the forms' dialogs.
  InstallFormEditorDialogs();
  // The spell manager runs the "Spell Checking Options" sheet.
  InstallSpellWindows();
  // F7 in a spell-checking edit control opens the "Spelling" dialog over its text.
  InstallSpellCheckDialog();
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
