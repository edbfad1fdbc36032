#include "markup/XmlCursor.h"

#include "markup/XmlCarried.h"
#include "markup/XmlEncoding.h"
#include "storage/PartFile.h"
#include "storage/Status.h"

#include <algorithm>
#include <boost/locale/utf.hpp>
#include <cctype>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <string_view>
#include <system_error>

// Outside the anonymous namespace because XmlCursor::Impl holds it: a member whose type has internal
// linkage draws a warning once this file is compiled inside a unity batch.
struct XmlCursorPosition {
  pugi::xml_node parent, main, child;
};

namespace {

// A text of blanks alone that is its element's only content is kept: it is the element's value, not the
// layout between elements.
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi |
                                 pugi::parse_doctype | pugi::parse_fragment | pugi::parse_ws_pcdata_single;

using Utf8 = boost::locale::utf::utf_traits<char>;

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";
// A CR alone in element text is written as its character reference: written raw, any reader turns it
// into LF. A CR LF stays as it is, the line break texts have always been written with (base64 blocks
// among them), which a reader takes as its line break. The writer has no option for that, so while
// writing such a CR stands as this control character, which the writer puts out as kWrittenMark, and
// which then becomes kCarriageReturnReference. No other control character is left in the text by then
// (XML cannot carry them), so no mark is taken for one.
constexpr char kCarriageReturnMark = '\x01';
constexpr std::string_view kWrittenMark = "&#01;";
constexpr std::string_view kCarriageReturnReference = "&#13;";

// One character at the front of a text: how many bytes it takes, and whether XML 1.0 can carry it.
// Bytes that are no UTF-8 count one by one; a control character, U+FFFE and U+FFFF are not carried.
struct Character {
  std::size_t length;
  bool carried;
};

Character FirstCharacter(std::string_view text)
{
  const char* at = text.data();
  const boost::locale::utf::code_point code = Utf8::decode(at, text.data() + text.size());
  // The decoder refuses overlong forms, surrogates and codes past the last plane.
  if (code == boost::locale::utf::illegal || code == boost::locale::utf::incomplete)
    return {1, false};
  const bool carried =
      code == '\t' || code == '\n' || code == '\r' || (code >= 0x20 && code != 0xFFFE && code != 0xFFFF);
  return {static_cast<std::size_t>(at - text.data()), carried};
}

// Whether the text at the position holds a CR that is no CR LF.
bool IsLoneCarriageReturn(std::string_view text, std::size_t at)
{
  return text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n');
}

// Whether the text goes out as it stands: only characters XML carries, and no lone CR when those are
// marked.
bool WritesAsItStands(std::string_view text, bool markCarriageReturns)
{
  for (std::size_t i = 0; i < text.size();) {
    const Character character = FirstCharacter(text.substr(i));
    if (!character.carried || (markCarriageReturns && IsLoneCarriageReturn(text, i)))
      return false;
    i += character.length;
  }
  return true;
}

// The text as it is written: each character XML cannot carry as U+FFFD (counted), each lone CR as the
// mark when asked.
std::string Writable(std::string_view text, bool markCarriageReturns, std::size_t& replaced)
{
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Character character = FirstCharacter(text.substr(i));
    if (!character.carried) {
      out += kReplacementCharacter;
      ++replaced;
    } else if (markCarriageReturns && IsLoneCarriageReturn(text, i)) {
      out += kCarriageReturnMark;
    } else {
      out.append(text, i, character.length);
    }
    i += character.length;
  }
  return out;
}

// How many levels of elements nest below `root`, counted no further than one past `limit`: a walk in
// document order, so a chain of any length costs no stack.
unsigned DepthBelow(const pugi::xml_node& root, unsigned limit)
{
  unsigned depth = 1, deepest = 0;
  pugi::xml_node node = root.first_child();
  while (node) {
    if (node.type() == pugi::node_element)
      deepest = std::max(deepest, depth);
    if (pugi::xml_node child = node.first_child(); child && depth <= limit) {
      node = child;
      ++depth;
      continue;
    }
    while (node != root && !node.next_sibling()) {
      node = node.parent();
      --depth;
    }
    node = node == root ? pugi::xml_node() : node.next_sibling();
  }
  return deepest;
}

std::string TooDeep()
{
  return "elements nested deeper than " + std::to_string(XmlCursor::kMaxDepth) + " levels";
}

// Indented, unless the document nests deeper than kIndentedDepth: a tab per level would make the text of
// a deep chain grow with the square of its depth, so such a document is written without indentation.
unsigned WriteFlags(const pugi::xml_document& doc, unsigned flags)
{
  return flags | (DepthBelow(doc, XmlCursor::kIndentedDepth) > XmlCursor::kIndentedDepth ? pugi::format_raw
                                                                                         : pugi::format_indent);
}

