/*
 * Inserts the body of another file into a story of an open document, in place of a stretch of its
 * text. The file is read into a Document of its own, and its blocks are copied to a scratch tree,
 * where they are checked and stripped. Only then does the target change: namespaces, referenced
 * parts, lists, styles, bookmarks and drawings are brought over or renumbered while the blocks are
 * still in the scratch tree, and the finished blocks are copied into the story last. Lists must
 * come before styles, because copied styles refer to lists by their new numbers.
 */
#include "office/document/FileInsertion.h"

#include "office/document/Bookmarks.h"
#include "office/document/Document.h"
#include "office/document/DocumentTypes.h"
#include "office/document/StoryEdits.h"
#include "office/document/StoryText.h"
#include "office/package/PackageError.h"
#include "office/package/PartNames.h"
#include "office/presentation/PartCopier.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

namespace office::docx {
namespace {

constexpr const char* kNumberingXml =
    R"(<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"/>)";

// The nodes are gathered before the caller acts on them, so it may remove or change them while
// looping. pugixml compares names in a query as they are written, prefix included.
std::vector<pugi::xml_node> Descendants(pugi::xml_node root, const char* query)
{
  std::vector<pugi::xml_node> found;
  for (const auto& each : root.select_nodes(query))
    found.push_back(each.node());
  return found;
}

// The prefixes the element's document declares for the namespace, on any element.
std::set<std::string> PrefixesOf(pugi::xml_node root, std::string_view space)
{
  // A namespace can be declared on any element and under several prefixes, hence the full walk and
  // the set. For xmlns:r the six characters of "xmlns:" are cut off and "r" is kept. A default
  // declaration is passed over, since it does not apply to attributes.
  std::set<std::string> prefixes;
  for (const auto& found : root.select_nodes("descendant-or-self::*")) {
    for (auto attribute : found.node().attributes()) {
      const std::string_view name = attribute.name();
      if (name.starts_with("xmlns:") && space == attribute.value())
        prefixes.insert(std::string(name.substr(6)));
    }
  }
  return prefixes;
}

// The prefix of a qualified name, empty for none.
std::string PrefixOf(std::string_view name)
{
  const auto colon = name.find(':');
  return colon == std::string_view::npos ? std::string{} : std::string(name.substr(0, colon));
}

// The file's body prepared for insertion: the blocks before its last section's properties, copied into
// a scratch document, with what cannot come along checked or left out.
class Incoming {
public:
  Incoming(Document& source, const std::string& file) : m_source(source), m_file(file)
  {
    m_holder = m_blocks.append_child("blocks");
    auto body = source.Body();
    // The last child is the closing section properties, which Document::Read guarantees. They are
    // left out because the target has its own; properties of earlier sections lie inside
    // paragraphs and come along.
    for (auto block : body.children())
      if (block.type() == pugi::node_element && block != body.last_child())
        m_holder.append_copy(block);
    Check();
    DropComments();
    DropParagraphIds();
  }

  pugi::xml_node Holder() const { return m_holder; }
  const std::set<std::string>& RelationshipPrefixes() const { return m_relationshipPrefixes; }

private:
  void Check()
  {
    if (!Descendants(m_holder, ".//w:footnoteReference | .//w:endnoteReference").empty())
      throw PackageError(m_file + ": the part \"" + m_source.MainPart() +
                         "\" holds footnotes or endnotes, which cannot be inserted into another document.");
    // The prefixes are read from the source's own root, because the copied blocks have left the
    // declarations made there behind.
    m_relationshipPrefixes = PrefixesOf(RootElement(m_source.Body()), kRelationshipsNamespace);
    const auto& relationships = m_source.GetPackage().RelationshipsOf(m_source.MainPart());
    for (const auto& found : m_holder.select_nodes(".//*"))
      for (auto attribute : found.node().attributes()) {
        if (!m_relationshipPrefixes.contains(PrefixOf(attribute.name())))
          continue;
        // Each reference must resolve to an external target or to a part that exists.
        // CopyReferencedParts uses the result of the same lookup without testing it for null, so
        // this check has to come first.
        const auto* relationship = relationships.Find(attribute.value());
        if (!relationship ||
            (!relationship->external && !m_source.GetPackage().Has(m_source.MainTarget(relationship->id))))
          throw PackageError(m_file + ": the part \"" + m_source.MainPart() + "\" refers to \"" + attribute.value() +
                             "\", which names no part.");
      }
  }

