#pragma once
// Text as XML 1.0 carries it, by the rule the project's XML writer keeps (markup/XmlCursor.h): for
// writers that put text into XML of their own, so that their files hold no character a reader refuses.

#include <string>
#include <string_view>

namespace markup {

// The text with each character XML 1.0 cannot carry as U+FFFD: control characters other than tab, LF
// and CR, U+FFFE, U+FFFF and bytes that are no UTF-8.
std::string XmlCarried(std::string_view text);

}  // namespace markup
