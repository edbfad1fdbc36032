#pragma once
// The two list forms the symbol and template libraries share: a list file ("FilterList" of "Filter"
// texts under a root of any name) and a sort file ("Domain" elements with "Name" and "Weight",
// nested to any depth, each naming the level below its parent).

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

class XmlCursor;

namespace XmlFile {

// What each library answers when its list file is not XML (or missing) and when it has no list.
struct FilterListFailures {
  long notXml;
  long noList;
};

// Empties `names` and reads the list file into it, the "FilterList" below its first element: 0, or
// the library's failure code.
long ReadFilterListFile(const std::string& path, std::set<std::string>& names, FilterListFailures failures);

// Reads the first "FilterList" below the cursor's current element into `names` (repeats collapse).
// False, with the error "Unable to parse <FilterList>", when there is none.
bool ReadFilterList(XmlCursor& xml, std::set<std::string>& names);

// Writes the list file: the declaration, the root, one "FilterList" with a "Filter" per name that
// `keep` accepts (every name when it is empty), in the set's order. The file's folder is created first.
// False when the write failed (logged by XmlFile::Save).
bool WriteFilterList(const std::string& path, std::string_view root, const std::set<std::string>& names,
                     const std::function<bool(const std::string&)>& keep = {});

// Reads the "Domain" elements below the document's first element into `weights`, keyed by their
// paths joined with "\". An element without a name is skipped with everything inside it; a weight of
// 0 (or none) stores nothing, but the children are read; the first weight of a path wins.
void ReadSortDomains(XmlCursor& xml, std::map<std::string, int>& weights);

}  // namespace XmlFile
