#pragma once
// The item part of a selector document: the children of "itemfilter" under the root element (whatever
// the root's name). A missing element reads as empty text.

#include "afx/WinTypes.h"

#include <string>

class XmlCursor;

struct ItemFilter {
  std::string name;
  std::string nameMatch;
  std::string nameSearch;
  std::string alias;
  // "property": present when the element exists; the number comes from its first child's tag ("_"
  // followed by the number, 0 when the rest is no number) and the value is that child's data.
  bool hasProperty = false;
  bool hasPropertyValue = false;
  WORD propertyNumber = 0;
  std::string propertyValue;
  std::string type;
  std::string id;
};

// Reads the item filter of the parsed selector; the cursor is left at the document's start.
ItemFilter ReadItemFilter(XmlCursor& selector);
