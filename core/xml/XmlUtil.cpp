/*
 * Reads optional values from the children of a cursor's current element and falls back to the
 * caller's default. Each reader first creates a HeldPosition, then searches and converts; the
 * guard's destructor puts the cursor back when saving was asked for. Numbers, whether from element
 * text or path indices, pass through LeadingInt, so they share its limits.
 */
#include "core/xml/XmlUtil.h"

#include "core/base/GlobalUtil.h"
#include "markup/XmlCursor.h"

#include <cstdlib>
#include <limits>

namespace {

constexpr const char* kStringPosition = "XmlUtil::ParseXmlString";
// Needs a name of its own, because ParseXmlLocalizeableString calls ParseXmlString while its own
// position is still held. ParseXmlInt can share the string reader's name, as neither calls the
// other.
constexpr const char* kLocalizeablePosition = "XmlUtil::ParseXmlLocalizeableString";
constexpr const char* kBoolPosition = "XmlUtil::ParseXmlBool";

// Saves the cursor under a reader's own name on entry and puts it back on exit, when asked to.
class HeldPosition {
public:
  HeldPosition(XmlCursor& xml, const char* name, bool hold) : m_xml(xml), m_name(hold ? name : nullptr)
  {
    if (m_name)
      m_xml.SavePosition(m_name);
  }
  // Runs on every way out of a reader, after the return value has been built, so early returns
  // need no restoring code.
  ~HeldPosition()
  {
    if (m_name)
      m_xml.RestorePosition(m_name);
  }
  HeldPosition(const HeldPosition&) = delete;
  HeldPosition& operator=(const HeldPosition&) = delete;

private:
  XmlCursor& m_xml;
  const char* m_name;
};

// The text of the next child of that name; empty when there is none.
std::string NextChildText(XmlCursor& xml, std::string_view name)
{
  return xml.FindChild(name) ? xml.ChildData() : std::string();
}

}  // namespace

namespace XmlUtil {

std::int32_t LeadingInt(const std::string& text)
{
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  // strtoll stops at the 64-bit limits and this narrows further: "99999999999" gives 2147483647,
  // where a plain cast would keep unrelated low bits.
  if (value > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

std::string ParseXmlString(XmlCursor& xml, std::string_view name, const std::string& defaultValue, bool save)
{
  HeldPosition held(xml, kStringPosition, save);
  std::string text = NextChildText(xml, name);
  return text.empty() ? defaultValue : text;
}

std::string ParseXmlLocalizeableString(XmlCursor& xml, std::string_view name, const std::string& defaultValue,
                                       bool save)
{
  HeldPosition held(xml, kLocalizeablePosition, save);
  if (!xml.FindChild(name))
    return defaultValue;
  // The element found becomes the current one, so "LocText" is looked for among its children.
  xml.Enter();
  // Saving here undoes only the search for "LocText", which leaves the cursor just inside the
  // entered element. The outer guard then goes back further if the caller asked for it.
  return ParseXmlString(xml, "LocText", defaultValue, true);
}

std::int32_t ParseXmlIntSz(XmlCursor& xml, const char* name, std::int32_t defaultValue, bool save)
{
  // An empty name would match any element; no name finds nothing.
  return name ? ParseXmlInt(xml, name, defaultValue, save) : defaultValue;
}

std::int32_t ParseXmlInt(XmlCursor& xml, std::string_view name, std::int32_t defaultValue, bool save)
{
  HeldPosition held(xml, kStringPosition, save);
  const std::string text = NextChildText(xml, name);
  return text.empty() ? defaultValue : LeadingInt(text);
}

bool ParseXmlBool(XmlCursor& xml, std::string_view name, bool defaultValue, bool save)
{
  HeldPosition held(xml, kBoolPosition, save);
  const std::string text = NextChildText(xml, name);
  const std::string lower = GlobalUtil::ToLowerCopy(text);
  if (lower == "true" || text == "1")
    return true;
  if (lower == "false" || text == "0")
    return false;
  return defaultValue;
}

std::string IncrementPathIndices(std::string_view path)
{
  std::size_t open = path.find('[');
  if (open == std::string_view::npos)
    return std::string(path);
  std::string result(path.substr(0, open));
  while (open != std::string_view::npos) {
    const std::size_t next = path.find('[', open + 1);
    // Each piece runs from behind one "[" to the next, or to the end of the path. For
    // 'Form[0]/Row[2]/Cell' the pieces are '0]/Row' and '2]/Cell', which add '[1]/Row' and
    // '[3]/Cell' to 'Form'.
    const std::string_view piece = path.substr(open + 1, next == std::string_view::npos ? next : next - open - 1);
    const std::size_t close = piece.find(']');
    if (close != std::string_view::npos) {
      // Held in 64 bits so that adding one to the largest index, 2147483647, gives 2147483648
      // instead of overflowing.
      const std::int64_t index = LeadingInt(std::string(piece.substr(0, close)));
      result += "[" + std::to_string(index + 1) + "]";
      result += piece.substr(close + 1);
    }
    open = next;
  }
  return result;
}

}  // namespace XmlUtil
