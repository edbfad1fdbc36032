/*
 * Reads a key name by peeling modifier prefixes off its front until none matches, then looking up
 * what remains as one whole key name. The name is lowered once at the start and both tables are
 * compared with that text, so a new entry must be written in lower case or it will not match.
 */
#include "HostKeys.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <wx/defs.h>

namespace {

std::string Lower(std::string text)
{
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

constexpr std::pair<const char*, int> kNamedKeys[] = {
    {"enter", WXK_RETURN},   {"escape", WXK_ESCAPE}, {"tab", WXK_TAB},           {"space", WXK_SPACE},
    {"backspace", WXK_BACK}, {"delete", WXK_DELETE}, {"insert", WXK_INSERT},     {"home", WXK_HOME},
    {"end", WXK_END},        {"pageup", WXK_PAGEUP}, {"pagedown", WXK_PAGEDOWN}, {"up", WXK_UP},
    {"down", WXK_DOWN},      {"left", WXK_LEFT},     {"right", WXK_RIGHT},
};

constexpr std::pair<const char*, int> kModifiers[] = {
    {"ctrl+", wxMOD_CONTROL},
    {"shift+", wxMOD_SHIFT},
    {"alt+", wxMOD_ALT},
};

std::optional<int> KeyCode(const std::string& name)
{
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return std::toupper(static_cast<unsigned char>(name[0]));
  for (const auto& [named, code] : kNamedKeys)
    if (name == named)
      return code;
  // At most two digits follow the f, which keeps stoi in range: "f12" gives WXK_F1 + 11, while
  // "f0" and "f13" are no keys.
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f' &&
      std::all_of(name.begin() + 1, name.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
  {
    const int number = std::stoi(name.substr(1));
    if (number >= 1 && number <= 12)
      return WXK_F1 + number - 1;
  }
  return std::nullopt;
}

}  // namespace

std::optional<HostKey> ParseHostKey(const std::string& name)
{
  std::string rest = Lower(name);
  HostKey key;
  // Runs again after each hit so that the prefixes may come in any order. A flag is taken once:
  // "ctrl+ctrl+a" leaves "ctrl+a", which KeyCode refuses.
  for (bool found = true; found;) {
    found = false;
    for (const auto& [prefix, flag] : kModifiers)
      if (rest.size() > std::string(prefix).size() && rest.rfind(prefix, 0) == 0 && (key.modifiers & flag) == 0) {
        key.modifiers |= flag;
        rest.erase(0, std::string(prefix).size());
        found = true;
      }
  }
  const std::optional<int> code = KeyCode(rest);
  if (!code)
    return std::nullopt;
  key.code = *code;
  return key;
}
