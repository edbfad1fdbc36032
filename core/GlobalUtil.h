#pragma once
// Free functions shared by the whole module: text splitting and testing, the search match rank, XML
// names, HTML colours, time texts, identity and system queries. None keeps state or raises an error.

#include <string>

namespace GlobalUtil {

// The current UTC time to the second: "YYYY-MM-DD HH:MM:SS".
std::string CurrentUtcTimeText();
// The name of the user running the process (at most 99 characters); empty when unknown.
std::string GetCurrentUserName();

}  // namespace GlobalUtil
