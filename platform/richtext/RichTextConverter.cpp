#include "richtext/RichTextConverter.h"

#include "richtext/RtfText.h"

namespace richtext {

namespace {

// Line ends of any convention become "\n".
std::string NormalizeLineEnds(std::string_view text)
{
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n')
        ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

void RichTextConverter::Load(std::string_view text)
{
  m_text = IsRtf(text) ? RtfToPlainText(text) : NormalizeLineEnds(text);
  m_lines.clear();
  std::size_t start = 0;
  while (start < m_text.size()) {
    std::size_t end = m_text.find('\n', start);
    if (end == std::string::npos)
      end = m_text.size();
    m_lines.emplace_back(m_text, start, end - start);
    start = end + 1;
  }
}

void RichTextConverter::Clear()
{
  m_text.clear();
  m_lines.clear();
}

std::string RichTextConverter::Line(int index) const
{
  if (index < 0 || index >= LineCount())
    return {};
  return m_lines[static_cast<std::size_t>(index)];
}

}  // namespace richtext
