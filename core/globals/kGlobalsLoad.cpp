// kGlobals: construction, the start-up loading and the services that hang on the loaded globals.

#include "afx/MessageBox.h"
#include "core/base/GlobalUtil.h"
#include "core/base/ProductIdentity.h"
#include "core/display/ClipboardFormats.h"
#include "core/display/TabletQuery.h"
#include "core/files/FileUtil.h"
#include "core/files/kVersionInfo.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LanguageStringSource.h"
#include "core/language/LoadResString.h"
#include "core/language/ShowHelp.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "core/seams/model/CheckBoxBitmaps.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/FolderMacros.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/EditTableCache.h"
#include "core/tables/ZerurizCache.h"
#include "richtext/RichTextConverter.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sys/utsname.h>

namespace fs = std::filesystem;

namespace {

constexpr UINT kDefaultDrawingNameString = 127;
// Part of the names of the module's own clipboard formats. A new number gives new names, and data
// under the old names is then no longer found.
constexpr int kClipboardFormatNumber = 156;

// "6" and "0" of "6.0.0.0": the major and minor numbers of a dotted version text.
std::string MajorMinorDigits(std::string_view version)
{
  // The zeros stand for whatever sscanf cannot read: "12.3.1" gives "123", "6" gives "60" and an
  // empty text gives "00".
  int major = 0;
  int minor = 0;
  std::sscanf(std::string(version).c_str(), "%d.%d", &major, &minor);
  return std::to_string(major) + std::to_string(minor);
}

}  // namespace

