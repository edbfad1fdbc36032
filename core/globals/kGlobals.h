#pragma once
// The application globals: what the whole module knows about its installation and its user. One
// instance lives in the configuration manager; LoadGlobals fills it once per process on the thread
// that creates the first control (or runs a registration), and every thread reads it afterwards.
// Folders, identity and the start-up objects are set before any other thread starts and never
// change; the settings that a refresh re-reads live in CachedSettings, whose numbers are atomics and
// whose texts are published whole.

#include "afx/WinTypes.h"
#include "core/globals/GlobalsGdiObjects.h"
#include "core/globals/InstallFolders.h"
#include "core/language/BitmapCache.h"
#include "core/language/HelpFiles.h"
#include "core/language/LocaleNumberFormat.h"
#include "core/seams/module/ServiceSlot.h"
#include "core/seams/module/ZerurizServices.h"
#include "core/settings/CachedSettings.h"
#include "core/settings/WorldUnitList.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class EditTableCache;
class ICasebookDocument;
class kBM;
class kVersionInfo;
class XmlCursor;
class ZerurizCache;
namespace richtext {
class RichTextConverter;
}

class kGlobals {
public:
  // The product capability mask: every bit of the three legacy products. Document headers record it
  // beside the product name, and every readability check passes it as the reader's mask.
  static constexpr std::int32_t kCapabilityMask = 127;
  // The system's hand cursor; the window layer falls back to cursor resource kHandCursorResource.
  static constexpr UINT kSystemHandCursor = 32649;
  static constexpr UINT kHandCursorResource = 4247;

  kGlobals();
  ~kGlobals();
  kGlobals(const kGlobals&) = delete;
  kGlobals& operator=(const kGlobals&) = delete;

  // Fills the globals in their fixed order: identity, folders, app.ini, the language library, the
  // start-up objects, the cached settings, clipboard formats, the user folder. 0 when the folders,
  // app.ini or the language library cannot be established (what was set so far stays); 1 otherwise.
  // `version` is the module's version record; without one (or with a zero one) the version digits
  // come from the fixed full version.
  int LoadGlobals(const kVersionInfo* version = nullptr);
  bool IsLoaded() const { return m_loaded.load(); }
  // Folder discovery from the process's own folders (or those a test gives). 1 when the user folder
  // is known; 0 otherwise or when the data folder cannot be created.
  int InitProgramResourcePaths();
  int InitProgramResourcePaths(const InstallFolderSources& sources);

  // Product words: name "Moravel", short name "Quenda", acronym "ZQT", control "QuendaX", major "6".
  void SetProductIdentity();
  const std::string& GetProductName() const { return m_productName; }
  std::int32_t GetCapabilityMask() const { return kCapabilityMask; }
  const std::string& GetShortProductName() const { return m_shortProductName; }
  const std::string& GetProductAcronym() const { return m_productAcronym; }
  const std::string& GetInstallKind() const { return m_installKind; }
  const std::string& GetControlName() const { return m_controlName; }
  const std::string& GetMajorVersion() const { return m_majorVersion; }
  const std::string& GetFullVersion() const { return m_fullVersion; }
  // The credit that printed forms show for their "PrintCustomerName" placeholder: the product name and
  // its full version ("Moravel 6.0.1").
  std::string Qry_CreditLine() const { return m_productName + " " + m_fullVersion; }
  // Major then minor number of the module's product version ("25" for 2.5).
  const std::string& GetVersionDigits() const { return m_versionDigits; }
  const std::string& GetModuleFile() const { return m_moduleFile; }
  // String 127 of the language library ("Drawing").
  const std::string& GetDefaultDrawingName() const { return m_defaultDrawingName; }

  // Folders. Texts use '/'; template folders end with a separator.
  std::string GetPgmFldr() const { return m_folders.program; }
  std::string GetDataFldr() const { return m_folders.data; }
  std::string GetUserFldr() const { return m_folders.user; }
  void SetPgmFldr(std::string folder) { m_folders.program = std::move(folder); }
  void SetDataFldr(std::string folder) { m_folders.data = std::move(folder); }
  const InstallFolders& GetFolders() const { return m_folders; }
  // The program folder with the sub-folder of a folder kind (InstallFolders.h).
  std::string GetSysFldr(unsigned kind) const;
  // The data folder's "system" folder.
  std::string GetSysDataFldr() const;
  // <symbols folder>/Config/<collection>/CollectionInactive.xml
  std::string GetCollectionInactivePath(const std::string& collection) const;
  // The root of the system's drive: "/" here.
  const std::string& GetWindowsDriveRoot() const { return m_windowsDriveRoot; }

  // Extensions with their dot.
  const std::string& GetCasebookExt() const { return m_casebookExt; }
  const std::string& GetCompanionExt() const { return m_companionExt; }
  // Drawing templates.
  const std::string& GetTemplateExt() const { return m_templateExt; }
  const std::string& GetLinkTableExt() const { return m_linkTableExt; }
  const std::string& GetZerurizExt() const { return m_zerurizExt; }
  // All the extensions above in that order (casebook, companion, template, link table, zeruriz).
  std::string GetExtensionList() const;
  // Sets the extensions; loading the globals does this, and tests of globals that are not loaded.
  void SetFileExtensions();

