/*
 * Moves single values between dialog fields and the members of a page, in the direction the
 * exchange object was built with. Each DDX function returns at once when an earlier field has
 * failed, so the first bad field ends the whole exchange.
 */
#include "control/properties/CDataExchange.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// The text without the blanks and tabs around it.
std::string_view Trimmed(const std::string& text)
{
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos)
    return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string_view(text).substr(first, last - first + 1);
}

// from_chars takes a minus sign but no plus, so a leading plus is dropped first. The whole text
// must be used up: "+12" gives 12, "12a" stops at the letter and fails, and "40000" fails as out
// of range.
bool ParseShort(std::string_view text, SHORT& value)
{
  if (!text.empty() && text.front() == '+')
    text.remove_prefix(1);
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

void CDataExchange::Fail(UINT id)
{
  // Keeps the first failure. Zero stands for no failure, so a field identifier must not be 0.
  if (m_failedId == 0)
    m_failedId = id;
}

void DDX_Text(CDataExchange& dx, UINT id, SHORT& value)
{
  if (dx.Failed())
    return;
  if (!dx.m_bSaveAndValidate) {
    dx.Dialog().SetFieldText(id, std::to_string(value));
    return;
  }
  SHORT parsed = 0;
  // The string GetFieldText returns lives to the end of this full expression, so the trimmed view
  // of it stays valid while it is parsed.
  if (ParseShort(Trimmed(dx.Dialog().GetFieldText(id)), parsed))
    value = parsed;
  else
    dx.Fail(id);
}

void DDX_Text(CDataExchange& dx, UINT id, float& value)
{
  if (dx.Failed())
    return;
  if (!dx.m_bSaveAndValidate) {
    char buffer[32];
    // to_chars writes no terminating null, so the string is built from the end it returns. A value
    // of 0.2f becomes "0.2" and 1.0f becomes "1".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                         std::numeric_limits<float>::digits10);
    dx.Dialog().SetFieldText(id, std::string(buffer, ec == std::errc{} ? end : buffer));
    return;
  }
  const std::string_view text = Trimmed(dx.Dialog().GetFieldText(id));
  float parsed = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (!text.empty() && ec == std::errc{} && end == text.data() + text.size() && std::isfinite(parsed))
    value = parsed;
  else
    dx.Fail(id);
}

void DDX_Check(CDataExchange& dx, UINT id, BOOL& value)
{
  if (dx.Failed())
    return;
  if (dx.m_bSaveAndValidate)
    value = dx.Dialog().GetCheck(id) ? 1 : 0;
  else
    dx.Dialog().SetCheck(id, value != 0);
}
