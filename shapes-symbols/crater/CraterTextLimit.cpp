// The crater's custom text limit: one value for the whole process, worked out when the first crater
// is made from the shape properties file that [PropBar] ToolXml names.
#include "core/base/StringHelpers.h"
#include "core/settings/ProfileAccess.h"
#include "core/settings/SettingPath.h"
#include "markup/XmlCursor.h"
#include "shapes-symbols/crater/kCrater.h"

#include <filesystem>
#include <mutex>

namespace {
constexpr std::string_view kCraterClassLabel = "KCRATER";

// The first non-zero "maxlength" among the "item" elements after the cursor's main position; 0 for none.
int CraterItemLimit(XmlCursor& xml)
{
  while (xml.FindNext("item")) {
    const int limit = AtoiClamped(xml.Attribute("maxlength"));
    if (limit != 0)
      return limit;
  }
  return 0;
}

// The limit of a parsed document: classes are scanned in order, the first labelled "kcrater" decides.
int CraterTextLimitIn(XmlCursor& xml)
{
  if (!xml.FindNext() || !xml.Enter())
    return kCrater::kDefaultTextLimit;
  while (xml.FindNext("class")) {
    xml.Enter();
    const bool crater = xml.FindNext("label") && AsciiUpper(xml.Data()) == kCraterClassLabel;
    if (crater) {
      xml.ResetMain();
      const int limit = CraterItemLimit(xml);
      // A negative length cuts nothing sensible: only a positive one is a limit.
      return limit > 0 ? limit : kCrater::kDefaultTextLimit;
    }
    xml.Leave();
  }
  return kCrater::kDefaultTextLimit;
}

}  // namespace

int CraterTextLimitFromSettings()
{
  const std::string name = IniReadString("PropBar", "ToolXml", "");
  if (name.empty())
    return kCrater::kDefaultTextLimit;
  XmlCursor xml;
  if (!xml.Load(std::filesystem::path(ExpandSettingPath(name))))
    return kCrater::kDefaultTextLimit;
  return CraterTextLimitIn(xml);
}

int CraterTextLimitOf(std::string_view text)
{
  XmlCursor xml;
  if (!xml.Parse(text))
    return kCrater::kDefaultTextLimit;
  return CraterTextLimitIn(xml);
}

int kCrater::Qry_TextLimit()
{
  static std::once_flag once;
  static int limit = kDefaultTextLimit;
  std::call_once(once, [] { limit = CraterTextLimitFromSettings(); });
  return limit;
}
