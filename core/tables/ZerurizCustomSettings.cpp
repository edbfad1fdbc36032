#include "core/tables/ZerurizCustomSettings.h"

#include "afx/TextUtil.h"
#include "core/base/Log.h"
#include "core/language/MessageTexts.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/DocPropertyInt.h"
#include "core/tables/ZerurizCache.h"
#include "core/tables/ZerurizProperties.h"
#include "markup/XmlCursor.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr std::string_view kVersionSection = "ZerurizCustomSettings";
constexpr std::string_view kVersionKeyPrefix = "VersionApplied_";
constexpr UINT kMsgXmlParseError = 5153;

// A casebook may carry any number of settings, and every casebook a zeruriz of its own name. What the
// zerurizs out of casebooks may do to the profile is bounded: the first kMaxCasebookSettings settings
// of one are looked at, a key or value longer than its limit is skipped, and all of them together make
// at most kMaxCasebookProfileKeys new keys (settings and version records), counted in the profile;
// past that they change only keys the profile holds already. The installation's zerurizs are not
// bounded.
constexpr int kMaxCasebookSettings = 500;
constexpr int kMaxCasebookProfileKeys = 500;
constexpr std::size_t kMaxCasebookKeyLength = 64;
constexpr std::size_t kMaxCasebookValueLength = 1024;
constexpr std::string_view kCasebookKeysAdded = "CasebookKeysAdded";
constexpr const char* kAbsent = "\x01" "absent";

constexpr std::array<std::string_view, 5> kPresentationSections{"Visual", "Snap", "Fonts", "TextOptimize",
                                                                "SpecialChars"};
// Key words that make a key more than presentation, compared without regard to case.
constexpr std::array<std::string_view, 11> kForbiddenKeyWords{"folder", "fldr",  "path", "file",    "dir", "macro",
                                                              "lang",   "debug", "cmd",  "command", "exe"};

bool IsForced(const std::string& force)
{
  return std::atoi(force.c_str()) == 1 || TextUtil::EqualsNoCase(force, "true");
}

// The new keys the zerurizs out of casebooks may still make in the profile.
class CasebookKeyAllowance {
public:
  CasebookKeyAllowance() : m_added(std::max(0, IniReadInt(kVersionSection, kCasebookKeysAdded, 0))), m_start(m_added) {}
  CasebookKeyAllowance(const CasebookKeyAllowance&) = delete;
  CasebookKeyAllowance& operator=(const CasebookKeyAllowance&) = delete;

  // Whether the key may be written: one the profile holds, or a new one while the allowance lasts.
  bool Allows(std::string_view section, std::string_view key)
  {
    if (IniReadString(section, key, kAbsent) != kAbsent)
      return true;
    if (m_added >= kMaxCasebookProfileKeys)
      return false;
    ++m_added;
    return true;
  }
  bool Exhausted() const { return m_added >= kMaxCasebookProfileKeys; }
  // The count back into the profile when it changed.
  void Store() const
  {
    if (m_added != m_start)
      IniWriteInt(kVersionSection, kCasebookKeysAdded, m_added);
  }

private:
  int m_added;
  int m_start;
};

}  // namespace

bool IsPresentationSetting(std::string_view section, std::string_view key)
{
  bool sectionAllowed = false;
  for (std::string_view allowed : kPresentationSections)
    sectionAllowed = sectionAllowed || TextUtil::EqualsNoCase(section, allowed);
  if (!sectionAllowed)
    return false;
  for (std::string_view word : kForbiddenKeyWords)
    if (TextUtil::FindNoCase(key, word) >= 0)
      return false;
  return true;
}

void ApplyZerurizCustomSettings(ZerurizCache& zerurizs, ICasebookDocument& doc, bool report)
{
  const ZerurizCache::ZerurizPtr zeruriz = zerurizs.Qry_ZerurizForDoc(doc);
  if (!zeruriz)
    return;
  const std::string text = zeruriz->GetDocProperty(kDocPropFsCustSettings);
  const int version = Qry_DocPropertyInt(*zeruriz, kDocPropFsVersion);
  const std::string masterFile = doc.GetDocProperty(kDocPropFsMasterFile);
  const std::string versionKey =
      masterFile.empty() ? std::string() : std::string(kVersionKeyPrefix) + TextUtil::ToLower(masterFile);
  if (versionKey.empty() || text.empty() || version == 0)
    return;

  const ZerurizServices& services = zerurizs.Services();
  XmlCursor xml;
  if (!xml.Parse(text)) {
    if (report && services.showMessage)
      services.showMessage(FormatNumberedMessage(kMsgXmlParseError, {"Custom Settings"}));
    return;
  }

  // A casebook can carry its own zeruriz: only the installation's zerurizs may change more than looks,
  // and a casebook's may add only so much to the profile.
  const bool trusted = zerurizs.IsFolderZeruriz(zeruriz.get());
  const bool versionChanged = IniReadInt(kVersionSection, versionKey, 0) != version;
  CasebookKeyAllowance allowance;
  // The version record first: without it every opening would apply the settings again.
  const bool recordVersion = versionChanged && (trusted || allowance.Allows(kVersionSection, versionKey));
  int looked = 0;
  int refused = 0;
  xml.FindNext();
  xml.Enter();
  while (xml.FindNext("section")) {
    const std::string section = xml.Attribute("name");
    xml.ResetChild();
    while (xml.FindChild("setting")) {
      const std::string key = xml.ChildAttribute("name");
      if (section.empty() || key.empty() || !(IsForced(xml.ChildAttribute("force")) || versionChanged))
        continue;
      if (!trusted && !IsPresentationSetting(section, key)) {
        QLOG(kLogWarning) << "Zeruriz " << masterFile << " from a casebook may not set [" << section << "] " << key
                          << "; setting skipped";
        continue;
      }
      const std::string value = xml.ChildData();
      if (!trusted && (++looked > kMaxCasebookSettings || key.size() > kMaxCasebookKeyLength ||
                       value.size() > kMaxCasebookValueLength || !allowance.Allows(section, key)))
      {
        ++refused;
        continue;
      }
      IniWriteString(section, key, value);
    }
  }
  if (recordVersion)
    IniWriteInt(kVersionSection, versionKey, version);
  allowance.Store();
  if (refused != 0)
    QLOG(kLogWarning) << "Zeruriz " << masterFile << " from a casebook: " << refused
                      << " setting(s) skipped; a casebook's zeruriz sets at most " << kMaxCasebookSettings
                      << " settings of at most " << kMaxCasebookKeyLength << " and " << kMaxCasebookValueLength
                      << " characters, and casebooks add at most " << kMaxCasebookProfileKeys << " keys to the profile"
                      << (allowance.Exhausted() ? " (reached)" : "");
  if (services.refreshIniSettings)
    services.refreshIniSettings();
}