// The node after this one in document order: its first child, else the next sibling of it or of its
// nearest ancestor that has one; null at the end of the document.
pugi::xml_node NextInDocumentOrder(pugi::xml_node node)
{
  if (pugi::xml_node child = node.first_child())
    return child;
  while (node && !node.next_sibling())
    node = node.parent();
  return node ? node.next_sibling() : pugi::xml_node();
}

// Whether every text, attribute value, comment and instruction of the document goes out as it stands.
bool WritesAsItStands(const pugi::xml_document& doc)
{
  for (pugi::xml_node node = doc.first_child(); node; node = NextInDocumentOrder(node)) {
    const bool elementText = node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
    if (!WritesAsItStands(node.value(), elementText))
      return false;
    for (const pugi::xml_attribute attribute : node.attributes())
      if (!WritesAsItStands(attribute.value(), false))
        return false;
  }
  return true;
}

// Makes the copy's contents writable (Writable), counting the characters replaced; a CDATA section that
// must change becomes plain text, which reads back the same. Answers whether CRs were marked: not when a comment or an
// instruction holds the mark's written form, which could not be told from a mark then (a CR is then
// written raw, as before).
bool MakeWritable(pugi::xml_document& copy, std::size_t& replaced)
{
  bool mark = true;
  for (pugi::xml_node node = copy.first_child(); node; node = NextInDocumentOrder(node))
    if (node.type() != pugi::node_pcdata && node.type() != pugi::node_cdata &&
        std::string_view(node.value()).find(kWrittenMark) != std::string_view::npos)
      mark = false;
  for (pugi::xml_node node = copy.first_child(); node; node = NextInDocumentOrder(node)) {
    if (node.type() == pugi::node_cdata && !WritesAsItStands(node.value(), true)) {
      pugi::xml_node text = node.parent().insert_child_before(pugi::node_pcdata, node);
      text.set_value(node.value());
      node.parent().remove_child(node);
      node = text;
    }
    const bool markHere = mark && node.type() == pugi::node_pcdata;
    if (!WritesAsItStands(node.value(), markHere))
      node.set_value(Writable(node.value(), markHere, replaced).c_str());
    for (pugi::xml_attribute attribute : node.attributes())
      if (!WritesAsItStands(attribute.value(), false))
        attribute.set_value(Writable(attribute.value(), false, replaced).c_str());
  }
  return mark;
}

// The document as text in UTF-8 with the lines ended as asked. The writer ends lines with LF only;
// a lone CR of element text is written as its reference, so that it reads back as CR. Characters XML
// 1.0 cannot carry are written as U+FFFD, counted in `replaced`.
std::string DocumentText(const pugi::xml_document& doc, unsigned flags, XmlCursor::LineBreak lineBreak,
                         std::size_t& replaced)
{
  std::ostringstream out;
  replaced = 0;
  bool marked = false;
  if (WritesAsItStands(doc)) {
    doc.save(out, "\t", WriteFlags(doc, flags), pugi::encoding_utf8);
  } else {
    pugi::xml_document copy;
    copy.reset(doc);
    marked = MakeWritable(copy, replaced);
    copy.save(out, "\t", WriteFlags(copy, flags), pugi::encoding_utf8);
  }
  std::string text = out.str();
  if (marked)
    for (std::size_t at = text.find(kWrittenMark); at != std::string::npos;
         at = text.find(kWrittenMark, at + kCarriageReturnReference.size()))
      text.replace(at, kWrittenMark.size(), kCarriageReturnReference);
  if (lineBreak == XmlCursor::LineBreak::kCrLf) {
    std::string crlf;
    crlf.reserve(text.size() + text.size() / 16);
    // A text's own CR LF is a line break already: doubling its CR would read back as two.
    for (char c : text) {
      if (c == '\n' && (crlf.empty() || crlf.back() != '\r'))
        crlf += '\r';
      crlf += c;
    }
    text.swap(crlf);
  }
  return text;
}

bool MatchesName(const pugi::xml_node& node, std::string_view name)
{
  return node.type() == pugi::node_element && (name.empty() || name == node.name());
}

// The next element after `after` among the children of `parent` (from the first when `after` is
// null) whose name matches.
pugi::xml_node NextElement(const pugi::xml_node& parent, const pugi::xml_node& after, std::string_view name)
{
  pugi::xml_node node = after ? after.next_sibling() : parent.first_child();
  while (node && !MatchesName(node, name))
    node = node.next_sibling();
  return node;
}

