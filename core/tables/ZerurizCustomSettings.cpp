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

#include <array>
#include <cstdlib>

namespace {

constexpr std::string_view kVersionSection = "ZerurizCustomSettings";
constexpr std::string_view kVersionKeyPrefix = "VersionApplied_";
constexpr UINT kMsgXmlParseError = 5153;

constexpr std::array<std::string_view, 5> kPresentationSections{"Visual", "Snap", "Fonts", "TextOptimize",
                                                                "SpecialChars"};
// Key words that make a key more than presentation, compared without regard to case.
constexpr std::array<std::string_view, 11> kForbiddenKeyWords{"folder", "fldr",  "path", "file",    "dir", "macro",
                                                              "lang",   "debug", "cmd",  "command", "exe"};

bool IsForced(const std::string& force)
{
  return std::atoi(force.c_str()) == 1 || TextUtil::EqualsNoCase(force, "true");
}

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

  // A casebook can carry its own zeruriz: only the installation's zerurizs may change more than looks.
  const bool trusted = zerurizs.IsFolderZeruriz(zeruriz.get());
  const bool versionChanged = IniReadInt(kVersionSection, versionKey, 0) != version;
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
      IniWriteString(section, key, xml.ChildData());
    }
  }
  if (versionChanged)
    IniWriteInt(kVersionSection, versionKey, version);
  if (services.refreshIniSettings)
    services.refreshIniSettings();
}
