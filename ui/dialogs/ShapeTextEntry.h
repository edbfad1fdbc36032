#pragma once
// What the text dialogs store of the text typed for a shape.

#include <string>

// Whether the text holds nothing but blanks, tabs, carriage returns and line feeds.
bool IsBlankShapeText(const std::string& text);
// The simple text dialog's text: without its trailing white space, and empty when only white space.
std::string TrimmedShapeText(const std::string& text);
