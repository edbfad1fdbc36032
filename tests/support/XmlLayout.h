#pragma once
// XML text as the writers' tests compare it: without the line breaks and tab indentation that the
// XML layer's Text() lays elements out with. Texts that hold line breaks or tabs of their own are not
// for this.

#include <algorithm>
#include <string>

inline std::string WithoutLayout(std::string text)
{
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\t' || c == '\r'; }),
             text.end());
  return text;
}
