#pragma once
// The messages of the records of one severity in a log text.

#include <regex>
#include <sstream>
#include <string>
#include <vector>

// The message part of each record of `tag` ("INF ", "FTL ") in `logText`: the text behind the
// record's scope, which ends with "(File.cpp:line)] ".
inline std::vector<std::string> LogMessages(const std::string& logText, const std::string& tag)
{
  static const std::regex scopeEnd(R"(\([^()\s]+:\d+\)\] )");
  std::vector<std::string> messages;
  std::istringstream lines(logText);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    std::smatch match;
    if (line.rfind("[" + tag + "]", 0) == 0 && std::regex_search(line, match, scopeEnd))
      messages.push_back(match.suffix().str());
  }
  return messages;
}
