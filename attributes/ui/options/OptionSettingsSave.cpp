/*
 * Writes the page records back to the settings store, page by page, and sets off the side effects
 * that some changes need. SaveOptions is the entry point: before most groups it asks the caller to
 * store that page's controls into its record, then writes the record. The helpers undo the
 * position and unit conversions made on loading. Where a change matters beyond the store, as with
 * the logo, the template folders and the language, the stored value is read and compared before it
 * is overwritten. Optional functions of the environment are tested before they are called.
 */
#include "afx/MessageBox.h"
#include "afx/TextUtil.h"
#include "attributes/ui/options/OptionLengths.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "attributes/ui/options/OptionSettings.h"
#include "attributes/ui/options/OptionsSections.h"
#include "attributes/ui/options/ProxySettings.h"
#include "attributes/ui/options/TemplateRescan.h"
#include "core/commands/WindowMessages.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "core/settings/SettingPath.h"

namespace option_settings_save {

// Both numbers are string resources: the first is a yes or no question, the second a message that
// takes the product name.
constexpr UINT kTemplatesUpdateText = 40836;
constexpr UINT kLanguageRestartText = 5501;
// The "&Colors:" positions and the values they store.
constexpr int kColors256 = 0;
// The positions match those set in LoadPrintAndExport; the position between them stands for 24
// bits.
constexpr int kColorsMonochrome = 2;

// Two folder texts name the same folder: equal, or equal when case and separators are disregarded.
bool SameFolder(const std::string& a, const std::string& b)
{
  // The plain comparison comes first and settles identical texts without the looser one.
  return a == b || SameFolderIgnoringCase(a, b);
}

// Calling an empty std::function throws, so the test here is what lets SaveOptions run without a
// callback.
void Call(const OptionSettings::StoreControls& storeControls, UINT templateId)
{
  if (storeControls)
    storeControls(templateId);
}

}  // namespace option_settings_save

using namespace option_settings_save;

// The order of the steps counts. A page's controls must reach its record before that record is
// written, or the old values would be stored. The folders, the choices and the language have no
// callback here and are written as their records stand, and so is the printFm record.
void OptionSettings::SaveOptions(const StoreControls& storeControls)
{
  // This happens on every save, whatever has changed; SaveLogo does it again when the logo
  // differs.
  if (m_environment.freeZerurizs)
    m_environment.freeZerurizs();

  Call(storeControls, kPrintOcxPageId);
  Call(storeControls, kProxyServerPageId);
  const PrintOcxFields& print = m_fields.printOcx;
  m_store.WriteInt(kPrintStd, "InclProperties", print.inclProperties);
  m_store.WriteInt(kPrintStd, "InclPageNbr", print.inclPageNbr);
  m_store.WriteInt(kPrintStd, "InclLogo", print.inclLogo);
  m_store.WriteInt(kPrintStd, "InclDrDescriptions", print.inclDrDescriptions);
  m_store.Write(kPrintStd, "Logo", print.logo);
  SaveProxyServer(m_store, m_fields.proxyServer);

  Call(storeControls, kPrintLogoPageId);
  SaveLogo();

  Call(storeControls, kPrintToScalePageId);
  // SaveExport and SaveStreets build converters of their own from the unit flag as it is when they
  // run.
  const OptionLengths lengths(m_metric, m_worldResolution);
  const PrintToScaleFields& scale = m_fields.printToScale;
  lengths.WritePageLength(m_store, kPrintToScale, "LeftMargin", scale.leftMargin);
  lengths.WritePageLength(m_store, kPrintToScale, "TopMargin", scale.topMargin);
  lengths.WritePageLength(m_store, kPrintToScale, "RightMargin", scale.rightMargin);
  lengths.WritePageLength(m_store, kPrintToScale, "BottomMargin", scale.bottomMargin);
  m_store.WriteInt(kPrintToScale, "Border", scale.border);
  m_store.WriteInt(kPrintMeasurements, "InclFmMarkers", m_fields.printFm.markers);
  m_store.WriteInt(kPrintMeasurements, "InclFmTable", m_fields.printFm.table);

  Call(storeControls, kExportPageId);
  SaveExport();
  Call(storeControls, kEditorPageId);
  SaveEditor();
  Call(storeControls, kTextPageId);
  lengths.WriteTextHeight(m_store, m_fields.text.textSize, kFonts, "TextHeight");
  Call(storeControls, kStreetsPageId);
  SaveStreets();
  Call(storeControls, kTemplatesPageId);
  SaveTemplates();
  SaveFolders();
  SaveChoices();
  SaveLanguage();
}

