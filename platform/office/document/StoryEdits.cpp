#include "office/document/StoryEdits.h"

#include "markup/XmlCarried.h"
#include "office/document/StoryText.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <unordered_map>

namespace office::docx {
namespace {

// Whether the run holds nothing but its properties.
bool EmptyRun(pugi::xml_node run)
{
  for (auto child : run.children())
    if (!Named(child, "w:rPr"))
      return false;
  return true;
}

// Splits `run` before `first` (one of its children): `first` and what follows move to a new run after
// it with the same properties. Returns the new run.
pugi::xml_node SplitRunBefore(pugi::xml_node run, pugi::xml_node first)
{
  auto rest = run.parent().insert_child_after("w:r", run);
  for (auto attribute : run.attributes())
    rest.append_copy(attribute);
  if (auto properties = run.child("w:rPr"))
    rest.append_copy(properties);
  for (auto node = first; node;) {
    const auto next = node.next_sibling();
    rest.append_move(node);
    node = next;
  }
  return rest;
}

void KeepSpaces(pugi::xml_node text)
{
  if (!text.attribute("xml:space"))
    text.append_attribute("xml:space") = "preserve";
}

// Moves what precedes `from` in its paragraph (at the paragraph's own level) into a new paragraph
// before it with the same properties; the paragraph keeps its end, and so a section it ends. Returns
// the new one.
pugi::xml_node SplitParagraphBefore(pugi::xml_node paragraph, pugi::xml_node from)
{
  auto first = paragraph.parent().insert_child_before("w:p", paragraph);
  if (auto properties = paragraph.child("w:pPr"))
    first.append_copy(properties).remove_child("w:sectPr");
  // Where `from` sits inside an element of the paragraph (a link), that element goes to the second
  // half whole.
  while (from && from.parent() != paragraph)
    from = from.parent();
  for (auto node = paragraph.first_child(); node && node != from;) {
    const auto next = node.next_sibling();
    if (!Named(node, "w:pPr"))
      first.append_move(node);
    node = next;
  }
  return first;
}

// Whether the node belongs to the story of `root`, not to a text box within it.
bool InStory(pugi::xml_node root, pugi::xml_node node)
{
  for (auto up = node.parent(); up && up != root; up = up.parent())
    if (Named(up, "w:txbxContent") || Named(up, "mc:Fallback"))
      return false;
  return true;
}

// The story's last paragraph at its own level, a new one when the story ends otherwise.
pugi::xml_node NewLastParagraph(pugi::xml_node root)
{
  if (auto section = root.child("w:sectPr"); section && section == root.last_child())
    return root.insert_child_before("w:p", section);
  return root.append_child("w:p");
}

// Whether the part holds an end of the bookmark id; asked for an id whose end the story of `root` lacks, it
// says whether that end lies outside the story (a table cell's story holding one end of a bookmark around
// the table or its column), where the bookmark does not lie within any span of the story.
bool EndedElsewhere(pugi::xml_node root, std::string_view id)
{
  return static_cast<bool>(RootElement(root).find_node(
      [&](pugi::xml_node node) { return Named(node, "w:bookmarkEnd") && id == node.attribute("w:id").value(); }));
}

// Removes the bookmarks both of whose ends lie within [start, end].
void RemoveBookmarksWithin(pugi::xml_node root, const StoryText& map, int start, int end)
{
  std::vector<pugi::xml_node> starts;
  for (const auto& found : root.select_nodes(".//w:bookmarkStart"))
    if (InStory(root, found.node()))
      starts.push_back(found.node());
  // Each id's first end, found in one pass.
  std::unordered_map<std::string, pugi::xml_node> ends;
  for (const auto& found : root.select_nodes(".//w:bookmarkEnd"))
    ends.try_emplace(found.node().attribute("w:id").value(), found.node());
  for (auto marker : starts) {
    const auto known = ends.find(marker.attribute("w:id").value());
    auto finish = known == ends.end() ? pugi::xml_node{} : known->second;
    if (!finish && EndedElsewhere(root, marker.attribute("w:id").value()))
      continue;
    const int from = map.StartOf(marker);
    const int to = finish ? map.StartOf(finish) : from;
    if (from >= start && to <= end) {
      marker.parent().remove_child(marker);
      if (finish) {
        ends.erase(known);
        finish.parent().remove_child(finish);
      }
    }
  }
}

// Where new runs go for a span starting at `position`: the node to insert before (empty to append)
// in `parent`, and the properties they take.
struct Insertion {
  pugi::xml_node parent;
  pugi::xml_node before;
  pugi::xml_document properties;
};

void FindInsertion(pugi::xml_node root, int position, Insertion& insertion)
{
  const StoryText map(root);
  if (position >= map.Length()) {
    insertion.parent = NewLastParagraph(root);
    return;
  }
  if (const auto run = map.RunOf(position)) {
    insertion.parent = run.parent();
    insertion.before = run;
    if (auto properties = run.child("w:rPr"))
      insertion.properties.append_copy(properties);
    return;
  }
  insertion.parent = map.ParagraphOf(position);
  // A collapsed span at a paragraph's end writes on in the paragraph's last run's properties; in an
  // empty paragraph, in those of its mark, without the mark's own revision marks.
  if (position > 0 && map.ParagraphOf(position - 1) == insertion.parent) {
    if (const auto run = map.RunOf(position - 1); run && run.child("w:rPr"))
      insertion.properties.append_copy(run.child("w:rPr"));
  } else if (const auto mark = insertion.parent.child("w:pPr").child("w:rPr")) {
    auto properties = insertion.properties.append_copy(mark);
    for (const char* revision : {"w:ins", "w:del", "w:moveFrom", "w:moveTo", "w:rPrChange"})
      properties.remove_child(revision);
  }
}

// Writes the text at the insertion; returns the number of characters written.
int WriteText(Insertion& insertion, const std::string& text)
{
  int written = 0;
  pugi::xml_node run;
  pugi::xml_node words;
  const auto newRun = [&] {
    run = insertion.before ? insertion.parent.insert_child_before("w:r", insertion.before)
                           : insertion.parent.append_child("w:r");
    if (auto properties = insertion.properties.first_child())
      run.append_copy(properties);
    words = {};
  };
  for (std::size_t offset = 0; offset < text.size();) {
    const char character = text[offset];
    if (character == '\r' || character == '\n') {
      offset += character == '\r' && offset + 1 < text.size() && text[offset + 1] == '\n' ? 2 : 1;
      // The paragraph ends here; the text goes on in the second half.
      auto paragraph = insertion.parent;
      while (paragraph && !Named(paragraph, "w:p"))
        paragraph = paragraph.parent();
      // Text outside any paragraph (a damaged story) has no paragraph to end.
      if (!paragraph)
        continue;
      insertion.before = run ? run.next_sibling() : insertion.before;
      SplitParagraphBefore(paragraph, insertion.before);
      run = {};
      ++written;
      continue;
    }
    if (!run)
      newRun();
    if (character == '\t' || character == '\v' || character == '\f' || character == '\x0E') {
      auto mark = run.append_child(character == '\t' ? "w:tab" : "w:br");
      if (character == '\f')
        mark.append_attribute("w:type") = "page";
      else if (character == '\x0E')
        mark.append_attribute("w:type") = "column";
      words = {};
      ++offset;
    } else {
      if (!words) {
        words = run.append_child("w:t");
        KeepSpaces(words);
      }
      const auto bytes = CharacterBytes(text, offset);
      // The story is XML: a character it cannot carry would make the whole document unreadable.
      words.text().set((std::string(words.text().get()) + markup::XmlCarried(text.substr(offset, bytes))).c_str());
      offset += bytes;
    }
    ++written;
  }
  return written;
}

}  // namespace

void SplitRunsAt(pugi::xml_node root, int position)
{
  const StoryText map(root);
  if (position <= 0 || position >= map.Length())
    return;
  const auto& character = map.At(position);
  if (character.kind == StoryText::Kind::ParagraphEnd)
    return;
  auto first = character.node;
  if (character.kind == StoryText::Kind::Text && character.offset > 0) {
    // The w:t splits into the characters before and from the position.
    const std::string text = first.text().get();
    auto rest = first.parent().insert_copy_after(first, first);
    rest.text().set(text.substr(character.offset).c_str());
    first.text().set(text.substr(0, character.offset).c_str());
    KeepSpaces(first);
    KeepSpaces(rest);
    first = rest;
  }
  const auto run = first.parent();
  if (!Named(run, "w:r"))
    return;
  for (auto before = first.previous_sibling(); before; before = before.previous_sibling())
    if (!Named(before, "w:rPr")) {
      SplitRunBefore(run, first);
      return;
    }
}

std::vector<pugi::xml_node> RunsIn(pugi::xml_node root, int start, int end)
{
  SplitRunsAt(root, start);
  SplitRunsAt(root, end);
  const StoryText map(root);
  std::vector<pugi::xml_node> runs;
  for (int position = std::max(start, 0); position < std::min(end, map.Length()); ++position)
    if (const auto run = map.RunOf(position); run && std::ranges::find(runs, run) == runs.end())
      runs.push_back(run);
  return runs;
}

std::vector<pugi::xml_node> ParagraphsIn(pugi::xml_node root, int start, int end)
{
  const StoryText map(root);
  std::vector<pugi::xml_node> paragraphs;
  for (int position = std::max(start, 0); position <= std::min(end, map.Length() - 1); ++position)
    if (const auto paragraph = map.ParagraphOf(position);
        paragraph && std::ranges::find(paragraphs, paragraph) == paragraphs.end())
    {
      paragraphs.push_back(paragraph);
      // A span ending at a paragraph's start does not reach into it.
      if (position == end && position > start)
        break;
    }
  return paragraphs;
}

int ReplaceText(pugi::xml_node root, int start, int end, std::string text)
{
  // The story's last paragraph end stays: a span reaching it keeps it as the end of the new text's
  // last paragraph.
  if (end >= StoryText(root).Length() && start < end) {
    if (text.ends_with("\r\n"))
      text.resize(text.size() - 2);
    else if (text.ends_with('\r') || text.ends_with('\n'))
      text.pop_back();
  }
  SplitRunsAt(root, start);
  SplitRunsAt(root, end);
  {
    const StoryText map(root);
    start = std::clamp(start, 0, map.Length());
    end = std::clamp(end, start, map.Length());
    RemoveBookmarksWithin(root, map, start, end);
  }
  const StoryText map(root);
  // What the span holds, gathered before anything moves.
  std::vector<pugi::xml_node> removed;
  std::vector<pugi::xml_node> ends;
  std::set<pugi::xml_node_struct*> runs;
  for (int position = start; position < end; ++position) {
    const auto& character = map.At(position);
    if (character.kind == StoryText::Kind::ParagraphEnd) {
      ends.push_back(character.node);
      continue;
    }
    if (removed.empty() || removed.back() != character.node)
      removed.push_back(character.node);
    if (const auto run = map.RunOf(position))
      runs.insert(run.internal_object());
  }
  Insertion insertion;
  FindInsertion(root, start, insertion);
  const int written = WriteText(insertion, text);
  for (auto node : removed)
    node.parent().remove_child(node);
  for (auto* run : runs)
    if (pugi::xml_node node(run); EmptyRun(node))
      node.parent().remove_child(node);
  // Joined from the last, so that a paragraph joined with its next is still there to join.
  for (auto paragraph = ends.rbegin(); paragraph != ends.rend(); ++paragraph) {
    auto next = paragraph->next_sibling();
    while (next && next.type() != pugi::node_element)
      next = next.next_sibling();
    if (!Named(next, "w:p"))
      continue;
    // The section the later paragraph ended ends with the joined one.
    auto properties = paragraph->child("w:pPr");
    if (properties)
      properties.remove_child("w:sectPr");
    if (auto section = next.child("w:pPr").child("w:sectPr")) {
      if (!properties)
        properties = paragraph->prepend_child("w:pPr");
      properties.append_copy(section);
    }
    for (auto node = next.first_child(); node;) {
      const auto following = node.next_sibling();
      if (!Named(node, "w:pPr"))
        paragraph->append_move(node);
      node = following;
    }
    next.parent().remove_child(next);
  }
  return start + written;
}

pugi::xml_node PlaceAt(pugi::xml_node root, int position, pugi::xml_node element)
{
  SplitRunsAt(root, position);
  const StoryText map(root);
  if (position >= map.Length()) {
    pugi::xml_node last;
    for (auto child : root.children("w:p"))
      last = child;
    return (last ? last : NewLastParagraph(root)).append_copy(element);
  }
  if (const auto run = map.RunOf(position))
    return run.parent().insert_copy_before(element, run);
  return map.ParagraphOf(position).append_copy(element);
}

pugi::xml_node BlockPlaceAt(pugi::xml_node root, int position)
{
  SplitRunsAt(root, position);
  const StoryText map(root);
  if (position >= map.Length())
    return root.child("w:sectPr") == root.last_child() ? root.last_child() : pugi::xml_node{};
  const auto paragraph = map.ParagraphOf(position);
  if (map.StartOf(paragraph) != position) {
    const auto run = map.RunOf(position);
    SplitParagraphBefore(paragraph, run ? run : pugi::xml_node{});
  }
  return paragraph;
}

}  // namespace office::docx
