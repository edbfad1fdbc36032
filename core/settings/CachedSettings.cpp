/*
 * Reads the profile and language files into atomics for the numbers and one shared snapshot for
 * texts, colours and brushes. Refresh fills a copy of the current snapshot and swaps it in near
 * the end, so a reader holding the old one keeps it unchanged. Update takes the same path for
 * single changes, while the property bar text has its own slot, which Refresh empties.
 */
#include "core/settings/CachedSettings.h"

#include "afx/TextUtil.h"
#include "core/base/Log.h"
#include "core/display/HandleRadius.h"
#include "core/files/FileHelpers.h"
#include "core/language/LanguageFiles.h"
#include "core/language/NameTableRefresh.h"
#include "core/settings/ProfileAccess.h"
#include "core/settings/TypedSettings.h"
#include "profile/ProfileFile.h"

#include <filesystem>

namespace {

struct ColorSetting {
  const char* key;
  // A COLORREF holds blue, green and red from the high byte down: 0xE1FFFF is red 255, green 255,
  // blue 225.
  COLORREF defaultColor;
};

// The default of the active background is the usual tooltip background.
constexpr ColorSetting kFormItemColorSettings[kFormItemColorCount] = {
    {"FormItemFgPrompt", 0x336699},         {"FormItemBgActive", 0xE1FFFF},
    {"FormItemBgRequiredNo", 0xF0F0F0},     {"FormItemBgRequiredYes", 0xF0F0F0},
    {"FormItemBgValidationErr", 0xCC99FF},  {"FormItemBgIfInvalidWarning", 0xF0F0F0},
    {"FormItemBgIfInvalidError", 0x99FFFF}, {"FormItemBgRequiredForSave", 0x99FFFF},
};

struct LifetimeSetting {
  const char* key;
  std::int64_t defaultSeconds;
};

// Rows stand in TempFileLifetime order, since the enum value is the index; the defaults are 5
// minutes, 4 hours and 2 days.
constexpr LifetimeSetting kLifetimeSettings[kLifetimeCount] = {
    {"LifetimeMinutes", 300}, {"LifetimeHours", 14400}, {"LifetimeDays", 172800}};

// The string files, language folder and languages on offer of the configured language.
void RefreshLanguage(const std::string& programFolder, RefreshedSettings& settings, bool& layoutRTL)
{
  settings.languageCode = IniReadString("User", "Language", kEnglishLanguageCode);
  // Checked before the code is used to form the string file's path.
  if (!IsValidLanguageCode(settings.languageCode)) {
    QLOG(kLogWarning) << "Language code rejected: " << settings.languageCode;
    settings.languageCode = kEnglishLanguageCode;
  }
  settings.stringFile = GetLangStringFilePath(programFolder, settings.languageCode);
  layoutRTL = profile::ParseInt(profile::ReadString(settings.stringFile, "Language", "LayoutRTL").value_or("0")) != 0;
  if (!FileExists(settings.stringFile))
    settings.stringFile.clear();
  // Relies on the check above: a missing file has already cleared the path, which leaves the
  // folder empty too.
  settings.languageFolder =
      settings.stringFile.empty() ? std::string() : std::filesystem::path(settings.stringFile).parent_path().string();
  settings.englishStringFile = GetLangStringFilePath(programFolder, kEnglishLanguageCode);
  if (!FileExists(settings.englishStringFile))
    settings.englishStringFile.clear();
  settings.languagesOffered = FindLanguages(programFolder);
}

}  // namespace

CachedSettings::CachedSettings()
{
  // Refresh, Update and GetLangString dereference the snapshot without a null check, so one must
  // exist from construction on.
  m_snapshot.Set(std::make_shared<const RefreshedSettings>());
  for (int i = 0; i < kLifetimeCount; ++i)
    m_lifetimes[i].store(kLifetimeSettings[i].defaultSeconds);
}

void CachedSettings::Refresh(const std::string& programFolder)
{
  // A refresh can switch the display off but not on again, since an off flag skips the profile
  // read.
  if (m_messageDisplay.load())
    m_messageDisplay.store(IniReadInt("Visual", "MessageDisplay", 1) != 0);
  const int unitType = IniReadInt("WorldSettings", "UnitType", 0);
  m_unitType.store(unitType);
  // Derived from the unit type, replacing any earlier SetMetric: 1 gives true, 0 and 2 give false.
  m_metric.store(unitType == 1);
  // The current radius serves as the default, so an absent key leaves it unchanged.
  SetHandleRadius(IniReadInt("Visual", "HandleRadius", GetHandleRadius()));
  m_lockGrid.store(IniReadInt("Visual", "LockGrid", 0));
  m_squareGridDim.store(IniReadInt("Visual", "SquareGridDim", 2));

  auto settings = std::make_shared<RefreshedSettings>(*Snapshot());
  bool layoutRTL = false;
  RefreshLanguage(programFolder, *settings, layoutRTL);
  m_layoutRTL.store(layoutRTL);

  RefreshNameTables();

  const std::string hyphen =
      ReadLangString(settings->stringFile, settings->englishStringFile, "SpecialChars", "Hyphen", "-");
  settings->hyphen = hyphen.empty() ? std::string("-") : TextUtil::Left(hyphen, 1);

  settings->imageExportFilters = LocalizeImageExportFilters(std::move(settings->imageExportFilters));
  settings->colorDepths = LocalizeImageColorBits(std::move(settings->colorDepths));

  for (int i = 0; i < kFormItemColorCount; ++i) {
    const ColorSetting& row = kFormItemColorSettings[i];
    settings->formItemColors[i] =
        static_cast<COLORREF>(IniReadInt("Colors", row.key, static_cast<int>(row.defaultColor)));
    settings->formItemBrushes[i] = CBrush();
    if (i != kFormItemFgPrompt)
      settings->formItemBrushes[i].CreateSolidBrush(settings->formItemColors[i]);
  }
  m_snapshot.Set(std::move(settings));

  // Dropped only after the new snapshot is out, so a text rebuilt on finding null can use the new
  // language.
  m_propertyBarText.Set(nullptr);

  // The leading :: reaches the free function, which the member of the same name would otherwise
  // hide.
  for (int i = 0; i < kLifetimeCount; ++i)
    m_lifetimes[i].store(::GetTempFileLifetime(kLifetimeSettings[i].key, kLifetimeSettings[i].defaultSeconds));
}

void CachedSettings::Update(const std::function<void(RefreshedSettings&)>& change)
{
  // The change works on a private copy; if it throws, nothing is published.
  auto settings = std::make_shared<RefreshedSettings>(*Snapshot());
  change(*settings);
  m_snapshot.Set(std::move(settings));
}

std::string CachedSettings::GetLangString(std::string_view section, std::string_view key,
                                          std::string_view defaultText) const
{
  // One snapshot supplies both paths, so they match even if a refresh publishes meanwhile.
  const auto settings = Snapshot();
  return ReadLangString(settings->stringFile, settings->englishStringFile, section, key, defaultText);
}

void CachedSettings::SetPropertyBarText(std::string text)
{
  m_propertyBarText.Set(std::make_shared<const std::string>(std::move(text)));
}
