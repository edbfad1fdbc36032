#pragma once
// The property-bar definitions: an XML document, read from outside the program, that lists per class
// key (a shape class, "multiple" or the fall-back "generic") the controls of the attribute panel in
// display order, with per-kind defaults in `controls` and the action descriptions in `actions`.
//
// The document is parsed once; the position of every class's `label` and of every `controls` item's
// `id` is saved by name in the document's one table of saved positions, so a later equal name replaces
// an earlier one. The name "_mark_" is the reader's bookmark in the same table. Nothing in the
// document is executed or used as a path.

#include "attributes/propbar/PropBarSelection.h"
#include "attributes/propbar/cDef.h"
#include "markup/XmlCursor.h"

#include <string>
#include <string_view>
#include <vector>

class PropBarDefinitions {
public:
  // Parses the text; a text that is not well formed leaves no definitions and logs one warning.
  explicit PropBarDefinitions(std::string_view text);

  // Whether the text was well formed.
  bool IsLoaded() const { return m_loaded; }
  // "id=descrip;" of every action with both, in document order.
  const std::string& ActionText() const { return m_actionText; }

  // The items of the selection's class, or of "generic" when that class is missing or leaves no
  // item; empty when no shape is selected or neither class gives an item.
  std::vector<cDef> Build(const PropBarSelection& selection);
  // The items of one class key as the selection filters them; false when the key finds no class or
  // no item remains.
  bool BuildClass(const std::string& classKey, const PropBarSelection& selection, std::vector<cDef>& items);

private:
  void SaveClassPositions();
  void SaveControlPositions();
  void ReadActions();
  // Reads the current class item into `def`; the cursor is on the item among the class's children.
  void ReadItem(cDef& def);

  XmlCursor m_xml;
  bool m_loaded = false;
  std::string m_actionText;
};
