#pragma once
// The extra form items a zeruriz adds to one form page for the Save-as-XML export only: a "FormGuid"
// text item carrying the page's name at the page's FormGuidXml path (drawing property 1022), and the
// items that the page's TempFormItems XML (property 504) describes. They are put on the page's "Form
// Entry" layer while the page is written and removed again right after.

#include "afx/WinTypes.h"

#include <string>
#include <vector>

class ICasebookDocument;
class XmlCursor;
class kDrawing;
struct XmlPathWriteState;
struct kParentResources;

class kTempFormItems {
public:
  static constexpr WORD kPropTempFormItems = 504;
  static constexpr WORD kPropFormGuidXml = 1022;
  static constexpr const char* kFormGuidItemName = "FormGuid";

  // Makes the extra items of the resources' drawing (a form page) and keeps their identifiers; the
  // number made. Nothing without a "Form Entry" layer or without the forms' text item class.
  //
  // TempFormItems holds a root element with "Item" children (attribute "Name"), each a text item of
  // that name: its "Property" children (attribute "ID", a shape property name, any case) set the
  // property to their text (an empty one removes it), its "Flag" children (attribute "ID", a shape
  // flag name, any case) set the flag for a text that reads as a non-zero integer and clear it
  // otherwise; an ID that names nothing is skipped. An item with a Formula (1103) whose value is not
  // empty shows that value as its text.
  int Build(const kParentResources& resources);
  // Writes every kept item that is a form item at its XML path, with the page's group number, the
  // content selection and the error map that `state` carries.
  void Write(XmlCursor& xml, ICasebookDocument* document, kDrawing& page, const std::string& root,
             XmlPathWriteState& state) const;
  // Removes the kept items from the page's "Form Entry" layer, deletes them and forgets them.
  void Remove(kDrawing& page);

  const std::vector<DWORD>& Ids() const { return m_ids; }

private:
  std::vector<DWORD> m_ids;
};
