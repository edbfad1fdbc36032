/*
 * Turns a word-processing package into an editable document and back. Read checks the main part,
 * settles the section properties that close the body and parses the related parts the model edits;
 * Open builds on it, cutting the tie to a template and putting the path into error messages. Edits
 * go to trees that Xml caches by part name, so once a part is parsed its tree, not the package's
 * bytes, holds the current state. ToPackage writes those trees over a copy of the package without
 * the macro relationships, and both saves go through it.
 */
#include "office/document/Document.h"

#include "office/document/Bookmarks.h"
#include "office/document/DocumentTypes.h"
#include "office/document/FloatingAnchors.h"
#include "office/document/Range.h"
#include "office/document/Sections.h"
#include "office/document/Shapes.h"
#include "office/document/StoryText.h"
#include "office/document/TablesOfContents.h"
#include "office/package/PackageError.h"
#include "office/package/PartNames.h"
#include "office/presentation/PresentationTypes.h"
#include "office/presentation/XmlPart.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace office::docx {
namespace {

// The main parts a document may be made from: a document, a template and their macro-enabled forms.
constexpr std::array<std::string_view, 4> kOpenableMainTypes{
    kDocumentMainType, "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml",
    "application/vnd.ms-word.document.macroEnabled.main+xml",
    "application/vnd.ms-word.template.macroEnabledTemplate.main+xml"};

// Relationships to macro projects and what only macros use: a document never carries them.
constexpr std::array<std::string_view, 4> kMacroRelationships{
    "http://schemas.microsoft.com/office/2006/relationships/vbaProject",
    "http://schemas.microsoft.com/office/2006/relationships/wordVbaData",
    "http://schemas.microsoft.com/office/2006/relationships/keyMapCustomizations",
    "http://schemas.microsoft.com/office/2006/relationships/attachedToolbars"};

// The parts of the main part's relationships the model edits, read and checked when opening.
constexpr const char* kVbaProjectType = "application/vnd.ms-office.vbaProject";

// Read parses the internal targets of these types at once, so damage in them shows when opening. A
// part of another type is parsed only when Xml is asked for it; until then a save passes on the
// bytes as loaded.
constexpr std::array<std::string_view, 5> kEditedRelationships{
    kHeaderRelationship, kFooterRelationship, kStylesRelationship, kNumberingRelationship, kSettingsRelationship};

// Deeper nesting than any word processor writes; the story walks recurse along it.
constexpr int kDeepestNesting = 256;

// Throws PackageError naming the part when its elements nest deeper than the walks allow.
void CheckNesting(const pugi::xml_document& xml, const std::string& part)
{
  // The walk is a loop, so a hostilely deep part cannot exhaust the stack here. The top element
  // has depth 0, each step down adds one and each climb takes one off, so a node at depth 256
  // passes and one at 257 throws. After the last node the climb passes the document node, whose
  // parent is null, and the loop ends.
  int depth = 0;
  for (auto node = xml.first_child(); node;) {
    if (node.first_child()) {
      node = node.first_child();
      if (++depth > kDeepestNesting)
        throw PackageError("The part \"" + part + "\" nests its elements too deeply.");
      continue;
    }
    while (node && !node.next_sibling()) {
      node = node.parent();
      --depth;
    }
    if (node)
      node = node.next_sibling();
  }
}

constexpr const char* kSettingsXml =
    R"(<w:settings xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"/>)";

}  // namespace

std::unique_ptr<Document> Document::Open(const std::filesystem::path& path, const std::string& untitledName)
{
  try {
    auto document = Read(Package::Load(path), untitledName);
    // A document made from a template is no longer tied to it: the reference is a path on the
    // machine that made the template.
    if (const auto settings = document->MainPartOfType(kSettingsRelationship); !settings.empty()) {
      auto root = document->Xml(settings).document_element();
      if (auto attached = root.child("w:attachedTemplate")) {
        // The relationship goes first, as its id is read from the element that the next line
        // removes.
        document->m_package.RelationshipsOf(settings).Remove(attached.attribute("r:id").value());
        root.remove_child(attached);
      }
    }
    return document;
  } catch (const PackageError& error) {
    const std::string message = error.what();
    // A message that already starts with the path is kept as it is, so the path is not given
    // twice.
    throw PackageError(message.starts_with(path.string()) ? message : path.string() + ": " + message);
  }
}