  // Comments stay behind, with their markers and references.
  void DropComments()
  {
    for (auto node : Descendants(m_holder, ".//w:commentRangeStart | .//w:commentRangeEnd | .//w:commentReference")) {
      auto parent = node.parent();
      parent.remove_child(node);
      // A run left with nothing but its formatting is removed as well. A run with two comment
      // references survives the loss of the first, as the second is still a child, and goes with
      // the second.
      if (Named(parent, "w:r") && !parent.find_child([](pugi::xml_node child) { return !Named(child, "w:rPr"); }))
        parent.parent().remove_child(parent);
    }
  }

  // Paragraph ids are unique within a document: inserting a file twice would repeat them, and a
  // reader that finds none makes its own.
  void DropParagraphIds()
  {
    for (const auto& found : m_holder.select_nodes(".//*[@w14:paraId or @w14:textId]")) {
      found.node().remove_attribute("w14:paraId");
      found.node().remove_attribute("w14:textId");
    }
  }

  // Held by reference, so the source must outlive this object.
  Document& m_source;
  std::string m_file;
  pugi::xml_document m_blocks;
  // A handle into m_blocks, valid only as long as that document lives.
  pugi::xml_node m_holder;
  std::set<std::string> m_relationshipPrefixes;
};

// The namespace declarations of the file's main part the document lacks; throws PackageError for a
// prefix both declare differently.
std::vector<std::pair<std::string, std::string>> MissingNamespaces(pugi::xml_node target, pugi::xml_node source,
                                                                   const std::string& file)
{
  // The differences are only collected here, so a conflict throws before the target has changed. A
  // prefix both roots bind to the same namespace needs nothing; one that only the file has is
  // listed for AddNamespaces.
  std::vector<std::pair<std::string, std::string>> missing;
  for (auto attribute : source.attributes()) {
    const std::string_view name = attribute.name();
    if (!name.starts_with("xmlns:"))
      continue;
    const auto has = target.attribute(attribute.name());
    if (!has)
      missing.emplace_back(attribute.name(), attribute.value());
    else if (std::string_view(has.value()) != attribute.value())
      throw PackageError(file + ": the prefix \"" + std::string(name.substr(6)) +
                         "\" names another namespace than in the document.");
  }
  return missing;
}

void AddNamespaces(pugi::xml_node target, pugi::xml_node source,
                   const std::vector<std::pair<std::string, std::string>>& missing)
{
  for (const auto& [name, value] : missing)
    target.append_attribute(name.c_str()) = value.c_str();
  // Prefixes a reader may ignore in the file stay ignorable here.
  std::istringstream ignorable(source.attribute("mc:Ignorable").value());
  std::string have = target.attribute("mc:Ignorable").value();
  for (std::string prefix; ignorable >> prefix;) {
    std::istringstream known(have);
    if (std::find(std::istream_iterator<std::string>(known), {}, prefix) == std::istream_iterator<std::string>())
      have += (have.empty() ? "" : " ") + prefix;
  }
  // When neither side has prefixes to list, no empty attribute is added.
  if (!have.empty()) {
    auto attribute = target.attribute("mc:Ignorable");
    (attribute ? attribute : target.append_attribute("mc:Ignorable")).set_value(have.c_str());
  }
}

// Copies the parts the content references and points its references at the copies; returns the
// copied headers and footers.
std::vector<std::string> CopyReferencedParts(Document& document, Document& source, const Incoming& incoming)
{
  std::vector<std::string> stories;
  auto& package = document.GetPackage();
  const auto main = document.MainPart();
  // The document may know the relationships namespace under another prefix. "r" is preferred when
  // declared, otherwise the first one found is used, and if there is none "r" is declared on the
  // root.
  auto prefixes = PrefixesOf(RootElement(document.Body()), kRelationshipsNamespace);
  std::string prefix = prefixes.contains("r") || prefixes.empty() ? "r" : *prefixes.begin();
  if (prefixes.empty())
    RootElement(document.Body()).append_attribute("xmlns:r") = kRelationshipsNamespace;
  PartCopier copier(source.GetPackage(), package);
  // Maps the file's relationship ids to the new ones in the document. A picture used twice through
  // one id is therefore copied and related once, and both places get the same new id.
  std::map<std::string, std::string> ids;
  const auto& relationships = source.GetPackage().RelationshipsOf(source.MainPart());
  for (const auto& found : incoming.Holder().select_nodes(".//*"))
    for (auto attribute : found.node().attributes()) {
      const std::string name = attribute.name();
      if (!incoming.RelationshipPrefixes().contains(PrefixOf(name)))
        continue;
      auto [mapped, added] = ids.try_emplace(attribute.value());
      if (added) {
        const auto* relationship = relationships.Find(attribute.value());
        // An external target, such as a hyperlink's address, has no part to copy, so only the
        // relationship is made again.
        if (relationship->external) {
          mapped->second = package.RelationshipsOf(main).Add(relationship->type, relationship->target, true);
        } else {
          const auto copy = copier.Copy(source.MainTarget(relationship->id));
          // Headers and footers are handed back because their own bookmarks and drawings must be
          // renumbered too.
          if (const auto type = package.Types().TypeOf(copy); type == kHeaderType || type == kFooterType)
            stories.push_back(copy);
          mapped->second = package.RelationshipsOf(main).Add(relationship->type, RelativeTarget(main, copy));
        }
      }
      attribute.set_value(mapped->second.c_str());
      // The attribute has to carry a prefix the document knows: with "r" chosen, "rel:embed" keeps
      // ":embed" and becomes "r:embed".
      if (PrefixOf(name) != prefix)
        attribute.set_name((prefix + name.substr(name.find(':'))).c_str());
    }
  return stories;
}

// The file's styles the document lacks, added; for a style id both have, the document's stays.
void MergeStyles(Document& document, Document& source, const std::map<std::string, std::string>& numbers)
{
  // Only style elements are taken over; the file's document defaults and latent styles stay
  // behind. Inserted text whose style id exists on both sides therefore takes on the document's
  // look.
  const auto from = source.MainPartOfType(kStylesRelationship);
  if (from.empty())
    return;
  auto to = document.MainPartOfType(kStylesRelationship);
  // A document without a styles part gets an empty one, related to its main part, so the merge
  // below has the same start in either case.
  if (to.empty()) {
    const auto folder = document.MainPart().substr(0, document.MainPart().rfind('/') + 1);
    to = document.GetPackage().FreePartName(folder + "styles", ".xml");
    document.GetPackage().SetPart(to, "<w:styles xmlns:w=\"" + std::string(kMainNamespace) + "\"/>",
                                  source.GetPackage().Types().TypeOf(from));
    document.GetPackage()
        .RelationshipsOf(document.MainPart())
        .Add(kStylesRelationship, RelativeTarget(document.MainPart(), to));
  }
  auto styles = document.Xml(to).document_element();
  std::set<std::string> have;
  for (auto style : styles.children("w:style"))
    have.insert(style.attribute("w:styleId").value());
  // The insert both tests and records the id, so a style the file itself lists twice is added
  // once.
  for (auto style : source.Xml(from).document_element().children("w:style"))
    if (have.insert(style.attribute("w:styleId").value()).second) {
      auto copy = styles.append_copy(style);
      // A style can name a list, and in the copy that number must follow the list to its new one.
      // A number with no entry in the map stays as written.
      for (auto number : Descendants(copy, ".//w:numPr/w:numId"))
        if (const auto mapped = numbers.find(number.attribute("w:val").value()); mapped != numbers.end())
          number.attribute("w:val").set_value(mapped->second.c_str());
    }
}

// The file's lists added under new numbers; returns the file's list numbers mapped to the new ones.
std::map<std::string, std::string> MergeNumbering(Document& document, Document& source)
{
  std::map<std::string, std::string> numbers;
  const auto from = source.MainPartOfType(kNumberingRelationship);
  if (from.empty())
    return numbers;
  auto to = document.MainPartOfType(kNumberingRelationship);
  if (to.empty()) {
    const auto folder = document.MainPart().substr(0, document.MainPart().rfind('/') + 1);
    to = document.GetPackage().FreePartName(folder + "numbering", ".xml");
    document.GetPackage().SetPart(to, kNumberingXml, kNumberingType);
    document.GetPackage()
        .RelationshipsOf(document.MainPart())
        .Add(kNumberingRelationship, RelativeTarget(document.MainPart(), to));
  }
  auto numbering = document.Xml(to).document_element();
  // New ids start one past the largest in use. List numbers start at 1 because 0 stands for no
  // list. If the document has lists 1 and 4, the file's lists 1 and 2 become 5 and 6.
  long long abstractBase = 0;
  long long numberBase = 1;
  for (auto each : numbering.children("w:abstractNum"))
    abstractBase = std::max(abstractBase, each.attribute("w:abstractNumId").as_llong() + 1);
  for (auto each : numbering.children("w:num"))
    numberBase = std::max(numberBase, each.attribute("w:numId").as_llong() + 1);
  std::map<std::string, std::string> abstracts;
  // Abstract lists come before the lists that use them, as the format orders them.
  pugi::xml_node firstNumber = numbering.child("w:num");
  if (!firstNumber)
    firstNumber = numbering.child("w:numIdMacAtCleanup");
  for (auto each : source.Xml(from).document_element().children("w:abstractNum")) {
    const auto id = std::to_string(abstractBase++);
    // Remembered so that the lists copied below can be pointed at their abstract list's new id.
    abstracts[each.attribute("w:abstractNumId").value()] = id;
    auto copy = firstNumber ? numbering.insert_copy_before(each, firstNumber) : numbering.append_copy(each);
    copy.attribute("w:abstractNumId").set_value(id.c_str());
    // A copy with the same list id would be joined to the document's list by readers.
    copy.remove_child("w:nsid");
  }
  pugi::xml_node lastNumber;
  for (auto each : numbering.children("w:num"))
    lastNumber = each;
  // New lists follow the last existing one, each copy becoming the anchor for the next. If there
  // is none yet, they go before numIdMacAtCleanup, which the format puts last, or else to the end.
  for (auto each : source.Xml(from).document_element().children("w:num")) {
    const auto id = std::to_string(numberBase++);
    numbers[each.attribute("w:numId").value()] = id;
    auto copy = lastNumber ? numbering.insert_copy_after(each, lastNumber)
                : numbering.child("w:numIdMacAtCleanup")
                    ? numbering.insert_copy_before(each, numbering.child("w:numIdMacAtCleanup"))
                    : numbering.append_copy(each);
    lastNumber = copy;
    copy.attribute("w:numId").set_value(id.c_str());
    // The copy still names the file's abstract list; left so, it could pick up an unrelated one of
    // the document that has the same id.
    if (auto abstract = copy.child("w:abstractNumId"))
      if (const auto mapped = abstracts.find(abstract.attribute("w:val").value()); mapped != abstracts.end())
        abstract.attribute("w:val").set_value(mapped->second.c_str());
  }
  return numbers;
}

// Must run once for a given tree: if the map sent 1 to 5 and 5 to 9, a second run would turn a
// list already moved to 5 into 9.
void RenumberLists(pugi::xml_node holder, const std::map<std::string, std::string>& numbers)
{
  for (auto number : Descendants(holder, ".//w:numPr/w:numId"))
    if (const auto mapped = numbers.find(number.attribute("w:val").value()); mapped != numbers.end())
      number.attribute("w:val").set_value(mapped->second.c_str());
}

// Incoming bookmarks replace the document's of their names and take ids the document does not use.
void RenumberBookmarks(Document& document, const std::vector<pugi::xml_node>& holders)
{
  for (auto holder : holders)
    for (auto start : Descendants(holder, ".//w:bookmarkStart"))
      if (*start.attribute("w:name").value())
        RemoveBookmark(document, start.attribute("w:name").value());
  // FreeBookmarkId looks at the stories reachable from the body, and the incoming sections are not
  // there yet, so the ids given here are counted on from the document's own.
  int next = document.FreeBookmarkId();
  for (auto holder : holders) {
    // The map is kept per part: a start and its end share an id and must get the same new one,
    // while the same id in another part means another bookmark. From 8 on, the body's 0 becomes 8
    // for both markers and a header's 0 becomes 9.
    std::map<std::string, std::string> ids;
    for (auto marker : Descendants(holder, ".//w:bookmarkStart | .//w:bookmarkEnd")) {
      auto [mapped, added] = ids.try_emplace(marker.attribute("w:id").value());
      if (added)
        mapped->second = std::to_string(next++);
      marker.attribute("w:id").set_value(mapped->second.c_str());
    }
  }
}

// Drawing ids stay unique in the document: the incoming ones follow its largest.
void RenumberDrawings(Document& document, const std::vector<pugi::xml_node>& holders)
{
  unsigned long long largest = 0;
  for (const auto& part : document.StoryParts())
    for (const auto& found : document.Xml(part).select_nodes("//wp:docPr"))
      largest = std::max(largest, found.node().attribute("id").as_ullong());
  // Each incoming drawing gets a new id, whether or not its old one clashed: after a largest of 12
  // they become 13, 14 and so on, counting on across the parts.
  for (auto holder : holders)
    for (auto drawing : Descendants(holder, ".//wp:docPr"))
      drawing.attribute("id").set_value(std::to_string(++largest).c_str());
}

}  // namespace

