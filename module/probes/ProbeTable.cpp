// The probes by name: what each looks at, the classes it first creates by the name archives store, and
// the check that follows. A test asks one through QuendaProbe; a class the module cannot create fails
// the probe before its check runs.

#include "afx/CObject.h"
#include "attributes/ui/options/OptionPagesInstall.h"
#include "attributes/ui/options/OptionsSheetInstall.h"
#include "attributes/ui/shapepages/ShapePropertySheet.h"
#include "browser/geocoding/MapPageGeocoding.h"
#include "browser/svg/SvgWriters.h"
#include "browser/ui/editor/ZarnikViewInstall.h"
#include "browser/ui/map/MapViewInstall.h"
#include "control/navigation/LinkedItems.h"
#include "control/ui/views/CasebookPrintLayout.h"
#include "control/ui/views/PdfOutput.h"
#include "core/app/CAppCommon.h"
#include "core/seams/desktop/Secrets.h"
#include "exchange/ui/CaseWizardInstall.h"
#include "exchange/ui/CaseManagerInstall.h"
#include "forms/startup/FormServices.h"
#include "forms/ui/dialogs/FormEditorDialogsInstall.h"
#include "images/devices/CameraManagerInstall.h"
#include "images/shape/ImageShapeInstall.h"
#include "images/ui/lists/AttachmentsAddInstall.h"
#include "images/ui/evidence/EvidenceViewInstall.h"
#include "images/ui/tools/AttachmentToolPagesInstall.h"
#include "measure/printing/PrintToScaleInstall.h"
#include "measure/stations/FieldMeasureInstall.h"
#include "measure/ui/printing/PrintToScaleDialog.h"
#include "measure/ui/stations/StationLineSheetInstall.h"
#include "measure/ui/triangulation/TriangNetPointsInstall.h"
#include "module/probes/ModuleProbes.h"
#include "spell/ui/SpellWindowsInstall.h"
#include "templates/ui/TemplateSelectInstall.h"
#include "ui/backstage/BackstagePagesInstall.h"
#include "ui/dialogs/GeneralDialogsInstall.h"
#include "ui/dialogs/ProgressDialogInstall.h"
#include "ui/dialogs/SplashWindowsCheck.h"
#include "ui/printing/PrintingInstall.h"
#include "ui/ribbon/RibbonSettingsInstall.h"
#include "ui/sidebars/AttachmentToolsHostInstall.h"
#include "ui/views/FormEntryViewInstall.h"
#include "ui/views/RichTextViewInstall.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace {

struct ModuleProbe {
  std::string_view name;
  std::vector<const char*> classes;
  int (*check)();
};

// A probe that asks only whether start-up installed the seam: 1 when it did.
template <bool (*installed)()>
int Installed()
{
  return installed() ? 1 : 0;
}

// The session's store of secrets for the passwords the user gives the program.
int SecretStoreInstalled()
{
  return GetSecretStore() != nullptr ? 1 : 0;
}

// The options sheet as the drawing's properties dialog, and the last release's clipboard flush.
int OptionsSheetAndClipboardFlush()
{
  const CAppCommon* app = GetAppCommon();
  return IsOptionsSheetInstalled() && app != nullptr && app->GetHooks().flushClipboard ? 1 : 0;
}