std::unique_ptr<Document> Document::Read(Package package, const std::string& untitledName)
{
  // The constructor is private, which std::make_unique cannot reach.
  std::unique_ptr<Document> document(new Document);
  auto& opened = *document;
  opened.m_package = std::move(package);
  opened.m_untitled = untitledName;
  const auto* main = opened.m_package.RelationshipsOf("/").FirstOfType(office::kOfficeDocumentRelationship);
  opened.m_main = main ? opened.m_package.TargetOf("/", main->id) : std::string{};
  if (opened.m_main.empty() || !opened.m_package.Has(opened.m_main))
    throw PackageError("The package has no main part.");
  if (std::ranges::find(kOpenableMainTypes, opened.m_package.Types().TypeOf(opened.m_main)) == kOpenableMainTypes.end())
    throw PackageError("The part \"" + opened.m_main + "\" is no document.");
  auto& main_xml = opened.Xml(opened.m_main);
  const auto root = main_xml.document_element();
  if (std::string_view(root.name()) != "w:document" ||
      root.attribute("xmlns:w").value() != std::string(kMainNamespace) || !root.child("w:body"))
    throw PackageError("The part \"" + opened.m_main + "\" holds no document body this model reads.");
  CheckAnchors(main_xml, opened.m_main);
  // Every body ends with its last section's properties, once: a damaged body's last ones are moved
  // to its end and any others dropped; one made here has the defaults.
  auto body = root.child("w:body");
  pugi::xml_node last;
  // Only direct children of the body are considered; the properties of earlier sections sit inside
  // paragraphs and stay. With A, B and C in the body, B's turn removes A and C's turn removes B,
  // leaving C. The next sibling is fetched before anything is removed. SectionProperties and the
  // insertion of files rely on the result: exactly one such element, as the last child.
  for (auto section = body.child("w:sectPr"); section;) {
    const auto next = section.next_sibling("w:sectPr");
    if (last)
      body.remove_child(last);
    last = section;
    section = next;
  }
  if (!last)
    body.append_child("w:sectPr");
  else if (last != body.last_child())
    body.append_move(last);
  for (const auto& relationship : opened.m_package.RelationshipsOf(opened.m_main).All()) {
    if (relationship.external ||
        std::ranges::find(kEditedRelationships, relationship.type) == kEditedRelationships.end())
      continue;
    const auto part = opened.m_package.TargetOf(opened.m_main, relationship.id);
    if (!opened.m_package.Has(part))
      throw PackageError("The part \"" + opened.m_main + "\" refers to the missing part \"" + part + "\".");
    opened.Xml(part);
  }
  return document;
}

// Parses a part on first use and returns the same tree afterwards, so edits made through one
// caller are seen by the others and by ToPackage. Each tree is its own heap object, so the
// reference stays valid while further parts are parsed.
pugi::xml_document& Document::Xml(const std::string& part)
{
  auto& parsed = m_xml[part];
  if (!parsed) {
    try {
      parsed = ParsePart(m_package, part);
      CheckNesting(*parsed, part);
    } catch (...) {
      // The lookup above has already made an entry holding null. Left behind after a failure, it
      // would be dereferenced by ToPackage, which writes out each entry.
      m_xml.erase(part);
      throw;
    }
  }
  return *parsed;
}

std::string Document::MainPartOfType(const char* type) const
{
  // Only the first relationship of the type counts; if that one is external, the result is empty.
  const auto* found = m_package.RelationshipsOf(m_main).FirstOfType(type);
  return found && !found->external ? m_package.TargetOf(m_main, found->id) : std::string{};
}

std::vector<pugi::xml_node> Document::SectionProperties()
{
  std::vector<pugi::xml_node> sections;
  // A section other than the last keeps its properties in its closing paragraph. Chained child
  // calls on a missing pugixml node give an empty node, so paragraphs without properties simply
  // drop out.
  for (auto paragraph : Body().children("w:p"))
    if (auto properties = paragraph.child("w:pPr").child("w:sectPr"))
      sections.push_back(properties);
  sections.push_back(Body().child("w:sectPr"));
  return sections;
}

