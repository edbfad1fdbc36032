/*
 * Splits backslash-separated text into a list of nodes and joins it again, so edits and parent
 * paths work on nodes instead of text. Indexes and counts outside the list are logged and answered
 * with an empty text or no change. The parent and grandparent paths share one joining routine and
 * differ in the count they pass to it.
 */
#include "symbols/paths/CDomainPath.h"

#include "afx/TextUtil.h"
#include "core/base/GlobalUtil.h"
#include "core/base/Log.h"

#include <ostream>

namespace {
constexpr const char* kDomainPathLogSource = "DomainPath";
}  // namespace

CDomainPath::CDomainPath(std::string_view path) : m_nodes(GlobalUtil::SplitString(path, "\\")) {}

std::string CDomainPath::ToString() const
{
  return GlobalUtil::JoinStrings(m_nodes, '\\');
}

void CDomainPath::SetPath(std::string_view path)
{
  GlobalUtil::SplitStringInto(path, m_nodes, "\\");
}

void CDomainPath::AddDomain(std::string_view node)
{
  m_nodes.emplace_back(node);
}

std::string CDomainPath::GetDomain(std::size_t index) const
{
  if (index < m_nodes.size())
    return m_nodes[index];
  QLOG_SRC(kLogError, kDomainPathLogSource)
      << "Invalid domain index: " << index << " There are only " << m_nodes.size() << " domains";
  return {};
}

void CDomainPath::SetDomain(std::string_view node, std::size_t index)
{
  // With two nodes, index 1 replaces, index 2 appends and index 3 is refused, so the list never
  // gets gaps.
  if (index < m_nodes.size())
    m_nodes[index] = node;
  else if (index == m_nodes.size())
    m_nodes.emplace_back(node);
  else
    QLOG_SRC(kLogError, kDomainPathLogSource) << "Attempted to set an invalid domain";
}

std::string CDomainPath::GetLeaf() const
{
  return m_nodes.empty() ? std::string() : m_nodes.back();
}

bool CDomainPath::ContainsDomain(std::string_view text, bool matchCase, bool matchWord) const
{
  for (const std::string& node : m_nodes) {
    const std::string compared = matchCase ? node : TextUtil::ToUpper(node);
    // Without matchWord an empty text is found in the first node, so the result is true unless the
    // path has no nodes.
    if (matchWord ? compared == text : compared.find(text) != std::string::npos)
      return true;
  }
  return false;
}

std::string CDomainPath::NodesToPath(const std::vector<std::string>& nodes, std::size_t count)
{
  // The count is checked before any node is read: a count past the nodes, or one that leaves no node
  // to join, would otherwise read outside the list.
  if (count > nodes.size()) {
    QLOG_SRC(kLogError, kDomainPathLogSource)
        << "Invalid domain count: " << count << " There are only " << nodes.size() << " domains available";
    return {};
  }
  if (count < 2)
    return {};
  std::string path;
  // For A, B, C, D and a count of 4 the loop writes "A\B\" and the return adds C, leaving no
  // trailing backslash.
  for (std::size_t i = 0; i + 2 < count; ++i)
    path += nodes[i] + "\\";
  return path + nodes[count - 2];
}

std::string CDomainPath::GetParentPath() const
{
  return NodesToPath(m_nodes, m_nodes.size());
}

std::string CDomainPath::GetGrandparentPath() const
{
  // The empty check keeps the unsigned size from wrapping to a huge count, which would be logged
  // as an error.
  return m_nodes.empty() ? std::string() : NodesToPath(m_nodes, m_nodes.size() - 1);
}

std::ostream& operator<<(std::ostream& out, const CDomainPath& path)
{
  return out << path.ToString();
}

std::string DomainPathLeaf(std::string_view path)
{
  const std::size_t slash = path.rfind('\\');
  // Unlike GetLeaf, this works on the raw text: "A\B\" gives an empty text, as does "A" alone.
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(slash + 1));
}
