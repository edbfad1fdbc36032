/*
 * Turns a property bag into tab-separated lines of text and back. Both directions share one table
 * of type names and a matching pair of escape functions, so what one writes the other can read.
 * Each direction collects its whole result in a local first and hands it over only when every
 * value has passed, which is why a failure leaves the caller's text or bag as it was.
 */
#include "com/propertybags/PropertyBagText.h"

#include "com/propertybags/CPropertyBag.h"
#include "com/variants/Bstr.h"
#include "com/variants/COleVariant.h"

#include <array>
#include <charconv>
#include <utility>
#include <vector>

namespace com_bag_text {

struct TypeName {
  VARTYPE vt;
  std::string_view name;
};

// Type names go into the text unescaped, so an entry must not contain a tab, line feed or
// backslash. A VARTYPE without an entry makes the whole bag unwritable.
constexpr std::array<TypeName, 7> kTypes{{
    {VT_BOOL, "bool"},
    {VT_I2, "i2"},
    {VT_I4, "i4"},
    {VT_UI4, "ui4"},
    {VT_R4, "r4"},
    {VT_R8, "r8"},
    {VT_BSTR, "bstr"},
}};

std::string_view NameOfType(VARTYPE vt)
{
  for (const TypeName& type : kTypes)
    if (type.vt == vt)
      return type.name;
  return {};
}

bool TypeOfName(std::string_view name, VARTYPE& vt)
{
  for (const TypeName& type : kTypes)
    if (type.name == name) {
      vt = type.vt;
      return true;
    }
  return false;
}

// Once escaped, a name or value holds no raw tab or line feed, so the reader can split lines and
// fields first and unescape afterwards.
void AppendEscaped(std::string& out, std::string_view text)
{
  for (const char c : text)
    switch (c) {
    case '\\':
      out += "\\\\";
      break;
    case '\t':
      out += "\\t";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    default:
      out += c;
    }
}

bool Unescape(std::string_view text, std::string& out)
{
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // A backslash as the last character has nothing to escape, and stepping on without this check
    // would read past the end.
    if (++i == text.size())
      return false;
    switch (text[i]) {
    case '\\':
      out += '\\';
      break;
    case 't':
      out += '\t';
      break;
    case 'n':
      out += '\n';
      break;
    case 'r':
      out += '\r';
      break;
    default:
      return false;
    }
  }
  return true;
}

// Reals in their shortest round-trip form; the other types by the automation conversion.
bool ValueText(const VARIANT& value, std::string& text)
{
  char buffer[64];
  // Each width needs its own overload: 0.2f printed as a float gives 0.2, but widened to double it
  // would give 0.20000000298023224.
  if (value.vt == VT_R4 || value.vt == VT_R8) {
    const auto [end, ec] = value.vt == VT_R4 ? std::to_chars(buffer, buffer + sizeof buffer, value.fltVal)
                                             : std::to_chars(buffer, buffer + sizeof buffer, value.dblVal);
    if (ec != std::errc{})
      return false;
    text.assign(buffer, end);
    return true;
  }
  COleVariant converted;
  if (FAILED(VariantChangeType(&converted, &value, 0, VT_BSTR)))
    return false;
  text = Utf8FromBstr(converted.bstrVal);
  return true;
}

}  // namespace com_bag_text

bool PropertyBagToText(const CPropertyBag& bag, std::string& text)
{
  using namespace com_bag_text;
  std::string out;
  for (const auto& [name, value] : bag.Values()) {
    const std::string_view type = NameOfType(value.vt);
    std::string valueText;
    if (type.empty() || !ValueText(value, valueText))
      return false;
    AppendEscaped(out, name);
    out += '\t';
    out += type;
    out += '\t';
    AppendEscaped(out, valueText);
    out += '\n';
  }
  text = std::move(out);
  return true;
}

bool PropertyBagFromText(std::string_view text, CPropertyBag& bag, std::string& error)
{
  using namespace com_bag_text;
  std::vector<std::pair<std::string, COleVariant>> values;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::size_t firstTab = line.find('\t');
    // When there is no first tab the search must be skipped, because npos + 1 wraps to 0. For
    // "Left\ti2\t-10" the tabs are at 4 and 7, so the type is the 2 characters from 5 and the
    // value starts at 8.
    const std::size_t secondTab = firstTab == std::string_view::npos ? firstTab : line.find('\t', firstTab + 1);
    std::string name;
    std::string valueText;
    VARTYPE vt = VT_EMPTY;
    const bool split =
        secondTab != std::string_view::npos && TypeOfName(line.substr(firstTab + 1, secondTab - firstTab - 1), vt) &&
        Unescape(line.substr(0, firstTab), name) && !name.empty() && Unescape(line.substr(secondTab + 1), valueText);
    COleVariant value(std::string_view{valueText});
    // The value starts as a string and is converted to the named type, so "ten" or 40000 as i2
    // fails here and refuses the line.
    if (!split || value.vt != VT_BSTR || FAILED(value.ChangeType(vt))) {
      error = "line " + std::to_string(lineNumber) + " is no property value";
      return false;
    }
    values.emplace_back(std::move(name), std::move(value));
  }
  // Runs only after every line has parsed. Values go in by name in text order, so a repeated name
  // ends with its last value, and names already in the bag but not in the text stay.
  for (const auto& [name, value] : values)
    bag.WriteValue(name, value);
  return true;
}