std::vector<std::string> Document::StoryParts()
{
  std::vector<std::string> parts{m_main};
  for (auto section : SectionProperties())
    for (auto reference : section.children()) {
      const std::string_view name = reference.name();
      if (name != "w:headerReference" && name != "w:footerReference")
        continue;
      const auto part = MainTarget(reference.attribute("r:id").value());
      // Sections may share a header, so a part already listed is skipped. Parsing it here makes a
      // damaged part throw now rather than during a caller's walk.
      if (!part.empty() && m_package.Has(part) && std::ranges::find(parts, part) == parts.end()) {
        Xml(part);
        parts.push_back(part);
      }
    }
  return parts;
}

int Document::FreeBookmarkId()
{
  // Starting at -1 makes the first id 0 when there are no markers; with 3 and 7 in use the result
  // is 8. End markers count too, as one may stand without its start.
  long long largest = -1;
  for (const auto& part : StoryParts())
    for (const auto& found : Xml(part).select_nodes("//w:bookmarkStart | //w:bookmarkEnd"))
      largest = std::max(largest, found.node().attribute("w:id").as_llong());
  return static_cast<int>(std::clamp(largest + 1, 0LL, static_cast<long long>(INT32_MAX)));
}

std::string Document::AddHeaderFooter(bool footer)
{
  const auto folder = m_main.substr(0, m_main.rfind('/') + 1);
  const auto part = m_package.FreePartName(folder + (footer ? "footer" : "header"), ".xml");
  const std::string root = footer ? "w:ftr" : "w:hdr";
  m_package.SetPart(part,
                    "<" + root + " xmlns:w=\"" + kMainNamespace + "\" xmlns:r=\"" + kRelationshipsNamespace +
                        "\"><w:p/></" + root + ">",
                    footer ? kFooterType : kHeaderType);
  // A tree still cached under this name would be returned in place of the content just set, so it
  // is dropped before parsing.
  m_xml.erase(part);
  Xml(part);
  return m_package.RelationshipsOf(m_main).Add(footer ? kFooterRelationship : kHeaderRelationship,
                                               RelativeTarget(m_main, part));
}

pugi::xml_node Document::Settings()
{
  auto part = MainPartOfType(kSettingsRelationship);
  if (part.empty() || !m_package.Has(part)) {
    const auto folder = m_main.substr(0, m_main.rfind('/') + 1);
    part = m_package.FreePartName(folder + "settings", ".xml");
    m_package.SetPart(part, kSettingsXml, kSettingsType);
    m_package.RelationshipsOf(m_main).Add(kSettingsRelationship, RelativeTarget(m_main, part));
  }
  return Xml(part).document_element();
}

Bookmarks Document::GetBookmarks()
{
  return Bookmarks(*this);
}

Range Document::GetRange()
{
  const StoryText map(Body());
  return Range(*this, m_main, Body(), 0, map.Length());
}

TablesOfContents Document::GetTablesOfContents()
{
  return TablesOfContents(*this);
}

Sections Document::GetSections()
{
  return Sections(*this);
}

Shapes Document::GetShapes()
{
  return Shapes(*this);
}

Package Document::ToPackage() const
{
  // Working on a copy leaves the open document as it was, so it can be edited and saved again.
  // Parts that were never parsed go out with their loaded bytes.
  Package package = m_package;
  for (const auto& [part, xml] : m_xml)
    if (package.Has(part))
      package.SetPart(part, WritePart(*xml), part == m_main ? kDocumentMainType : package.Types().TypeOf(part));
  // Without the relationships the macro parts are unreachable and left out.
  auto& relationships = package.RelationshipsOf(m_main);
  // The loop runs over a copy of the list because Remove changes the original.
  for (const auto& relationship : std::vector(relationships.All()))
    if (std::ranges::find(kMacroRelationships, relationship.type) != kMacroRelationships.end())
      relationships.Remove(relationship.id);
  // A document declares no macro project, not even by its extension.
  package.Types().RemoveDefaultsOf(kVbaProjectType);
  return package;
}

void Document::SaveAs(const std::filesystem::path& path)
{
  // The name is taken over only after the write succeeds; if it throws, Name and the target of
  // Save stay unchanged.
  ToPackage().Save(path);
  m_saved = path;
}

void Document::Save()
{
  if (m_saved.empty())
    throw PackageError("The document \"" + m_untitled + "\" has not been saved yet and has no file to save to.");
  ToPackage().Save(m_saved);
}

}  // namespace office::docx