  const HelpFiles& GetHelpFiles() const { return m_helpFiles; }
  const std::string& GetHelpFilePath() const { return m_helpFiles.helpFile; }

  // Operating-system facts as the module's version tests want them. Those tests concern older
  // systems than any this runs on.
  bool IsXPOrLater() const { return true; }
  bool Is2000OrLater() const { return true; }
  bool IsVistaOrLater() const { return true; }
  int GetOsMajorVersion() const { return m_osMajor; }
  int GetOsMinorVersion() const { return m_osMinor; }

  // The largest coordinate (and radius) the device draws by itself: the NT-family value.
  static constexpr std::int32_t kDeviceCoordinateLimit = 0x1FFFFFFF;

  // Drawing limits in logical units.
  std::int32_t GetCoordinateMax() const { return m_coordinateMax; }
  std::int32_t GetCoordinateLimit() const { return m_coordinateLimit; }
  std::int32_t GetLuPerFoot() const { return m_luPerFoot; }
  std::int32_t GetLuPerMeter() const { return m_luPerMeter; }

  const GlobalsGdiObjects& GetGdiObjects() const { return m_gdi; }
  // The icon palettes' background, which a palette's user changes (editor frame thread only).
  void SetIconBackgroundBrush(const CBrush& brush) { m_gdi.iconBackgroundBrush = brush; }
  COLORREF GetSelectionColor() const { return m_gdi.selectionColor; }
  bool IsOffscreenDraw() const { return m_offscreenDraw; }
  const LocaleNumberFormat& GetNumberFormat() const { return m_numberFormat; }
  // In place of the user's locale's (tests).
  void SetNumberFormat(LocaleNumberFormat format) { m_numberFormat = std::move(format); }
  std::uint64_t GetStartTickCount() const { return m_startTicks; }
  UINT GetHandCursor() const { return kSystemHandCursor; }
  // The check-box images of form items; null until the shape layer loads them or when their files
  // are missing.
  const std::shared_ptr<kBM>& GetCheckBoxBitmap(bool checked) const { return checked ? m_checkedBox : m_uncheckedBox; }

  // Registered clipboard formats: "ZQT156_Doc", "ZQT156_Cmd", "ZQT156_Shape", "Rich Text Format".
  UINT GetDocClipFormat() const { return m_docClipFormat; }
  UINT GetCmdClipFormat() const { return m_cmdClipFormat; }
  UINT GetShapeClipFormat() const { return m_shapeClipFormat; }
  UINT GetRtfClipFormat() const { return m_rtfClipFormat; }

  // Unit words of lengths in the current language, and the words of typographic points.
  void BuildWorldUnitList();
  std::vector<std::shared_ptr<kWorldUnit>> GetWorldUnits() const;
  std::vector<std::string> GetPointWords() const;

  // Bitmap `number` of the language library, loaded once and kept; null when it does not load.
  const CBitmap* GetCachedBitmap(WORD number) { return m_bitmaps.Get(number); }

  // The file-dialog filter of the image export formats, the metafiles only when asked for.
  std::string GetImageFileFilter(bool includeMetafiles) const;
  std::vector<imageExportFilter> GetImageExportFilters() const { return m_settings.Snapshot()->imageExportFilters; }
  std::vector<imageColorBits> GetImageColorBits() const { return m_settings.Snapshot()->colorDepths; }

  // Language: the library loaded at start-up, and the string files the settings name now.
  int LoadResourceLibrary();
  void UnloadResourceLibrary();
  void FindLanguages();
  std::string GetLanguageCode() const { return m_settings.Snapshot()->languageCode; }
  std::string GetLanguageFolder() const { return m_settings.Snapshot()->languageFolder; }
  const std::string& GetEnglishLanguageFolder() const { return m_englishLanguageFolder; }
  std::string GetLangStringFile() const { return m_settings.Snapshot()->stringFile; }
  std::string GetEnglishStringFile() const { return m_settings.Snapshot()->englishStringFile; }
  std::vector<std::string> GetLanguagesOffered() const { return m_settings.Snapshot()->languagesOffered; }
  bool IsLayoutRTL() const { return m_settings.IsLayoutRTL(); }
  std::string GetLangString(std::string_view section, std::string_view key, std::string_view defaultText) const
  {
    return m_settings.GetLangString(section, key, defaultText);
  }
  // "Created using" in the current language without trailing blanks, a blank and the product name.
  void GetSystemFormText(std::string& text) const;