const std::vector<ModuleProbe>& Probes()
{
  static const std::vector<ModuleProbe> probes = {
      // Every closed figure kind makes a closed-figure shape, and the kinds convert into each other.
      {"closed shapes", {}, &probes::ClosedShapes},
      // Line shapes from every seam that asks for one, the drawing's dimension lines among them.
      {"line shapes",
       {"kLnWrap", "lnTerm", "olWrap", "kLnTp", "kLnParking", "kStructDimLine", "kFrStrp"},
       &probes::LineShapes},
      // Callouts for the callout tool, whose arrowheads the tools set and read, and custom list markers.
      {"callouts", {"kCallout", "kCustomListMarker"}, &probes::Callouts},
      // Craters with a depth for the crater tool, and their in-place label entry.
      {"craters", {"kCrater"}, &probes::Craters},
      // Shadow lines and linear symbols through the layer's symbol seams.
      {"linear symbols", {"kLnShadow", "kLnSymb"}, &probes::LinearSymbols},
      // The fill's XML form, through which a gradient reads back whole.
      {"fill xml", {}, &probes::FillXml},
      // A maker for every shape command kind, each making a command of its own class.
      {"shape commands", {}, &probes::ShapeCommands},
      // Symbol shapes from every seam that asks for one.
      {"symbol shapes", {"kRSymb"}, &probes::SymbolShapes},
      // Icons, navigation items and link symbols through their seams; a link yields its evidence link.
      {"symbol kinds", {"kIcon", "kNavItem", "kLinkSymb"}, &probes::SymbolKinds},
      // The articulated symbol the layer's symbol code makes.
      {"articulated symbols", {"kArtic"}, &probes::ArticulatedSymbols},
      // The symbol library's manager, the symbol rings' look-up, the symbol bar and browsers.
      {"symbol library", {}, &probes::SymbolLibrary},
      // The template library's manager, whose catalogue the core reaches through its seam.
      {"template library", {}, &probes::TemplateLibrary},
      // Stripe figures for free stripes, and the street behind every street service.
      {"streets", {"olStrp", "kStrpPtrn", "kSPArray", "kZone", "kStrt"}, &probes::Streets},
      // The layer "Streets" is a street layer whose services act on it and whose painter the stripe
      // eraser follows.
      {"street layer", {"kCrbRet"}, &probes::StreetLayer},
      // Walls and structures from every seam that asks for them, and the circuit sample's maker.
      {"structures",
       {"seWall", "seWallElement", "scStructure", "scStruct", "kCircuit", "ceWire", "ceElement", "ceInline"},
       &probes::Structures},
      // Real doors and windows for every drop keyword of the structures.
      {"openings",
       {"seWin", "seDoor", "seFrenchDoor", "seGarageDoor", "seSlidingDoor", "sePocketDoor"},
       &probes::Openings},
      // The sample form layout, the layout's rows for the row rebuild and its recalculation command.
      {"form layouts", {"kFormLayout", "flLine", "flElement", "flInline"}, &probes::FormLayouts},
      // The application's Lua engine, with no Lua state yet.
      {"lua engine", {}, &probes::LuaEngine},
      // The document manager, made by the first control's start-up, through which saves prompt.
      {"document manager", {}, &probes::DocumentManager},
      // Closes all documents through the module's document manager: 1 when there is one.
      {"close all documents", {}, &probes::CloseAllDocuments},
      // The count of open casebooks the module's opening paths read; -1 when none is installed.
      {"open documents", {}, &probes::OpenDocumentCount},
      // The spelling library's manager as the module's spell manager, and whether it checks words.
      {"spell manager", {"CSpellWordPair", "CSpellDictionaryReplace"}, &probes::SpellManager},
      {"spell checking", {}, &probes::SpellChecking},
      // The point dialog as the figures' point editor.
      {"point editor", {}, &probes::PointEditor},
      // The window layer's providers, answering as without a display while the toolkit does not run.
      {"window providers", {}, &probes::WindowProviders},
      // The globals' zeruriz cache as the source of new form rows.
      {"zeruriz row source", {}, &probes::ZerurizRowSource},
      // The workbook imports' zeruriz and the case data rebuilt casebooks apply.
      {"workbook import", {}, &probes::WorkbookImport},
      // Every batch job of the maintenance console.
      {"maintenance batches", {}, &probes::MaintenanceBatches},
      // The current globals' zeruriz cache as the list where casebooks find their zeruriz.
      {"zeruriz list", {}, &probes::ZerurizList},
      // The forms' services: row keys, item values, formulas, rules, the item maker, case data.
      {"form services", {}, &Installed<&FormServicesInstalled>},
      // The drawing's file-open dialog as the application's prompt for an existing file.
      {"open file prompt", {}, &probes::OpenFilePrompt},
      // The active editor frame shows the casebook items links name.
      {"linked items", {}, &Installed<&IsLinkedItemsInstalled>},
      // The forms' dialogs as the form item property editor and the modal form editor.
      {"form editor dialogs", {}, &Installed<&IsFormEditorDialogsInstalled>},
      // The diagram editor view's "Map" layer shows the attachment tools host.
      {"attachment tools host", {}, &Installed<&IsAttachmentToolsHostInstalled>},
      // The module object's camera manager over libgphoto2.
      {"camera manager", {}, &Installed<&IsCameraManagerInstalled>},
      // The same manager over scripted cameras, counted as the attachment tools host counts them.
      {"camera count", {}, &probes::CameraManager},
      // The host's pages are the picture tool panels.
      {"attachment tool pages", {}, &Installed<&AreAttachmentToolPagesInstalled>},
      // The field-measurement engine for the workbooks' print to scale.
      {"print to scale engine", {}, &Installed<&IsPrintToScaleEngineInstalled>},
      // The print-to-scale settings as the casebook's stored print settings.
      {"print settings text", {}, &Installed<&IsPrintSettingsTextInstalled>},
      // The casebook views' page build as the validation report's print layout.
      {"print layout", {}, &Installed<&IsCasebookPrintLayoutInstalled>},
      // The diagram editor view's "Print to Scale" dialog.
      {"print to scale dialog", {}, &Installed<&IsPrintToScaleDialogInstalled>},
      // The station-line drop services and the field-point maker.
      {"field measurement", {"kFMPt"}, &Installed<&IsFieldMeasurementInstalled>},
      // The station line sheet as the editor of a station line's measurements.
      {"station line sheet", {}, &Installed<&IsStationLineSheetInstalled>},
      // The "Measurement Points" dialog as the editor of a triangulation net's measurements.
      {"triangulation points", {}, &Installed<&IsTriangNetPointsDialogInstalled>},
      // The "Available Templates" dialog as the select-template command's choice.
      {"template select dialog", {}, &Installed<&IsTemplateSelectDialogInstalled>},
      // The "Template Properties" dialog and the "Start with a template" panel's maker.
      {"template windows", {}, &probes::TemplateWindows},
      // The core's image services as the image wrapper: file types by name and images of device contexts.
      {"image services", {}, &probes::ImageServices},
      // With a display, file types are the desktop's names and icons, the names on any thread.
      {"file types", {}, &probes::FileTypes},
      // The image shape by its stored name, behind every entry of the shapes' image services.
      {"image shape", {"kImage"}, &Installed<&IsImageShapeInstalled>},
      // The frame's view maker makes the web diagram editor view.
      {"web editor view", {}, &Installed<&IsZarnikViewInstalled>},
      {"map view", {}, &Installed<&IsMapViewInstalled>},
      // Passwords go to the session's store of secrets.
      {"secret store", {}, &SecretStoreInstalled},
      // An editor frame makes the form entry view with its form entry window and validation strip.
      {"form entry view", {}, &Installed<&FrameMakesFormEntryView>},
      // An editor frame makes the rich-text view with its editor.
      {"rich text view", {}, &Installed<&FrameMakesRichTextView>},
      // An editor frame makes the evidence view with its form and drawing windows.
      {"evidence view", {}, &Installed<&FrameMakesEvidenceView>},
      // The shapes' style and text, stripes, streets, curb returns and articulated groups write SVG, and
      // the maintenance console exports the symbol and template libraries through them.
      {"svg writers", {}, &Installed<&IsSvgWritersInstalled>},
      // The map layer options page's geocode key test and WMS URL parser.
      {"map page geocoding", {}, &Installed<&IsMapPageGeocodingInstalled>},
      // The layer's DXF insert and the scene import read DXF drawings through the importer.
      {"dxf importer", {}, &probes::DxfImporter},
      // The casebook document's and the editor frame's mobile archive imports go through the importer.
      {"mobile archive importer", {}, &probes::MobileArchiveImporter},
      // The casebook server client behind the module object's, and the TLS step of the load.
      {"casebook cloud", {}, &probes::CasebookCloud},
      // Thumbnails through the core's slot and the exports' conversion settings from the profile.
      {"thumbnail services", {}, &probes::ThumbnailServices},
      // Past the host's file-size limit a write fails with its error in every thread, as no handler of
      // the picture library's or default action ends the host.
      {"size limit in every thread", {}, &probes::SizeLimitInEveryThread},
      // The editor frame builds its ribbon from the shell's fixed table of tabs, groups and commands.
      {"ribbon settings", {}, &Installed<&IsRibbonSettingsInstalled>},
      // The frame's add-attachments command opens the dialog of the folder tree and thumbnail list.
      {"attachments add dialog", {}, &Installed<&IsAttachmentsAddDialogInstalled>},
      // The frame's case manager command opens the case manager dialog.
      {"case manager", {}, &Installed<&IsCaseManagerInstalled>},
      // The editor frame's backstage makes the shell's own pages.
      {"backstage pages", {}, &Installed<&AreBackstagePagesInstalled>},
      // An editor frame's backstage carries them: Save As, Export, Print and Help.
      {"backstage frame pages", {}, &probes::BackstageFramePages},
      // The options sheet behind the drawing's properties command; the last release flushes the clipboard.
      {"options sheet", {}, &OptionsSheetAndClipboardFlush},
      // The options sheet's pages in place of plain ones.
      {"option pages", {}, &Installed<&AreOptionPagesInstalled>},
      // The shape property sheet behind the edit-shape and edit-style commands.
      {"shape property sheet", {}, &Installed<&IsShapePropertySheetInstalled>},
      // Long operations of every subsystem reach the one progress dialog through each maker and entry.
      {"progress dialog", {}, &Installed<&IsProgressDialogInstalled>},
      // The command, check-list, image export options and start-up zeruriz selection dialogs in their openers' seams.
      {"general dialogs", {}, &Installed<&IsGeneralDialogsInstalled>},
      // The about box and the splash screen open through their seams as the real windows, and go.
      {"about box and splash screen", {}, &Installed<&OpensAboutBoxAndSplashScreen>},
      // The casebook views' page dialog, followed by the system's print step, in the print jobs' seam.
      {"print dialog", {}, &Installed<&IsPrintingWindowsInstalled>},
      // The pattern names follow the language; the street panels make the shell's spinner.
      {"shell controls", {}, &probes::ShellControls},
      // The frame's properties bar with the general attribute panel, showing an intersection area's panel.
      {"properties bar", {"kSCInt"}, &probes::PropertiesBar},
      // Create PDF from every casebook view.
      {"pdf output", {}, &Installed<&IsPdfOutputInstalled>},
      // The case start of a new, empty casebook runs the case wizard.
      {"case wizard", {}, &Installed<&IsCaseWizardInstalled>},
      // The spell manager's options sheet.
      {"spell windows", {}, &Installed<&AreSpellWindowsInstalled>},
      // The spell-checking edit controls' spell check dialog.
      {"spell check dialog", {}, &Installed<&IsSpellCheckDialogInstalled>},
  };
  return probes;
}

bool CreatesClass(const char* name)
{
  const std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(name));
  return object && std::strcmp(object->GetRuntimeClass()->m_lpszClassName, name) == 0;
}

}  // namespace

// The answer of the probe `name`; -1 for a name no probe has (or a null name).
extern "C" __attribute__((visibility("default"))) int QuendaProbe(const char* name)
{
  if (!name)
    return -1;
  for (const ModuleProbe& probe : Probes()) {
    if (probe.name != name)
      continue;
    for (const char* className : probe.classes)
      if (!CreatesClass(className))
        return 0;
    return probe.check();
  }
  return -1;
}

// 1 when a class of this name is registered in the module and creates an object of that very class
// (the object is destroyed again); 0 for an unknown name, a class without a factory, or a null name.
extern "C" __attribute__((visibility("default"))) int QuendaCreatesClass(const char* name)
{
  return name && CreatesClass(name) ? 1 : 0;
}
