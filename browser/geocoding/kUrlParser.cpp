#include "browser/geocoding/kUrlParser.h"

#include <algorithm>

kUrlParser::kUrlParser(std::string_view url) : m_url(url)
{
  Parse();
}

std::unique_ptr<kUrlParser> kUrlParser::Create(std::string_view url)
{
  return std::make_unique<kUrlParser>(url);
}

void kUrlParser::Parse()
{
  const std::string& url = m_url;
  const std::size_t end = url.size();
  std::size_t position = url.find_first_not_of(' ');
  if (position == std::string::npos)
    return;

  // A URL that does not start with "/" names its scheme before the first ':', which must be followed
  // by "/" and at least one more character ("mailto:x" has a scheme and nothing else).
  if (url[position] != '/') {
    const std::size_t colon = url.find(':', position);
    if (colon == std::string::npos)
      return;
    m_scheme = url.substr(position, colon - position);
    if (colon + 2 >= end || url[colon + 1] != '/')
      return;
    position = colon + 2;
  }

  // The host follows a "/" and runs to the port, the path or the query.
  if (url[position] != '/')
    return;
  ++position;
  std::size_t stop = std::min(url.find_first_of("/:?", position), end);
  m_host = url.substr(position, stop - position);
  position = stop;

  if (position < end && url[position] == ':') {
    stop = std::min(url.find_first_of("/?", position + 1), end);
    m_port = url.substr(position + 1, stop - position - 1);
    position = stop;
  }
  if (position < end && url[position] == '/') {
    stop = std::min(url.find('?', position), end);
    m_path = url.substr(position, stop - position);
    position = stop;
  }
  if (position < end && url[position] == '?') {
    stop = std::min(url.find('#', position + 1), end);
    m_query = url.substr(position + 1, stop - position - 1);
    if (stop < end)
      m_fragment = url.substr(stop + 1);
  }
}
