#pragma once
// The index of a form page's items: the drawing it belongs to, an array of 32-bit values and the map
// from the qualified names of the page's form items to their shape ids. The drawing creates it on
// first request and shares it; the row operations empty the map, and the next selection rebuilds it.
//
// The item selector engine evaluates a selector document's "itemfilter" on this page: the first
// non-empty of "name", "namematch", "namesearch", "alias", "property", "type" and "id" makes the
// selection, and the later ones of "namematch", "namesearch", "alias", "property" and "type" filter it
// ("id" returns at once; "name" and "id" never filter). A step or filter that leaves nothing writes
// its message into the error text; the last message wins. The pattern steps walk the map in ascending
// name order, so a selection is the same on every run.

#include "afx/CObject.h"
#include "afx/WinTypes.h"
#include "drawing/rows/CasebookItemData.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class XmlCursor;
class kDrawing;
class kShape;
struct ItemFilter;
struct kParentResources;

class kFormIndex : public CObject {
public:
  explicit kFormIndex(kDrawing* drawing) : m_drawing(drawing) {}

  kDrawing* Qry_Drawing() const { return m_drawing; }
  std::vector<DWORD>& Qry_Values() { return m_values; }
  std::map<std::string, DWORD>& Qry_Keys() { return m_keys; }

  // Empties the name map and refills it from the "Form Entry" layer: every named shape, a later shape
  // of the same name replacing the earlier; nothing when the layer is missing.
  void Exec_Rebuild();

  // Appends one entry (context, item) per item the selector's filter selects on this page, in the
  // engine's order, and returns their count. `current` counts only when it is an item of this page.
  int Select(XmlCursor& selector, kShape* current, CasebookSelection& selection, std::string& error,
             const std::shared_ptr<kParentResources>& context);
  // The engine: fills `items` and returns their count.
  int Qry_Items(XmlCursor& selector, kShape* current, std::vector<kShape*>& items, std::string& error);
  int Qry_Items(const ItemFilter& filter, kShape* current, std::vector<kShape*>& items, std::string& error);

  // The steps, each appending what it selects and returning the number appended. The name is resolved
  // relative to `current` as the form items resolve their references; the patterns are ECMAScript
  // regular expressions (an invalid one selects nothing); an id that is no decimal number is 0.
  int Qry_ByName(const std::string& name, kShape* current, std::vector<kShape*>& out, std::string& error);
  int Qry_ByNameMatch(const std::string& pattern, std::vector<kShape*>& out, std::string& error);
  int Qry_ByNameSearch(const std::string& pattern, std::vector<kShape*>& out, std::string& error);
  int Qry_ByAlias(const std::string& alias, std::vector<kShape*>& out, std::string& error);
  int Qry_ByProperty(WORD number, const std::string& value, std::vector<kShape*>& out, std::string& error);
  int Qry_ByType(const std::string& word, std::vector<kShape*>& out, std::string& error);
  int Qry_ById(const std::string& id, std::vector<kShape*>& out, std::string& error);

  // The filters, each removing the entries that do not match and returning the number left. The name
  // filters keep an entry whose id has no name in the map.
  int Exec_FilterNameMatch(const std::string& pattern, std::vector<kShape*>& items, std::string& error);
  int Exec_FilterNameSearch(const std::string& pattern, std::vector<kShape*>& items, std::string& error);
  int Exec_FilterAlias(const std::string& alias, std::vector<kShape*>& items, std::string& error);
  int Exec_FilterProperty(WORD number, const std::string& value, std::vector<kShape*>& items, std::string& error);
  int Exec_FilterType(const std::string& word, std::vector<kShape*>& items, std::string& error);

private:
  enum class PatternUse { kWhole, kPart };
  int SelectByPattern(const std::string& pattern, PatternUse use, std::vector<kShape*>& out);
  int FilterByPattern(const std::string& pattern, PatternUse use, std::vector<kShape*>& items);
  // The name the map holds for the id; null when none.
  const std::string* NameOfId(DWORD id) const;

  kDrawing* m_drawing;
  std::vector<DWORD> m_values;
  // Ordered by name: the pattern steps and name filters walk it in that order.
  std::map<std::string, DWORD> m_keys;
};