// The comparison has to come before the two writes, since afterwards the store would always match
// the record. Its defaults are those of LoadOptions, so missing keys and an untouched record count
// as unchanged.
void OptionSettings::SaveLogo()
{
  const PrintLogoFields& logo = m_fields.printLogo;
  // The path is a file name compared as written: a change of case is a change.
  const bool changed = (m_store.ReadInt(kLogo, "UseCustomLogo", 0) != 0) != logo.useLogo ||
                       m_store.ReadString(kLogo, "LogoPath", "") != logo.logoPath;
  // A stored 0 with the box now ticked is a change even when the path is the same. The cached data
  // and images are then dropped, so that the former logo is not served from them.
  if (changed) {
    if (m_environment.freeZerurizs)
      m_environment.freeZerurizs();
    if (m_environment.uncacheImages)
      m_environment.uncacheImages();
  }
  m_store.WriteInt(kLogo, "UseCustomLogo", logo.useLogo);
  m_store.Write(kLogo, "LogoPath", logo.logoPath);
}

void OptionSettings::SaveExport()
{
  const ExportFields& image = m_fields.exportImage;
  m_store.WriteInt(kExport, "Compress", image.compress);
  // 24 bits is the fallback. Monochrome is kept only for the tif format, in any case of letters:
  // position 2 with "TIF" stores 1, while position 2 with "png" stores 24.
  int colorBits = 24;
  if (image.colorPosition == kColors256)
    colorBits = 8;
  else if (image.colorPosition == kColorsMonochrome && TextUtil::EqualsNoCase(image.format, "tif"))
    colorBits = 1;
  m_store.WriteInt(kExport, "ColorBits", colorBits);
  // Without a selection the list could not show the stored resolution: it stays as stored.
  if (image.dpiPosition != kNoListSelection) {
    // A position outside the list, other than the no-selection mark, takes the last resolution
    // instead of reading past the end. The size is cast to int so that a negative position is
    // compared as signed.
    const bool listed = image.dpiPosition >= 0 && image.dpiPosition < static_cast<int>(kDpiList.size());
    m_store.WriteInt(kExport, "PPI", listed ? kDpiList[static_cast<std::size_t>(image.dpiPosition)] : kDpiList.back());
  }
  const OptionLengths lengths(m_metric, m_worldResolution);
  lengths.WritePageLength(m_store, kExport, "Height", image.height);
  lengths.WritePageLength(m_store, kExport, "Width", image.width);
  lengths.WritePageLength(m_store, kExport, "Margin", image.margin);
  m_store.Write(kExport, "DefaultFormat", image.format);
  m_store.WriteInt(kExport, "ExportOnSave", image.exportOnSave);
}

