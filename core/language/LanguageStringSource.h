#pragma once
// Texts of the language string file by section and key. The globals register their lookup when
// they load the language; until then every lookup gives its default.

#include <functional>
#include <string>
#include <string_view>

// Answers the text stored under section/key, or `defaultValue` when there is none.
using LanguageStringSource =
    std::function<std::string(std::string_view section, std::string_view key, std::string_view defaultValue)>;

// Installs the lookup and returns the previous one.
LanguageStringSource SetLanguageStringSource(LanguageStringSource source);
std::string GetLanguageString(std::string_view section, std::string_view key, std::string_view defaultValue);
