/*
 * Cuts at the first line break only, so later breaks stay in the title, and resolves ampersands in
 * one pass from left to right.
 */
#include "ui/ribbon/RibbonCommandText.h"

RibbonCommandText SplitRibbonCommandText(const std::string& text)
{
  const std::string::size_type lineBreak = text.find('\n');
  if (lineBreak == std::string::npos)
    return {text, text};
  return {text.substr(lineBreak + 1), text.substr(0, lineBreak)};
}

std::string RibbonLabel(const std::string& caption)
{
  std::string label;
  label.reserve(caption.size());
  for (std::string::size_type i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') {
      label += caption[i];
      continue;
    }
    // "&&" is one shown ampersand; a lone '&' marks the next letter as the mnemonic.
    if (i + 1 < caption.size() && caption[i + 1] == '&') {
      label += '&';
      // Steps over the pair's second ampersand, so "&&&File" becomes "&File".
      ++i;
    }
  }
  return label;
}
