// The server page's inbox replies: two described cases with amber and green statuses, a case without
// "descriptive", children out of their order, a case missing values, values that would lead the cache
// path out of its folder, another root name, and a reply cut short.

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"

#include <string>

namespace seeds {

namespace {

std::string Case(const std::string& id, const std::string& zeruriz, const std::string& incident,
                 const std::string& fileName, const std::string& descriptive)
{
  return "<case ID=\"" + id + "\"><FileLocationPUT>cases/</FileLocationPUT><FileName>" + fileName +
         "</FileName><CheckedOutUser>ann</CheckedOutUser><Zeruriz>" + zeruriz + "</Zeruriz><IncidentGuid>G" + id +
         "</IncidentGuid><IncidentName>" + incident + "</IncidentName>" + descriptive + "</case>";
}

std::string Inbox(const std::string& cases)
{
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<return><code>0</code><ValueList>" + cases +
         "</ValueList></return>";
}

const std::string kDescribed =
    "<descriptive><item label=\"Status\">AMBER</item><item label=\"Case\"> 17 </item></descriptive>";

}  // namespace

void WriteExplorerInboxSeeds()
{
  Put("explorer_inbox", "two-cases",
      Inbox(Case("A", "Traffic", "Crash", "a.zqt", kDescribed) +
            Case("B", "Site", "Fall", "b.zqt",
                 "<descriptive><item label=\"State\">green</item><item label=\"No\">18</item></descriptive>")));
  Put("explorer_inbox", "no-descriptive",
      Inbox(Case("A", "Traffic", "Crash", "a.zqt", "") + Case("B", "Traffic", "Crash", "b.zqt", kDescribed)));
  Put("explorer_inbox", "out-of-order",
      Inbox("<case ID=\"A\"><FileName>a.zqt</FileName><FileLocationPUT>p/</FileLocationPUT><Zeruriz>Z</Zeruriz>"
            "<IncidentGuid>G</IncidentGuid><IncidentName>I</IncidentName>" +
            kDescribed + "</case>"));
  Put("explorer_inbox", "missing-values", Inbox("<case><Zeruriz> </Zeruriz>" + kDescribed + "</case>"));
  Put("explorer_inbox", "unsafe-values",
      Inbox(Case("A", "../../x", "a/b", "../../run.sh", kDescribed) + Case("B", "C:\\x", "..", ".zqt", kDescribed)));
  Put("explorer_inbox", "other-root",
      "<Inbox><note/><ValueList><x/>" + Case("A", "Traffic", "Crash", "a.zqt", kDescribed) + "</ValueList></Inbox>");
  Put("explorer_inbox", "cut-short", "<return><ValueList><case ID=\"A\"><descriptive><item label=\"S\">red");
}

}  // namespace seeds
