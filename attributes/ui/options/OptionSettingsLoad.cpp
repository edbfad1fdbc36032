/*
 * Fills the page records from the settings store, turning stored numbers into list positions and
 * stored lengths into text for the chosen unit system. The constructor fixes the metric flag and
 * the world resolution first, since the length conversions depend on both. LoadOptions then reads
 * a few records itself and hands the rest to three helpers, which all write into m_fields. Each
 * read names a default, so an empty store still gives a usable set of records. Several positions
 * are the inverse of a conversion in SaveOptions, and the two sides must be changed together.
 */
#include "attributes/ui/options/OptionLengths.h"
#include "attributes/ui/options/OptionSettings.h"
#include "attributes/ui/options/OptionsSections.h"
#include "attributes/ui/options/ProxySettings.h"

#include <algorithm>
#include <utility>

namespace option_settings_load {

// Logical units per foot when the globals give none (a drawing's default resolution).
constexpr int kDefaultWorldResolution = 762;

}  // namespace option_settings_load

// The later initialisers read m_environment and not the parameter, which has been moved from by
// then. This relies on m_environment being declared before m_worldResolution and m_metric in the
// class. An empty function, or a resolution of 0 or less, leads to the default of 762; an empty
// isMetric counts as not metric.
OptionSettings::OptionSettings(IOptionsStore& store, OptionsEnvironment environment)
    : m_store(store),
      m_environment(std::move(environment)),
      m_worldResolution(m_environment.worldResolution && m_environment.worldResolution() > 0
                            ? m_environment.worldResolution()
                            : option_settings_load::kDefaultWorldResolution),
      m_metric(m_environment.isMetric && m_environment.isMetric())
{}

// The three helpers fill separate records, so their order among themselves does not matter.
void OptionSettings::LoadOptions()
{
  PrintOcxFields& print = m_fields.printOcx;
  // Flags are stored as integers, and any value other than 0 counts as on.
  print.inclProperties = m_store.ReadInt(kPrintStd, "InclProperties", 1) != 0;
  print.inclPageNbr = m_store.ReadInt(kPrintStd, "InclPageNbr", 1) != 0;
  print.inclLogo = m_store.ReadInt(kPrintStd, "InclLogo", 1) != 0;
  print.inclDrDescriptions = m_store.ReadInt(kPrintStd, "InclDrDescriptions", 1) != 0;
  print.logo = m_store.ReadString(kPrintStd, "Logo", "");

  // The password is left where it is: a clear password never passes through the sheet.
  m_fields.proxyServer = LoadProxyServer(m_store);

  m_fields.printLogo.useLogo = m_store.ReadInt(kLogo, "UseCustomLogo", 0) != 0;
  m_fields.printLogo.logoPath = m_store.ReadString(kLogo, "LogoPath", "");

  LoadPrintAndExport();
  LoadEditorAndStreets();
  LoadFoldersAndChoices();
}

void OptionSettings::LoadPrintAndExport()
{
  // The converter is built from the flag as it stands now. The default texts below carry their own
  // unit, so they mean the same length in either unit system.
  const OptionLengths lengths(m_metric, m_worldResolution);
  PrintToScaleFields& scale = m_fields.printToScale;
  scale.topMargin = lengths.ReadPageLength(m_store, kPrintToScale, "TopMargin", "1 in");
  scale.bottomMargin = lengths.ReadPageLength(m_store, kPrintToScale, "BottomMargin", "1 in");
  scale.leftMargin = lengths.ReadPageLength(m_store, kPrintToScale, "LeftMargin", "1 in");
  scale.rightMargin = lengths.ReadPageLength(m_store, kPrintToScale, "RightMargin", "1 in");
  scale.border = m_store.ReadInt(kPrintToScale, "Border", 1) != 0;

  m_fields.printFm.markers = m_store.ReadInt(kPrintMeasurements, "InclFmMarkers", 0) != 0;
  m_fields.printFm.table = m_store.ReadInt(kPrintMeasurements, "InclFmTable", 0) != 0;

  ExportFields& image = m_fields.exportImage;
  image.compress = m_store.ReadInt(kExport, "Compress", 1) != 0;
  const int colorBits = m_store.ReadInt(kExport, "ColorBits", 8);
  // Stored 8 gives position 0, stored 1 gives position 2, and any other depth, such as 24 or 4,
  // gives position 1. SaveExport writes position 1 back as 24.
  image.colorPosition = colorBits == 8 ? 0 : colorBits == 1 ? 2 : 1;
  const int ppi = m_store.ReadInt(kExport, "PPI", 300);
  const auto dpi = std::find(kDpiList.begin(), kDpiList.end(), ppi);
  // A resolution that is not in the list gets no selection instead of a near match. SaveExport
  // recognises that mark and leaves the stored number alone, so opening the sheet and pressing OK
  // does not change it.
  image.dpiPosition = dpi != kDpiList.end() ? static_cast<int>(dpi - kDpiList.begin()) : kNoListSelection;
  image.height = lengths.ReadPageLength(m_store, kExport, "Height", "7.5 in");
  image.width = lengths.ReadPageLength(m_store, kExport, "Width", "7.5 in");
  image.margin = lengths.ReadPageLength(m_store, kExport, "Margin", ".1 in");
  image.format = m_store.ReadString(kExport, "DefaultFormat", "");
  image.exportOnSave = m_store.ReadInt(kExport, "ExportOnSave", 0) != 0;
}

