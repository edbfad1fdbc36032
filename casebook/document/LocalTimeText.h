#pragma once
// Texts of the current local time for the user: dates in casebook names and report headings.

#include <string>

// Now (UtcNow: the installed clock, else the system clock) in local time through the strftime pattern, in
// the user's time locale (the environment's; "C" when that locale is not installed).
std::string FormatLocalTime(const std::string& pattern);

// One instant (now, as above) as the XML documents stamp it: local "%Y-%m-%dT%H:%M:%S" and UTC
// "%Y-%m-%dT%H:%M:%SZ".
struct XmlTimestamps {
  std::string local;
  std::string utc;
};
XmlTimestamps CurrentXmlTimestamps();