void OptionSettings::SaveEditor()
{
  const EditorFields& editor = m_fields.editor;
  m_store.WriteInt(kVisual, "ShowApexMarks", editor.apexMarks);
  m_store.WriteInt(kVisual, "StartMaximized", editor.maximise);
  m_store.WriteInt(kVisual, "GrayInactiveLayers", editor.grayLayers);
  m_store.WriteInt(kSymbols, "Tooltips", editor.tooltips);
  m_store.WriteInt(kVisual, "SymbolFillWhite", editor.whiteFill);
  m_store.WriteInt(kVisual, "LockGrid", editor.lockGrid);
  m_store.WriteInt(kVisual, "SquareGridDim", editor.gridSize);
  const bool listed =
      editor.handleSizePosition >= 0 && editor.handleSizePosition < static_cast<int>(kHandleRadii.size());
  // This reverses the subtraction in LoadEditorAndStreets. A radius that was clamped on loading is
  // therefore stored as the clamped one, and an invalid position falls back to the first radius.
  const int radius = listed ? kHandleRadii[static_cast<std::size_t>(editor.handleSizePosition)] : kHandleRadii[0];
  m_store.WriteInt(kVisual, "HandleRadius", radius);
  // The grips of the open drawings take the new size at once, not at the next settings refresh.
  if (m_environment.setHandleRadius)
    m_environment.setHandleRadius(radius);
  // UnitTypeOfPosition is the counterpart of UnitSystemPosition on loading. The value written
  // comes from the list position and not from m_metric.
  m_store.WriteInt(kWorldSettings, "UnitType", UnitTypeOfPosition(editor.unitSystemPosition));
}

void OptionSettings::SaveStreets()
{
  const OptionLengths lengths(m_metric, m_worldResolution);
  const StreetsFields& streets = m_fields.streets;
  lengths.WriteWorldLength(m_store, kStreetDefaults, "CurbReturnSetback", streets.curbReturnSetback);
  lengths.WriteWorldLength(m_store, kStreetDefaults, "ShoulderWidth", streets.shoulderWidth);
  lengths.WriteWorldLength(m_store, kStreetDefaults, "TravelLaneWidth", streets.travelLaneWidth);
  lengths.WriteWorldLength(m_store, kStreetDefaults, "BreakLineSetback", streets.breakLineSetback);
  lengths.WriteWorldLength(m_store, kStreetDefaults, "DashLength", streets.dashLength);
  lengths.WriteWorldLength(m_store, kStreetDefaults, "GapLength", streets.gapLength);
  const int position = streets.vehicleAlignmentPosition;
  // An invalid position writes nothing, so the stored rotation survives.
  if (position >= 0 && position < static_cast<int>(kVehicleRotations.size()))
    m_store.WriteInt(kStreetDefaults, "AutoVehicleRotation", kVehicleRotations[static_cast<std::size_t>(position)]);
}

// A folder that differs just in case or separators keeps its stored spelling and does not count as
// a change. A missing key reads as empty, so an empty folder does not create the key.
bool OptionSettings::WriteFolderIfChanged(const char* section, const char* key, const std::string& folder)
{
  if (SameFolder(m_store.ReadString(section, key, ""), folder))
    return false;
  m_store.Write(section, key, folder);
  return true;
}

