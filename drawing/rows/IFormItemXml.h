#pragma once
// The casebook XML value of one form item kind: the forms subsystem's item classes implement it, and
// the form and row walkers (FormRowXml, kDrawing::StoreFormToXmlImplicit) call it for every item of a
// "Form Entry" layer that does. An item class without it writes and reads nothing.

class XmlCursor;
struct kParentResources;

class IFormItemXml {
public:
  virtual ~IFormItemXml() = default;
  // Called with the position inside the parent element: adds the item's element (named
  // FormItemXmlName, attributes "datatype", "guid", "qxIgnore", then the kind's own content), or
  // nothing when the kind writes none.
  virtual void CasebookStoreXmlImplicit(XmlCursor& xml, kParentResources& resources) = 0;
  // Called with the item's element current (its "datatype" already checked): reads its content.
  virtual void CasebookLoadXmlImplicit(XmlCursor& xml, kParentResources& resources) = 0;
};