bool IsNameStart(unsigned char c)
{
  return c == '_' || c == ':' || std::isalpha(c) || c >= 0x80;
}

bool IsValidName(std::string_view name)
{
  if (name.empty() || !IsNameStart(static_cast<unsigned char>(name.front())))
    return false;
  for (char ch : name) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (!IsNameStart(c) && !std::isdigit(c) && c != '-' && c != '.')
      return false;
  }
  return true;
}

std::string OwnText(const pugi::xml_node& element)
{
  std::string text;
  if (!element)
    return text;
  for (pugi::xml_node node : element.children())
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
      text += node.value();
  return text;
}

bool ReplaceText(pugi::xml_node element, std::string_view data, bool asCData)
{
  if (!element)
    return false;
  for (pugi::xml_node node : element.children())
    if (node.type() == pugi::node_element)
      return false;
  while (pugi::xml_node node = element.first_child())
    element.remove_child(node);
  if (data.empty())
    return true;
  return element.append_child(asCData ? pugi::node_cdata : pugi::node_pcdata).set_value(std::string(data).c_str());
}

bool SetAttributeOf(pugi::xml_node element, std::string_view name, std::string_view value)
{
  if (!element || !IsValidName(name))
    return false;
  const std::string key(name);
  pugi::xml_attribute attribute = element.attribute(key.c_str());
  if (!attribute)
    attribute = element.append_attribute(key.c_str());
  return attribute.set_value(std::string(value).c_str());
}

// Inserts a new element named name after `after` among the children of `parent` (last when null).
pugi::xml_node InsertElement(pugi::xml_node parent, const pugi::xml_node& after, std::string_view name,
                             std::string_view data)
{
  if (!parent || !IsValidName(name))
    return {};
  const std::string tag(name);
  pugi::xml_node element = after ? parent.insert_child_after(tag.c_str(), after) : parent.append_child(tag.c_str());
  if (element && !data.empty())
    ReplaceText(element, data, false);
  return element;
}

// The file a path names in the end: a symbolic link followed to what it points at, link after link
// (a link's relative target is taken from the link's folder), as far as the system itself follows them.
std::filesystem::path LinkTarget(std::filesystem::path path)
{
  constexpr int kMaxLinks = 40;
  std::error_code error;
  for (int link = 0; link < kMaxLinks && std::filesystem::is_symlink(path, error); ++link) {
    const std::filesystem::path to = std::filesystem::read_symlink(path, error);
    if (error)
      break;
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  return path;
}

}  // namespace

struct XmlCursor::Impl {
  pugi::xml_document doc;
  XmlCursorPosition pos;
  std::map<std::string, XmlCursorPosition> saved;
  bool wellFormed = false;
  bool open = false;
  std::string error;
  // The characters the last Text or Save wrote as U+FFFD.
  mutable std::size_t replaced = 0;

  void Reset() { pos = XmlCursorPosition{doc, {}, {}}; }

  bool Replace(const char* text, std::size_t size, pugi::xml_encoding encoding = pugi::encoding_auto)
  {
    open = false;
    const pugi::xml_parse_result result = doc.load_buffer(text, size, kParseFlags, encoding);
    saved.clear();
    Reset();
    wellFormed = false;
    if (!result) {
      doc.reset();
      error = std::string(result.description()) + " at offset " + std::to_string(result.offset);
      return false;
    }
    if (DepthBelow(doc, XmlCursor::kMaxDepth) > XmlCursor::kMaxDepth) {
      doc.reset();
      error = TooDeep();
      return false;
    }
    error.clear();
    for (pugi::xml_node node : doc.children()) {
      if (node.type() == pugi::node_element)
        wellFormed = true;
      if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
        wellFormed = false;
        error = "text outside the elements";
        return false;
      }
    }
    if (!wellFormed)
      error = "no element";
    return wellFormed;
  }
};

XmlCursor::XmlCursor() : impl_(std::make_unique<Impl>())
{
  impl_->Reset();
}
XmlCursor::~XmlCursor() = default;

bool XmlCursor::Parse(std::string_view text)
{
  return impl_->Replace(text.data(), text.size());
}

bool XmlCursor::Load(const std::filesystem::path& file)
{
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    impl_->Replace("", 0);
    impl_->error = "cannot open " + file.string();
    return false;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  if (const std::optional<std::string> utf8 = markup::XmlBytesToUtf8(text))
    return impl_->Replace(utf8->data(), utf8->size(), pugi::encoding_utf8);
  return impl_->Replace(text.data(), text.size());
}

