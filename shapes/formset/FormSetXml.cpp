#include "shapes/formset/FormSetXml.h"

#include "markup/XmlCursor.h"

namespace form_set_xml {
// Walks main's children that match the steps, depth first in document order. On a full match the
// last matched element is main; otherwise the cursor is back where it started.
bool Descend(XmlCursor& xml, std::span<const FormSetPathStep> steps)
{
  if (steps.empty())
    return true;
  xml.ResetChild();
  while (xml.FindChild(steps.front().element)) {
    if (steps.front().name != nullptr && xml.ChildAttribute("name") != *steps.front().name)
      continue;
    xml.Enter();
    if (Descend(xml, steps.subspan(1)))
      return true;
    xml.Leave();
  }
  return false;
}
}  // namespace form_set_xml

bool FindFormSetPath(XmlCursor& xml, std::span<const FormSetPathStep> steps)
{
  xml.Reset();
  while (xml.FindNext())
    if (form_set_xml::Descend(xml, steps))
      return true;
  return false;
}

std::optional<std::string> FormSetLocText(XmlCursor& xml, const std::map<std::string, std::string>& texts,
                                          bool applyAll)
{
  xml.ResetChild();
  if (!xml.FindChild("LocText"))
    return std::nullopt;
  const std::string text = xml.ChildData();
  const auto entry = text.empty() ? texts.end() : texts.find(text);
  if (entry != texts.end())
    return entry->second;
  if (applyAll)
    return text;
  return std::nullopt;
}
