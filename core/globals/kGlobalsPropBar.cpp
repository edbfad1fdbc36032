// kGlobals: the property bar definition, localised into the current language and cached.

#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "core/globals/kGlobals.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/settings/ProfileAccess.h"
#include "core/settings/SettingPath.h"
#include "markup/XmlCursor.h"

#include <array>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

namespace {

constexpr unsigned kSystemFolderKind = 1;
constexpr std::array<std::string_view, 3> kItemTextElements = {"textp", "texti", "tip"};
constexpr std::array<std::string_view, 1> kActionTextElements = {"descrip"};

// The text of one element for the item of an id; empty adds nothing.
using ItemTextLookup = std::function<std::string(const std::string& id, std::string_view element)>;

std::string PropBarFilePath(const kGlobals& globals)
{
  const std::string path = ExpandSettingPath(IniReadString("ToolXml", "PropBar", ""));
  if (!path.empty())
    return path;
  return FileUtil::ResolvePathIgnoringCase(
      (std::filesystem::path(globals.GetSysFldr(kSystemFolderKind)) / "propbar.xml").string());
}

// Walks the `item` elements that follow the cursor's main position among its parent's children and,
// for each with a non-empty id, adds the looked-up texts in `elements` order right after the `id`
// element, each after the one added before it.
void LocalizeItems(XmlCursor& xml, std::span<const std::string_view> elements, const ItemTextLookup& lookup)
{
  while (xml.FindNext("item")) {
    xml.Enter();
    const std::string id = xml.FindNext("id") ? xml.Data() : std::string();
    if (!id.empty()) {
      for (const std::string_view element : elements) {
        const std::string text = lookup(id, element);
        if (!text.empty())
          xml.AddElement(element, text);
      }
    }
    xml.Leave();
  }
}

}  // namespace

std::string kGlobals::GetPropBarXml()
{
  if (const auto cached = m_settings.GetPropertyBarText(); cached && !cached->empty())
    return *cached;

  // A refresh while this call localises publishes new settings; the text of the old ones is then
  // returned to this caller but not cached.
  const auto settingsUsed = m_settings.Snapshot();
  const std::string path = PropBarFilePath(*this);
  XmlCursor xml;
  if (!xml.Load(path)) {
    QLOG(kLogWarning) << "Property bar definition not loaded from " << path << ": " << xml.Error();
    return {};
  }
  {
    const ScopedBusyIndicator busy(IsMessageDisplayOn());
    LocalizePropBarXml(xml);
  }
  std::string text = xml.Text();
  if (m_settings.Snapshot() == settingsUsed)
    m_settings.SetPropertyBarText(text);
  return text;
}

void kGlobals::LocalizePropBarXml(XmlCursor& xml) const
{
  xml.Reset();
  if (!xml.FindNext() || !xml.Enter())
    return;

  while (xml.FindNext("class")) {
    xml.Enter();
    // Items before the label are not localised: the search for items goes on from the label.
    const std::string label = xml.FindNext("label") ? xml.Data() : std::string();
    const std::string section = "PropertyBar_class_" + label;
    LocalizeItems(xml, kItemTextElements, [&](const std::string& id, std::string_view element) {
      return GetLangString(section, id + "(" + std::string(element) + ")", "");
    });
    xml.Leave();
  }

  xml.ResetMain();
  if (xml.FindNext("controls")) {
    xml.Enter();
    LocalizeItems(xml, kItemTextElements, [&](const std::string& id, std::string_view element) {
      return GetLangString("PropertyBar_control_" + id, element, "");
    });
    xml.Leave();
  }

  xml.ResetMain();
  if (xml.FindNext("actions")) {
    xml.Enter();
    LocalizeItems(xml, kActionTextElements,
                  [&](const std::string& id, std::string_view) { return GetLangString("PropertyBar_action", id, ""); });
    xml.Leave();
  }
}