bool XmlCursor::OpenForReading(const std::filesystem::path& file)
{
  impl_->open = Load(file);
  return impl_->open;
}

bool XmlCursor::IsOpenForReading() const
{
  return impl_->open;
}

bool XmlCursor::IsWellFormed() const
{
  return impl_->wellFormed;
}
const std::string& XmlCursor::Error() const
{
  return impl_->error;
}

std::size_t XmlCursor::ReplacedCharacters() const
{
  return impl_->replaced;
}

bool XmlCursor::Carries(std::string_view text)
{
  return WritesAsItStands(text, false);
}

// Beside the writer's rule, so that there is one.
std::string markup::XmlCarried(std::string_view text)
{
  if (WritesAsItStands(text, false))
    return std::string(text);
  std::size_t replaced = 0;
  return Writable(text, false, replaced);
}

std::string XmlCursor::Text(LineBreak lineBreak) const
{
  return DocumentText(impl_->doc, pugi::format_no_declaration, lineBreak, impl_->replaced);
}

bool XmlCursor::Save(const std::filesystem::path& file, LineBreak lineBreak)
{
  const std::string text = DocumentText(impl_->doc, 0, lineBreak, impl_->replaced);
  // A link stays a link: the file it names is the one replaced.
  const std::filesystem::path target = LinkTarget(file);
  // Written beside the target and moved over it once whole, so a failed write leaves the old file.
  storage::PartFile part(target);
  {
    std::ofstream stream(part.WritePath(), std::ios::binary | std::ios::trunc);
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    stream.close();
    if (!stream) {
      impl_->error = "cannot write " + part.WritePath().string();
      return false;
    }
  }
  // The new file keeps who may read and write the old one.
  std::error_code error;
  if (const std::filesystem::file_status old = std::filesystem::status(target, error);
      !error && std::filesystem::is_regular_file(old) && part.WritePath() != target)
    std::filesystem::permissions(part.WritePath(), old.permissions(), error);
  if (const storage::Status status = part.Commit(); !storage::Succeeded(status)) {
    impl_->error = "cannot replace " + file.string() + ": " + storage::StatusText(status);
    return false;
  }
  impl_->error.clear();
  return true;
}

bool XmlCursor::Create(std::string_view declaration)
{
  Clear();
  const pugi::xml_parse_result result = impl_->doc.load_buffer(
      declaration.data(), declaration.size(), pugi::parse_declaration | pugi::parse_fragment, pugi::encoding_utf8);
  pugi::xml_node first = impl_->doc.first_child();
  if (!result || !first || first.type() != pugi::node_declaration || first.next_sibling()) {
    Clear();
    impl_->error = "not a declaration";
    return false;
  }
  impl_->Reset();
  return true;
}

void XmlCursor::Clear()
{
  impl_->doc.reset();
  impl_->open = false;
  impl_->saved.clear();
  impl_->wellFormed = false;
  impl_->error.clear();
  impl_->Reset();
}

void XmlCursor::Reset()
{
  impl_->Reset();
}
void XmlCursor::ResetMain()
{
  impl_->pos.main = impl_->pos.child = {};
}
void XmlCursor::ResetChild()
{
  impl_->pos.child = {};
}

bool XmlCursor::FindNext(std::string_view name)
{
  XmlCursorPosition& p = impl_->pos;
  pugi::xml_node found = NextElement(p.parent, p.main, name);
  if (!found)
    return false;
  p.main = found;
  p.child = {};
  return true;
}

bool XmlCursor::FindChild(std::string_view name)
{
  XmlCursorPosition& p = impl_->pos;
  if (!p.main && !FindNext())
    return false;
  pugi::xml_node found = NextElement(p.main, p.child, name);
  if (!found)
    return false;
  p.child = found;
  return true;
}

bool XmlCursor::Enter()
{
  XmlCursorPosition& p = impl_->pos;
  if (!p.main)
    return false;
  p = XmlCursorPosition{p.main, p.child, {}};
  return true;
}

bool XmlCursor::Leave()
{
  XmlCursorPosition& p = impl_->pos;
  if (p.parent == impl_->doc)
    return false;
  p = XmlCursorPosition{p.parent.parent(), p.parent, p.main};
  return true;
}

bool XmlCursor::FindPath(std::string_view path)
{
  if (path.starts_with("//"))
    return FindFollowing(path.substr(2));
  pugi::xml_node node = impl_->pos.parent;
  if (!path.empty() && path.front() == '/') {
    node = impl_->doc;
    path.remove_prefix(1);
  }
  if (path.empty())
    return false;
  while (true) {
    auto slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    if (name.empty())
      return false;
    pugi::xml_node found = NextElement(node, {}, name);
    if (!found)
      return false;
    if (slash == std::string_view::npos) {
      impl_->pos = XmlCursorPosition{node, found, {}};
      return true;
    }
    node = found;
    path.remove_prefix(slash + 1);
  }
}