kGlobals::kGlobals()
{
  // An empty list is put in place at once, because GetWorldUnits and GetPointWords dereference the
  // list without a check and may be called before LoadGlobals builds the real one.
  m_worldUnits.Set(std::make_shared<const WorldUnitList>());
  SetProductIdentity();
  // A steady clock does not follow changes of the system time. Its count has no fixed origin, so
  // the value only means something when subtracted from a later reading.
  m_startTicks = static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

kGlobals::~kGlobals()
{
  // The registered callbacks capture this object, so they must be gone before its members are
  // destroyed. The purge still needs m_folders, which lives until the destructor body ends.
  UnregisterServices();
  PurgeTempFiles();
}

void kGlobals::SetProductIdentity()
{
  m_productName = kProductName;
  m_shortProductName = kShortProductName;
  m_productAcronym = kProductAcronym;
  m_installKind = kInstallKind;
  m_controlName = kControlName;
  m_majorVersion = kMajorVersion;
}

int kGlobals::InitProgramResourcePaths()
{
  return InitProgramResourcePaths(GetDefaultInstallFolderSources());
}

int kGlobals::InitProgramResourcePaths(const InstallFolderSources& sources)
{
  InstallFolders folders;
  const bool ok = DiscoverInstallFolders(sources, folders);
  m_folders = std::move(folders);
  return ok ? 1 : 0;
}

// Stops with 0 at the first failure among folders, configuration and language library; the steps
// after these have no result checked. Order matters: the help files are sought in the language
// folders that LoadResourceLibrary stores, the clipboard format names start with the acronym from
// SetProductIdentity, and the check box bitmaps need the image folder. GetPropBarXml is called
// only to fill its cache, so its text is dropped.
int kGlobals::LoadGlobals(const kVersionInfo* version)
{
  SetProductIdentity();
  if (!InitProgramResourcePaths())
    return 0;
  if (!LoadConfigFile())
    return 0;
  if (!LoadResourceLibrary())
    return 0;
  ReadVersionTexts(version);
  BuildWorldUnitList();
  m_moduleFile = GlobalUtil::GetModuleFilePath();
  SetFileExtensions();
  m_helpFiles = FindHelpFiles(GetLanguageFolder(), m_englishLanguageFolder);
  ReadOperatingSystem();
  ReadGdiLimits();
  m_gdi = LoadGlobalsGdiObjects();
  RefreshIniSettings();
  RegisterClipboardFormats();
  m_offscreenDraw = IniReadInt("Visual", "OffscreenDraw", 0) == 1;
  m_numberFormat = GetUserLocaleNumberFormat();
  LoadCheckBoxBitmaps();
  FileUtil::EnsureDir(m_folders.user);
  RegisterServices();
  // After the services: the definition's path may name a folder through a macro.
  GetPropBarXml();
  // Set last, so that the flag turns true only after every step above has run.
  m_loaded.store(true);
  return 1;
}

void kGlobals::SetFileExtensions()
{
  m_casebookExt = ".zqt";
  m_companionExt = m_casebookExt + "m";
  m_templateExt = ".pwdt";
  m_linkTableExt = ".bres";
  m_zerurizExt = ".brfs";
}

std::string kGlobals::GetExtensionList() const
{
  // The extensions are joined without a separator, and the dot of each marks where it begins:
  // ".zqt.zqtm.pwdt.bres.brfs".
  return m_casebookExt + m_companionExt + m_templateExt + m_linkTableExt + m_zerurizExt;
}

void kGlobals::ReadVersionTexts(const kVersionInfo* version)
{
  m_defaultDrawingName = LoadResString(kDefaultDrawingNameString);
  m_fullVersion = kFullVersionText;
  // A module without a version record takes the digits of the fixed full version.
  const bool hasRecord = version && (version->ProductVersionMajor() != 0 || version->ProductVersionMinor() != 0);
  // A record of 6.2 gives "62" and one of 0.5 gives "05". Only when both numbers are zero does the
  // record count as absent.
  m_versionDigits =
      hasRecord ? std::to_string(version->ProductVersionMajor()) + std::to_string(version->ProductVersionMinor())
                : MajorMinorDigits(m_fullVersion);
}

void kGlobals::ReadOperatingSystem()
{
  utsname system{};
  // Only the first two numbers of the release are read, so "5.15.0-91" gives 5 and 15. If uname
  // fails, both fields keep the values they had.
  if (uname(&system) == 0)
    std::sscanf(system.release, "%d.%d", &m_osMajor, &m_osMinor);
  // The radius is written only while it is absent or 0, so a value the user has set stays. After
  // the first write the next load reads 4 and leaves it alone.
  if (IsTabletPC() && IniReadInt("Visual", "HandleRadius", 0) == 0)
    IniWriteInt("Visual", "HandleRadius", 4);
}

void kGlobals::ReadGdiLimits()
{
  m_coordinateMax = IniReadInt("GDI", "CoordinateMaxNT", 16777216);
  m_coordinateLimit = kDeviceCoordinateLimit;
  // The two defaults describe the same scale, since a foot is 0.3048 m and 2500 * 0.3048 = 762.
  // Change them together.
  m_luPerFoot = IniReadInt("GDI", "LuPerFoot", 762);
  m_luPerMeter = IniReadInt("GDI", "LuPerMeter", 2500);
}

void kGlobals::LoadCheckBoxBitmaps()
{
  // With an empty folder the paths below would be bare file names, looked up in the current
  // working directory.
  if (m_folders.image.empty())
    return;
  m_uncheckedBox =
      LoadBitmapShape(FileUtil::ResolvePathIgnoringCase((fs::path(m_folders.image) / "chk1sm.bmp").string()));
  m_checkedBox =
      LoadBitmapShape(FileUtil::ResolvePathIgnoringCase((fs::path(m_folders.image) / "chk2sm.bmp").string()));
}

void kGlobals::RegisterClipboardFormats()
{
  // The three private names share this base: the acronym, then "156", then a suffix such as
  // "_Doc".
  const std::string base = m_productAcronym + std::to_string(kClipboardFormatNumber);
  m_docClipFormat = RegisterClipboardFormat(base + "_Doc");
  m_cmdClipFormat = RegisterClipboardFormat(base + "_Cmd");
  m_shapeClipFormat = RegisterClipboardFormat(base + "_Shape");
  // This is the name other programs use for rich text too, so it must keep this exact spelling and
  // takes no prefix.
  m_rtfClipFormat = RegisterClipboardFormat("Rich Text Format");
}

void kGlobals::RegisterServices()
{
  // Each callback captures this object and asks it at the time of the call, so it sees current
  // settings and folders. UnregisterServices must clear every service set here.
  SetLanguageStringSource([this](std::string_view section, std::string_view key, std::string_view defaultText) {
    return GetLangString(section, key, defaultText);
  });
  SetUnitTypeQuery([this] { return GetUnitType(); });
  SetMessageDisplayQuery([this] { return IsMessageDisplayOn() ? 1 : 0; });
  SetMacroFolderSource({[this] { return GetPgmFldr(); }, [this] { return GetDataFldr(); }});
  SetHelpFileSource([this] { return GetHelpFilePath(); });
  SetCurrentGlobals(this);
  m_servicesRegistered = true;
}

void kGlobals::UnregisterServices()
{
  // An object whose loading failed early never registered anything. Returning here keeps its
  // destruction from clearing the services of another object.
  if (!m_servicesRegistered)
    return;
  SetLanguageStringSource({});
  SetUnitTypeQuery({});
  SetMessageDisplayQuery({});
  SetMacroFolderSource({});
  SetHelpFileSource({});
  // Another object may have been made current since, and its entry must stay.
  if (GetCurrentGlobals() == this)
    SetCurrentGlobals(nullptr);
  m_servicesRegistered = false;
}

// The callbacks hold this object's address, so the result must not be used after the globals are
// gone.
ZerurizServices kGlobals::GetZerurizServices()
{
  ZerurizServices services;
  services.formsFolder = [this] { return GetSysFldr(3); };
  services.languageCode = [this] { return GetLanguageCode(); };
  services.refreshIniSettings = [this] { RefreshIniSettings(); };
  services.showMessage = [this](const std::string& text) {
    if (IsMessageDisplayOn())
      AfxMessageBox(text, MB_OK);
  };
  services.setClipboardText = [](const std::string& text) { return SetClipboardText(text); };
  services.loadZerurizFromFile = [this](const std::string& path, int flags) {
    // The loader is looked up at each call, so SetZerurizFileLoader also takes effect on a cache
    // that already exists. Without a loader the result is null.
    return m_zerurizLoader ? m_zerurizLoader(path, flags) : nullptr;
  };
  return services;
}

void kGlobals::SetZerurizFileLoader(ZerurizFileLoader loader)
{
  m_zerurizLoader = std::move(loader);
}

ZerurizCache& kGlobals::GetZerurizCache()
{
  if (!m_zerurizs)
    m_zerurizs = std::make_unique<ZerurizCache>(GetZerurizServices());
  return *m_zerurizs;
}

EditTableCache& kGlobals::GetEditTableCache()
{
  // Made on first use. Building it calls GetZerurizCache, which makes that cache first if needed.
  if (!m_editTables)
    m_editTables = std::make_unique<EditTableCache>(GetZerurizCache());
  return *m_editTables;
}

richtext::RichTextConverter* kGlobals::GetRichTextConverter()
{
  if (!m_richText)
    m_richText = std::make_unique<richtext::RichTextConverter>();
  // The globals keep ownership: callers must not delete the converter or keep the pointer longer
  // than the globals.
  return m_richText.get();
}

void kGlobals::BuildWorldUnitList()
{
  // The finished list replaces the old one as a whole, so a reader still holding the old list sees
  // no change in it.
  m_worldUnits.Set(std::make_shared<const WorldUnitList>(::BuildWorldUnitList()));
}

std::vector<std::shared_ptr<kWorldUnit>> kGlobals::GetWorldUnits() const
{
  // Callers get their own copy of the vector, but the units in it are shared with the list.
  return m_worldUnits.Get()->units;
}

std::vector<std::string> kGlobals::GetPointWords() const
{
  return m_worldUnits.Get()->pointWords;
}

std::string kGlobals::GetSysFldr(unsigned kind) const
{
  return GetSystemFolderOfKind(m_folders.program, kind);
}

std::string kGlobals::GetSysDataFldr() const
{
  return FileUtil::ResolvePathIgnoringCase((fs::path(m_folders.data) / "system").string());
}

std::string kGlobals::GetCollectionInactivePath(const std::string& collection) const
{
  return (fs::path(m_folders.symbols) / "Config" / collection / "CollectionInactive.xml").string();
}