int InsertDocumentFile(Document& document, pugi::xml_node story, int start, int end, const std::filesystem::path& path)
{
  const auto file = path.string();
  std::unique_ptr<Document> source;
  try {
    source = Document::Read(Package::Load(path), {});
  } catch (const PackageError& error) {
    const std::string message = error.what();
    throw PackageError(message.starts_with(file) ? message : file + ": " + message);
  }
  // Everything that can fail is checked before the document changes.
  Incoming incoming(*source, file);
  auto targetRoot = RootElement(document.Body());
  const auto sourceRoot = RootElement(source->Body());
  const auto missing = MissingNamespaces(targetRoot, sourceRoot, file);
  // Called for its parsing alone: a damaged header or footer in the file throws here, while the
  // document is still untouched. The styles are read early for the same reason.
  source->StoryParts();
  if (const auto from = source->MainPartOfType(kStylesRelationship); !from.empty())
    source->Xml(from);

  AddNamespaces(targetRoot, sourceRoot, missing);
  // The copied headers and footers' bookmarks and drawings are renumbered with the body's.
  std::vector<pugi::xml_node> holders{incoming.Holder()};
  // Parsing the copies through the document puts them in its cache, so the new numbers set in
  // these trees are what a save writes.
  for (const auto& part : CopyReferencedParts(document, *source, incoming))
    holders.push_back(document.Xml(part).document_element());
  const auto numbers = MergeNumbering(document, *source);
  RenumberLists(incoming.Holder(), numbers);
  MergeStyles(document, *source, numbers);
  RenumberBookmarks(document, holders);
  RenumberDrawings(document, holders);

  // The old text goes before the place is looked up, since removing it can change which block
  // stands at the start.
  if (start < end)
    ReplaceText(story, start, end, {});
  const auto place = BlockPlaceAt(story, start);
  pugi::xml_node last;
  // Each block goes directly before the same place, or to the end if there is none, which keeps
  // them in the file's order.
  for (auto block : incoming.Holder().children())
    last = place ? story.insert_copy_before(block, place) : story.append_copy(block);
  // A table is never the last thing before a section's end.
  if (last && Named(last, "w:tbl") && !Named(place, "w:p"))
    place ? story.insert_child_before("w:p", place) : story.append_child("w:p");
  // The insertion has shifted the positions, so the story is mapped afresh. When a paragraph
  // follows, its start is the position just after the inserted content.
  const StoryText map(story);
  return Named(place, "w:p") ? map.StartOf(place) : map.Length();
}

}  // namespace office::docx
