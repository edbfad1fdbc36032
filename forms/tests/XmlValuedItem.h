#pragma once
// A valued test item that writes its value into the implicit casebook XML as the child "value" of its
// element and reads it back, and whose copies are of its own kind (as the row operations make them).

#include "drawing/rows/FormItemXml.h"
#include "forms/tests/ValuedItem.h"
#include "markup/XmlCursor.h"

#include <memory>

class XmlValuedItem : public ValuedItem {
public:
  using ValuedItem::ValuedItem;
  std::unique_ptr<kShape> Clone() const override { return CopyOfKind(*this); }
  void CasebookStoreXmlImplicit(XmlCursor& xml, kParentResources&) override
  {
    if (FormItemXml::AddItemElement(xml, *this))
      xml.AddChild("value", value);
  }
  void CasebookLoadXmlImplicit(XmlCursor& xml, kParentResources&) override
  {
    xml.ResetChild();
    if (xml.FindChild("value"))
      value = xml.ChildData();
  }
};
