/*
 * Finds the TOC fields in the document's body and flags one of them for refreshing. Count and Item
 * each scan the body anew, so an index is good only for the body as it stands at that call. Item
 * wraps the node of the field it found in a TableOfContents, whose Update then writes to that node
 * and to the document's settings.
 */
#include "office/document/TablesOfContents.h"

#include "office/document/Document.h"
#include "office/package/PackageError.h"

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace office::docx {
namespace {

// The settings that follow w:updateFields in the format's order.
constexpr const char* kAfterUpdateFields[] = {"w:hdrShapeDefaults",
                                              "w:footnotePr",
                                              "w:endnotePr",
                                              "w:compat",
                                              "w:docVars",
                                              "w:rsids",
                                              "m:mathPr",
                                              "w:attachedSchema",
                                              "w:themeFontLang",
                                              "w:clrSchemeMapping",
                                              "w:doNotIncludeSubdocsInStats",
                                              "w:doNotAutoCompressPictures",
                                              "w:forceUpgrade",
                                              "w:captions",
                                              "w:readModeInkLockDown",
                                              "w:smartTagType",
                                              "sl:schemaLibrary",
                                              "w:shapeDefaults",
                                              "w:doNotEmbedSmartTags",
                                              "w:decimalSymbol",
                                              "w:listSeparator"};

// Whether a field's instruction is a table of contents ("TOC" and its switches).
bool Contents(std::string_view instruction)
{
  while (!instruction.empty() && std::isspace(static_cast<unsigned char>(instruction.front())))
    instruction.remove_prefix(1);
  // The size test comes first, so instruction[3] is read only when it exists. "TOC \o" passes and
  // "TOCX" does not; lower case does not match.
  return instruction.starts_with("TOC") &&
         (instruction.size() == 3 || std::isspace(static_cast<unsigned char>(instruction[3])));
}

// The body's TOC fields in document order: simple fields by their instruction, complex ones by the
// instruction text between their beginning and their separator.
std::vector<pugi::xml_node> ContentsFields(Document& document)
{
  std::vector<pugi::xml_node> fields;
  // The outermost complex field still open and not yet listed; empty once it is listed or ended.
  pugi::xml_node begun;
  std::string instruction;
  int depth = 0;
  // A union's nodes come in no set order.
  auto nodes = document.Body().select_nodes(".//w:fldSimple | .//w:fldChar | .//w:instrText");
  // The depth count below relies on document order: a field's begin must be seen before its
  // instruction and its end.
  nodes.sort();
  for (const auto& found : nodes) {
    const auto node = found.node();
    const std::string_view name = node.name();
    if (name == "w:fldSimple") {
      if (Contents(node.attribute("w:instr").value()))
        fields.push_back(node);
      continue;
    }
    if (name == "w:instrText") {
      // Word processors may split one instruction over several runs, so the pieces are joined.
      // Text at depth 2 or more belongs to a nested field, such as a page reference in an entry,
      // and would spoil the outer instruction.
      if (depth == 1)
        instruction += node.text().get();
      continue;
    }
    const std::string_view type = node.attribute("w:fldCharType").value();
    // The depth rises on every begin, but only the step from 0 to 1 starts a new candidate.
    if (type == "begin" && ++depth == 1) {
      begun = node;
      instruction.clear();
    } else if (type == "separate" && depth == 1 && begun && Contents(instruction)) {
      fields.push_back(begun);
      // Cleared so that the field's end does not list it a second time.
      begun = {};
    } else if (type == "end" && depth > 0 && --depth == 0) {
      // Reached with a candidate when the field had no separator, that is, no result yet. The
      // depth > 0 test keeps a stray end from driving the count below zero.
      if (begun && Contents(instruction))
        fields.push_back(begun);
      begun = {};
    }
  }
  return fields;
}

}  // namespace

// Each attribute and the settings element are looked up before being added, so a repeated call
// changes nothing more and no attribute appears twice on an element.
void TableOfContents::Update()
{
  auto dirty = m_field.attribute("w:dirty");
  (dirty ? dirty : m_field.append_attribute("w:dirty")).set_value("true");
  auto settings = m_document->Settings();
  auto update = settings.child("w:updateFields");
  if (!update) {
    // In the format's order it comes before these; readers refuse it after them.
    pugi::xml_node before;
    // The list is in the format's order, so the first name present is the earliest later setting:
    // with w:compat and w:rsids there, the new element goes before w:compat. If none is present,
    // before stays empty and the element is appended.
    for (const char* later : kAfterUpdateFields)
      if ((before = settings.child(later)))
        break;
    update = before ? settings.insert_child_before("w:updateFields", before) : settings.append_child("w:updateFields");
  }
  // An existing w:val is overwritten, so a setting of "false" is switched on.
  auto value = update.attribute("w:val");
  (value ? value : update.append_attribute("w:val")).set_value("true");
}

int TablesOfContents::Count() const
{
  return static_cast<int>(ContentsFields(*m_document).size());
}

TableOfContents TablesOfContents::Item(int index) const
{
  const auto fields = ContentsFields(*m_document);
  // Index 1 is fields[0]; 0 and anything above the count throw before the cast to an unsigned
  // index.
  if (index < 1 || index > static_cast<int>(fields.size()))
    throw PackageError("There is no table of contents " + std::to_string(index) + ".");
  return TableOfContents(*m_document, fields[static_cast<std::size_t>(index - 1)]);
}

}  // namespace office::docx