  // Re-reads the cached settings after settings have changed; never fails.
  void RefreshIniSettings();
  const CachedSettings& GetSettings() const { return m_settings; }
  CachedSettings& GetSettings() { return m_settings; }
  bool IsMessageDisplayOn() const { return m_settings.IsMessageDisplayOn(); }
  int GetUnitType() const { return m_settings.GetUnitType(); }
  bool IsMetric() const { return m_settings.IsMetric(); }
  void SetMetric(bool metric) { m_settings.SetMetric(metric); }
  bool IsSymbolEditMode() const { return m_settings.IsSymbolEditMode(); }
  void SetSymbolEditMode(bool on) { m_settings.SetSymbolEditMode(on); }
  int GetLockGrid() const { return m_settings.GetLockGrid(); }
  int GetSquareGridDim() const { return m_settings.GetSquareGridDim(); }
  std::string GetHyphen() const { return m_settings.Snapshot()->hyphen; }
  std::int64_t GetTempFileLifetime(TempFileLifetime which) const { return m_settings.GetTempFileLifetime(which); }

  // What the zeruriz and edit-table caches take from the globals: the forms folder, the language code,
  // the settings refresh, message display, the clipboard and the zeruriz file loader installed then.
  ZerurizServices GetZerurizServices();

  // --- Zerurizs and edit tables; user-interface thread only ---
  using ZerurizFileLoader = std::function<std::shared_ptr<ICasebookDocument>(const std::string& path, int flags)>;
  // The loader of zeruriz files (the casebook's), installed at start-up; the caches call the one
  // installed when they load. Without one no zeruriz file loads.
  void SetZerurizFileLoader(ZerurizFileLoader loader);
  // The zerurizs known to the globals, made on first use.
  ZerurizCache& GetZerurizCache();
  // The edit tables and edit rules over those zerurizs, made on first use.
  EditTableCache& GetEditTableCache();
  // The hidden rich-text reader, made on first use; never null here.
  richtext::RichTextConverter* GetRichTextConverter();

  // The property bar definition in the current language, cached until the next settings refresh.
  // The file is [ToolXml] PropBar with its folder macros expanded, else <system folder>/propbar.xml.
  // Empty when the file is missing or malformed; nothing is cached then, so the next call tries again.
  // Safe to call from any thread.
  std::string GetPropBarXml();
  // Adds the current language's texts to a loaded definition, in place: "textp", "texti" and "tip"
  // after the id of every class and control item, "descrip" after the id of every action item. A
  // language text that is empty or missing adds no element.
  void LocalizePropBarXml(XmlCursor& xml) const;

  // Provides the working "app.ini" in the data folder, copied from the master in the program folder
  // only when no working copy exists, and makes it the application profile file. 1 when the file is
  // there, 0 (logged) when it cannot be provided; the profile file then stays as it was.
  int LoadConfigFile();

  // Carries the keys that "options.dat" in the program folder lists (one "section,key" per line) over
  // from the previous major version's profile file into `targetProfile`. Empty values are skipped;
  // the print settings' logo keys move to [Logo]. 0 only when the list exists with an older profile
  // but cannot be read.
  int PreserveSettings(const std::string& targetProfile);

  // Deletes the expired temporary files (kAppdataPath.h) of the per-user folder and of the work
  // folder; the destructor runs it.
  void PurgeTempFiles() const;

private:
  void ReadVersionTexts(const kVersionInfo* version);
  void ReadOperatingSystem();
  void ReadGdiLimits();
  void LoadCheckBoxBitmaps();
  void RegisterClipboardFormats();
  void RegisterServices();
  void UnregisterServices();

  std::string m_productName;
  std::string m_shortProductName;
  std::string m_productAcronym;
  std::string m_installKind;
  std::string m_controlName;
  std::string m_majorVersion;
  std::string m_fullVersion;
  std::string m_versionDigits;
  std::string m_moduleFile;
  std::string m_defaultDrawingName;
  InstallFolders m_folders;
  std::string m_windowsDriveRoot = "/";
  std::string m_casebookExt;
  std::string m_companionExt;
  std::string m_templateExt;
  std::string m_linkTableExt;
  std::string m_zerurizExt;
  HelpFiles m_helpFiles;
  int m_osMajor = 0;
  int m_osMinor = 0;
  std::int32_t m_coordinateMax = 0;
  std::int32_t m_coordinateLimit = 0;
  std::int32_t m_luPerFoot = 762;
  std::int32_t m_luPerMeter = 2500;
  GlobalsGdiObjects m_gdi;
  bool m_offscreenDraw = false;
  LocaleNumberFormat m_numberFormat;
  std::uint64_t m_startTicks = 0;
  std::shared_ptr<kBM> m_uncheckedBox;
  std::shared_ptr<kBM> m_checkedBox;
  UINT m_docClipFormat = 0;
  UINT m_cmdClipFormat = 0;
  UINT m_shapeClipFormat = 0;
  UINT m_rtfClipFormat = 0;
  ServiceSlot<std::shared_ptr<const WorldUnitList>> m_worldUnits;
  BitmapCache m_bitmaps;
  std::string m_englishLanguageFolder;
  CachedSettings m_settings;
  bool m_servicesRegistered = false;
  std::atomic<bool> m_loaded{false};
  ZerurizFileLoader m_zerurizLoader;
  // The edit tables refer to the zerurizs, so they go first.
  std::unique_ptr<ZerurizCache> m_zerurizs;
  std::unique_ptr<EditTableCache> m_editTables;
  std::unique_ptr<richtext::RichTextConverter> m_richText;
};