void OptionSettings::LoadEditorAndStreets()
{
  EditorFields& editor = m_fields.editor;
  editor.apexMarks = m_store.ReadInt(kVisual, "ShowApexMarks", 0) != 0;
  editor.maximise = m_store.ReadInt(kVisual, "StartMaximized", 1) != 0;
  editor.grayLayers = m_store.ReadInt(kVisual, "GrayInactiveLayers", 1) != 0;
  editor.tooltips = m_store.ReadInt(kSymbols, "Tooltips", 1) != 0;
  editor.whiteFill = m_store.ReadInt(kVisual, "SymbolFillWhite", 0) != 0;
  editor.lockGrid = m_store.ReadInt(kVisual, "LockGrid", 0) != 0;
  editor.gridSize = m_store.ReadInt(kVisual, "SquareGridDim", 2);
  // The program's current radius is the default here, so a missing key shows the size in use.
  const int radius = m_store.ReadInt(kVisual, "HandleRadius",
                                     m_environment.handleRadius ? m_environment.handleRadius() : kHandleRadii[0]);
  // The position is the distance from the first radius, which holds only while kHandleRadii rises
  // in steps of one. If the list began at 2, a radius of 4 would give position 2. The clamp comes
  // first so that a stored value beyond either end lands on the nearest entry and not outside the
  // list.
  editor.handleSizePosition = std::clamp(radius, kHandleRadii.front(), kHandleRadii.back()) - kHandleRadii.front();
  editor.unitSystemPosition = UnitSystemPosition(m_store.ReadInt(kWorldSettings, "UnitType", 0));

  const OptionLengths lengths(m_metric, m_worldResolution);
  const std::string height = m_store.ReadString(kFonts, "TextHeight", "18 in");
  // Both text fields start from the same converted height; SaveOptions writes back the first of
  // them.
  m_fields.text.textSize = lengths.ShowTextHeight(height);
  m_fields.text.secondTextSize = m_fields.text.textSize;

  StreetsFields& streets = m_fields.streets;
  streets.curbReturnSetback = lengths.ReadWorldLength(m_store, kStreetDefaults, "CurbReturnSetback", "5 ft");
  streets.shoulderWidth = lengths.ReadWorldLength(m_store, kStreetDefaults, "ShoulderWidth", "4 ft");
  streets.travelLaneWidth = lengths.ReadWorldLength(m_store, kStreetDefaults, "TravelLaneWidth", "10 ft");
  streets.breakLineSetback = lengths.ReadWorldLength(m_store, kStreetDefaults, "BreakLineSetback", "4 ft");
  streets.gapLength = lengths.ReadWorldLength(m_store, kStreetDefaults, "GapLength", "4 ft");
  streets.dashLength = lengths.ReadWorldLength(m_store, kStreetDefaults, "DashLength", "8 ft");
  const int rotation = m_store.ReadInt(kStreetDefaults, "AutoVehicleRotation", 2);
  const auto alignment = std::find(kVehicleRotations.begin(), kVehicleRotations.end(), rotation);
  // A rotation missing from the list leaves the record's position as it was.
  if (alignment != kVehicleRotations.end())
    streets.vehicleAlignmentPosition = static_cast<int>(alignment - kVehicleRotations.begin());
}

void OptionSettings::LoadFoldersAndChoices()
{
  TemplatesFields& templates = m_fields.templates;
  // The keys are taken by the same index as the folders, so kTemplateFolderKeys must have at least
  // as many entries as the record.
  for (std::size_t i = 0; i < templates.folders.size(); ++i)
    templates.folders[i] = m_store.ReadString(kPrivTemplates, kTemplateFolderKeys[i], "");
  templates.autoUpdate = m_store.ReadInt(kPrivTemplates, "AutoUpdateCache", 1) != 0;

  FoldersFields& folders = m_fields.folders;
  folders.saveFolder = m_store.ReadString(kSave, "DefaultFolder", "");
  folders.rememberedFolder = m_store.ReadString(kSave, "RemFolder", "");
  folders.exportFolder = m_store.ReadString(kExport, "DefaultFolder", "");
  folders.pdfFolder = m_store.ReadString(kFolders, "PDF", "");
  folders.powerPointFolder = m_store.ReadString(kFolders, "PowerPoint", "");
  folders.attachmentFolder = m_store.ReadString(kFolders, "EvidencePath", "");
  folders.quickAttachmentFolder = m_store.ReadString(kFolders, "EvidenceQuick", "");

  ZerurizsSelectionFields& zerurizs = m_fields.zerurizs;
  zerurizs.hideFileNames = m_store.ReadString(kZerurizCustomSettings, "HideZerurizFileNames", "");
  // Without a stored choice the wizard is hidden when there is exactly one zeruriz to choose.
  const int loaded = m_environment.zerurizCount ? m_environment.zerurizCount() : 0;
  // With one zeruriz loaded the default is 1 and the wizard is hidden; with none or three it is 0
  // and the wizard is shown. An empty zerurizCount counts as none. SaveChoices writes the flag
  // every time, so after the first OK this derived default is a stored choice and the count no
  // longer matters.
  zerurizs.hideCaseWizard = m_store.ReadInt(kZerurizCustomSettings, "HideCaseWizard", loaded == 1 ? 1 : 0) != 0;
  zerurizs.defaultZerurizName = m_store.ReadString(kZerurizCustomSettings, "DefaultZerurizName", "");

  // SaveLanguage compares against the same "EN" default, so a user without a stored language who
  // changes nothing causes no write and no message.
  m_fields.language.code = m_store.ReadString(kUser, "Language", "EN");
}
