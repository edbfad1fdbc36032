#pragma once
// Inbox replies of the casebook server for the server page's tests: a "ValueList" of cases, each with
// its ID, the children the page reads and its "descriptive" items.

#include <string>
#include <utility>
#include <vector>

namespace exchange_test {

struct InboxCase {
  std::string id;
  std::string checkedOutUser{};
  // (label, text) of each "descriptive" item; no "descriptive" at all with `describe` false.
  std::vector<std::pair<std::string, std::string>> items = {{"Status", "green"}, {"Case", "C"}};
  bool describe = true;
  std::string zeruriz = "Traffic";
  std::string incidentName = "Crash";
  std::string fileName = "a.zqt";
  std::string location = "cases/";
};

inline std::string CaseElement(const InboxCase& c)
{
  std::string xml = "<case ID=\"" + c.id + "\"><FileLocationPUT>" + c.location + "</FileLocationPUT><FileName>" +
                    c.fileName + "</FileName><CheckedOutUser>" + c.checkedOutUser + "</CheckedOutUser><Zeruriz>" +
                    c.zeruriz + "</Zeruriz><IncidentGuid>G-" + c.id + "</IncidentGuid><IncidentName>" + c.incidentName +
                    "</IncidentName>";
  if (c.describe) {
    xml += "<descriptive>";
    for (const auto& [label, text] : c.items)
      xml += "<item label=\"" + label + "\">" + text + "</item>";
    xml += "</descriptive>";
  }
  return xml + "</case>";
}

inline std::string InboxReply(const std::vector<InboxCase>& cases)
{
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?><return><code>0</code><ValueList>";
  for (const InboxCase& c : cases)
    xml += CaseElement(c);
  return xml + "</ValueList></return>";
}

}  // namespace exchange_test
