#include "FormItemStandIns.h"

#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"

IMPLEMENT_SERIAL(formItem, kShape, 1)
IMPLEMENT_SERIAL(fiText, formItem, 1)
IMPLEMENT_SERIAL(fiCombo, formItem, 1)
IMPLEMENT_SERIAL(fiRichText, formItem, 1)
IMPLEMENT_SERIAL(fiCBox, formItem, 1)

void formItem::Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources)
{
  kShape::Ntfy_broadcast(key, data, resources);
  const std::string issue = Qry_Property(kStandInIssue);
  // The value is untyped here, so it is treated as a cursor only after the key check below has
  // identified the broadcast.
  auto* xml = reinterpret_cast<XmlCursor*>(resources.value);
  if (key != "FORM_VALIDATE_PROPERTIES" || issue.empty() || xml == nullptr)
    return;
  xml->AddElement("ItemIssue");
  xml->SetAttribute("Severity", "Error");
  xml->SetAttribute("QualifiedName", Qry_Property(17));
  xml->SetAttribute("ShortName", Qry_Property(17));
  xml->SetAttribute("ItemType", GetRuntimeClass()->m_lpszClassName);
  xml->SetAttribute("PropertyOrFlag", "Value");
  xml->SetAttribute("Value", Qry_Property(kStandInText));
  xml->SetAttribute("Indication", issue);
}
