#pragma once
// The product's and its maker's web pages (40630, 40631), opened in the user's browser.

#include "afx/WinTypes.h"

#include <string>

namespace FrameCommands {

// String numbers of the two addresses.
inline constexpr UINT kStrProductPage = 6463;
inline constexpr UINT kStrCompanyPage = 6464;

// The address of the command's page; empty for another command.
std::string WebPageAddress(UINT id);

// Opens the command's page with the user's program; false, logged with the error, when nothing
// could be started.
bool OpenWebPage(UINT id);

}  // namespace FrameCommands
