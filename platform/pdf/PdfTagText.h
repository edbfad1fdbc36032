#pragma once
// Texts inside Cairo's tag attributes (links, destinations).

#include <string>

// The text as a quoted string of Cairo's tag attributes, its quotes and backslashes escaped.
std::string QuotedTagText(const std::string& text);
