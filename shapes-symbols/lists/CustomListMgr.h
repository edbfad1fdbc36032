#pragma once
// The custom list manager: the import of one list from list XML, the cleaning of its values and the
// debug listing of a collection. A list XML document holds, under a root of any name, "Header"
// elements (HeaderID, HeaderCode, HeaderName, HeaderDesc) and "ListItems" groups of "ListItem"
// elements (ListID, ListCode, ListName, ListDesc); one document gives one list.

#include <memory>
#include <string>

class kCustomListColl;

namespace CustomListMgr {

// The message shown and logged when a source cannot be imported; "%1" is the reader's error.
inline constexpr unsigned kImportFailedMessage = 40854;

// A new collection holding the list of the source. A source that begins with "<" (after blanks) is
// the XML text itself; any other is the path of a list XML file, read as given. A source that cannot
// be read or parsed gives the empty collection, after message 40854 (shown while messages are on)
// and a log record of severity 14 with the reader's error.
std::shared_ptr<kCustomListColl> ProcessXMLList(const std::string& source);

// The text without any carriage return, line feed or tab, trimmed of blanks at both ends.
std::string CleanText(const std::string& text);

// Writes every list's, item's and link's details to the log at a debug severity that is off unless
// this source is switched on, so that case data never reaches the log by default. Nothing for null.
void CreateDebugLog(const kCustomListColl* lists);

}  // namespace CustomListMgr
