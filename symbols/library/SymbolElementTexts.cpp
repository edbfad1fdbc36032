/*
 * The constructor walks the children once and files each text under its name's place in kNames;
 * String and Int then answer from those slots without the cursor.
 */
#include "symbols/library/SymbolElementTexts.h"

#include "core/xml/XmlUtil.h"
#include "markup/XmlCursor.h"

#include <stdexcept>

namespace {
constexpr const char* kPassPosition = "SymbolElementTexts";

bool IsLocalizeable(std::string_view name)
{
  return name == "Description" || name == "Text" || name == "PropBarLabelText";
}
}  // namespace

SymbolElementTexts::SymbolElementTexts(XmlCursor& xml, Texts texts)
{
  xml.SavePosition(kPassPosition);
  std::size_t found = 0;
  while (found < kNames.size() && xml.FindChild()) {
    const std::string name = xml.ChildName();
    const std::size_t at = IndexOf(name);
    // The bounds test comes first because an unlisted name has no slot; a filled slot, even with
    // empty text, keeps its first element.
    if (at == kNames.size() || m_texts[at])
      continue;
    ++found;
    if (texts == Texts::kLocalizeable && IsLocalizeable(name)) {
      // The element becomes main, so "LocText" is looked for among its children; Leave comes back.
      xml.Enter();
      // Without a "LocText" the slot holds an empty string, so a later element of that name is
      // still skipped.
      m_texts[at] = xml.FindChild("LocText") ? xml.ChildData() : std::string();
      xml.Leave();
    } else {
      m_texts[at] = xml.ChildData();
    }
  }
  xml.RestorePosition(kPassPosition);
}

std::size_t SymbolElementTexts::IndexOf(std::string_view name)
{
  for (std::size_t at = 0; at < kNames.size(); ++at)
    if (kNames[at] == name)
      return at;
  return kNames.size();
}

std::string SymbolElementTexts::String(std::string_view name, const std::string& fallback) const
{
  const std::size_t at = IndexOf(name);
  // A name missing from kNames throws, so it can't pass for an absent element.
  if (at == kNames.size())
    throw std::logic_error("a symbol element the pass does not read: " + std::string(name));
  return m_texts[at] && !m_texts[at]->empty() ? *m_texts[at] : fallback;
}

std::int32_t SymbolElementTexts::Int(std::string_view name, std::int32_t fallback) const
{
  // Text "0" isn't empty, so it yields 0, not the fallback.
  const std::string text = String(name, {});
  return text.empty() ? fallback : XmlUtil::LeadingInt(text);
}
