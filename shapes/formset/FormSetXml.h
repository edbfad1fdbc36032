#pragma once
// The zeruriz text (form-set) XML document as drawings and their members read and write it.
// Elements are found by walking the children and comparing their "name" attributes with the names
// as they are, never by pasting names into a path expression: names come from casebook content and
// may hold quotes or path syntax.

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class XmlCursor;

// One step of a path below a top-level element: an element name and, when given, the value its
// "name" attribute must have.
struct FormSetPathStep {
  std::string_view element;
  const std::string* name = nullptr;
};

// The first match of the steps below any top-level element, in document order, becomes main; false
// when nothing matches.
bool FindFormSetPath(XmlCursor& xml, std::span<const FormSetPathStep> steps);
// The text to apply for main, a property element: the map's translation of its "LocText" child's
// text, else, with `applyAll`, that text itself (an empty text is never translated). None without a
// "LocText" child or when neither holds.
std::optional<std::string> FormSetLocText(XmlCursor& xml, const std::map<std::string, std::string>& texts,
                                          bool applyAll);