bool XmlCursor::FindFollowing(std::string_view name)
{
  if (name.empty() || name.find('/') != std::string_view::npos)
    return false;
  const XmlCursorPosition& p = impl_->pos;
  // The walk starts at the deepest position held; its own subtree comes first in document order.
  pugi::xml_node node = p.child ? p.child : p.main ? p.main : p.parent;
  while ((node = NextInDocumentOrder(node)))
    if (MatchesName(node, name)) {
      impl_->pos = XmlCursorPosition{node.parent(), node, {}};
      return true;
    }
  return false;
}

std::string XmlCursor::Name() const
{
  return impl_->pos.main.name();
}
std::string XmlCursor::ChildName() const
{
  return impl_->pos.child.name();
}
std::string XmlCursor::Data() const
{
  return OwnText(impl_->pos.main);
}
std::string XmlCursor::ChildData() const
{
  return OwnText(impl_->pos.child);
}

std::string XmlCursor::Attribute(std::string_view name) const
{
  return impl_->pos.main.attribute(std::string(name).c_str()).value();
}

std::string XmlCursor::ChildAttribute(std::string_view name) const
{
  return impl_->pos.child.attribute(std::string(name).c_str()).value();
}

std::string XmlCursor::Markup() const
{
  if (!impl_->pos.main)
    return {};
  std::ostringstream out;
  impl_->pos.main.print(out, "", pugi::format_raw, pugi::encoding_utf8);
  return out.str();
}

bool XmlCursor::AddElement(std::string_view name, std::string_view data)
{
  XmlCursorPosition& p = impl_->pos;
  pugi::xml_node element = InsertElement(p.parent, p.main, name, data);
  if (!element)
    return false;
  p.main = element;
  p.child = {};
  return true;
}

bool XmlCursor::AddChild(std::string_view name, std::string_view data)
{
  XmlCursorPosition& p = impl_->pos;
  if (!p.main)
    return false;
  pugi::xml_node element = InsertElement(p.main, p.child, name, data);
  if (!element)
    return false;
  p.child = element;
  return true;
}

bool XmlCursor::SetAttribute(std::string_view name, std::string_view value)
{
  return SetAttributeOf(impl_->pos.main, name, value);
}

bool XmlCursor::SetChildAttribute(std::string_view name, std::string_view value)
{
  return SetAttributeOf(impl_->pos.child, name, value);
}

bool XmlCursor::SetData(std::string_view data, bool asCData)
{
  return ReplaceText(impl_->pos.main, data, asCData);
}

bool XmlCursor::AddMarkup(std::string_view markup)
{
  pugi::xml_document fragment;
  if (!fragment.load_buffer(markup.data(), markup.size(), kParseFlags, pugi::encoding_utf8) ||
      DepthBelow(fragment, XmlCursor::kMaxDepth) > XmlCursor::kMaxDepth)
    return false;
  if (!fragment.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }))
    return false;
  XmlCursorPosition& p = impl_->pos;
  pugi::xml_node after = p.main, first;
  for (pugi::xml_node node : fragment.children()) {
    if (node.type() != pugi::node_element)
      continue;
    after = after ? p.parent.insert_copy_after(node, after) : p.parent.append_copy(node);
    if (!first)
      first = after;
  }
  p.main = first;
  p.child = {};
  return true;
}

bool XmlCursor::AddComment(std::string_view text)
{
  XmlCursorPosition& p = impl_->pos;
  pugi::xml_node comment =
      p.main ? p.parent.insert_child_after(pugi::node_comment, p.main) : p.parent.append_child(pugi::node_comment);
  return comment && comment.set_value(std::string(text).c_str());
}

bool XmlCursor::AddCommentBefore(std::string_view text)
{
  XmlCursorPosition& p = impl_->pos;
  if (!p.main)
    return false;
  pugi::xml_node comment = p.parent.insert_child_before(pugi::node_comment, p.main);
  return comment && comment.set_value(std::string(text).c_str());
}

void XmlCursor::SavePosition(const std::string& name)
{
  impl_->saved[name] = impl_->pos;
}

bool XmlCursor::RestorePosition(const std::string& name)
{
  auto it = impl_->saved.find(name);
  if (it == impl_->saved.end())
    return false;
  impl_->pos = it->second;
  return true;
}