void OptionSettings::SaveTemplates()
{
  const TemplatesFields& templates = m_fields.templates;
  bool changed = false;
  // The call stands to the left of the || on purpose. With changed first, the short circuit would
  // skip the write of every folder after the first changed one.
  for (std::size_t i = 0; i < templates.folders.size(); ++i)
    changed = WriteFolderIfChanged(kPrivTemplates, kTemplateFolderKeys[i], templates.folders[i]) || changed;
  // Written before the early return below, so the choice is kept even when no editor instance
  // exists.
  m_store.WriteInt(kPrivTemplates, "AutoUpdateCache", templates.autoUpdate);

  CEditorInstance* editor = m_environment.editorInstance ? m_environment.editorInstance() : nullptr;
  // Without an editor there is nothing to rescan: no question is asked and the update flags keep
  // their values.
  if (editor == nullptr)
    return;
  ITemplateDictionary* dictionary = m_environment.templateDictionary ? m_environment.templateDictionary() : nullptr;
  // At most one branch below applies. Changed folders with automatic update rescan at once, while
  // changed folders without it ask the user. Unchanged folders rescan only if an earlier update is
  // still pending and automatic update is on. For example, answering No stores
  // TemplatesNeedUpdateMsg as 1; ticking automatic update on a later visit then reaches the last
  // branch, which clears the flag and rescans.
  bool rescan = false;
  if (changed && templates.autoUpdate) {
    m_store.WriteInt(kPrivTemplates, "TemplatesNeedUpdateMsg", 0);
    rescan = true;
  } else if (changed) {
    // With no message box available the answer counts as No, so the update is left pending and no
    // rescan starts unasked.
    const int answer = m_environment.messageBox
                           ? m_environment.messageBox(LoadResString(kTemplatesUpdateText), MB_YESNO | MB_ICONWARNING)
                           : IDNO;
    if (answer == IDYES) {
      m_store.WriteInt(kPrivTemplates, "TemplatesNeedUpdateMsg", 0);
      m_store.WriteInt(kPrivTemplates, "TemplatesManualUpdate", 1);
      rescan = true;
    } else {
      m_store.WriteInt(kPrivTemplates, "TemplatesNeedUpdateMsg", 1);
      if (m_environment.postToParent)
        m_environment.postToParent(Messages::kTemplateReloadDone);
    }
  } else if (m_store.ReadInt(kPrivTemplates, "TemplatesNeedUpdateMsg", 0) != 0 && templates.autoUpdate) {
    m_store.WriteInt(kPrivTemplates, "TemplatesNeedUpdateMsg", 0);
    rescan = true;
  }
  // The flags are already stored when the rescan starts. The editor cannot be null here, but the
  // dictionary can.
  if (rescan)
    RescanTemplates(*editor, dictionary);
}

void OptionSettings::SaveFolders()
{
  const FoldersFields& folders = m_fields.folders;
  m_store.Write(kSave, "DefaultFolder", folders.saveFolder);
  m_store.Write(kSave, "RemFolder", folders.rememberedFolder);
  m_store.Write(kExport, "DefaultFolder", folders.exportFolder);
  m_store.Write(kFolders, "PDF", folders.pdfFolder);
  m_store.Write(kFolders, "PowerPoint", folders.powerPointFolder);
  // The quick folder is written in the same step as a changed attachment folder.
  if (WriteFolderIfChanged(kFolders, "EvidencePath", folders.attachmentFolder))
    m_store.Write(kFolders, "EvidenceQuick", folders.quickAttachmentFolder);
}

// Unlike WriteFolderIfChanged this compares exactly, so a change of case is written. A missing key
// equals an empty text and is not created for one.
void OptionSettings::WriteIfChanged(const char* section, const char* key, const std::string& text)
{
  const std::optional<std::string> stored = m_store.Read(section, key);
  if (stored.value_or(std::string()) != text)
    m_store.Write(section, key, text);
}

void OptionSettings::SaveChoices()
{
  const ZerurizsSelectionFields& zerurizs = m_fields.zerurizs;
  WriteIfChanged(kZerurizCustomSettings, "HideZerurizFileNames", zerurizs.hideFileNames);
  m_store.WriteInt(kZerurizCustomSettings, "HideCaseWizard", zerurizs.hideCaseWizard);
  WriteIfChanged(kZerurizCustomSettings, "DefaultZerurizName", zerurizs.defaultZerurizName);
}

// With one language or none there is no choice to store. Codes are compared without case, so "en"
// against a stored "EN" is no change.
void OptionSettings::SaveLanguage()
{
  const int languages = m_environment.languageCount ? m_environment.languageCount() : 0;
  const std::string& code = m_fields.language.code;
  if (languages <= 1 || TextUtil::EqualsNoCase(m_store.ReadString(kUser, "Language", "EN"), code))
    return;
  m_store.Write(kUser, "Language", code);
  // The language is already stored at this point, so switching messages off suppresses the notice
  // but not the change.
  if (m_environment.messageDisplay && m_environment.messageDisplay() && m_environment.messageBox) {
    const std::string product = m_environment.productShortName ? m_environment.productShortName() : std::string();
    m_environment.messageBox(FormatNumberedMessage(kLanguageRestartText, {product}), MB_OK);
  }
}
