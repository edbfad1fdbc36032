#include "core/xml/XmlLibraryLists.h"

#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "core/xml/XmlFile.h"
#include "core/xml/XmlUtil.h"
#include "markup/XmlCursor.h"

#include <filesystem>
#include <vector>

namespace XmlFile {

bool ReadFilterList(XmlCursor& xml, std::set<std::string>& names)
{
  if (!xml.FindChild("FilterList")) {
    QLOG(kLogError) << "Unable to parse <FilterList>";
    return false;
  }
  xml.Enter();
  while (xml.FindChild("Filter"))
    names.insert(xml.ChildData());
  xml.Leave();
  return true;
}

long ReadFilterListFile(const std::string& path, std::set<std::string>& names, FilterListFailures failures)
{
  names.clear();
  XmlCursor xml;
  if (!xml.Load(path))
    return failures.notXml;
  xml.FindNext();
  return ReadFilterList(xml, names) ? 0 : failures.noList;
}

bool WriteFilterList(const std::string& path, std::string_view root, const std::set<std::string>& names,
                     const std::function<bool(const std::string&)>& keep)
{
  XmlCursor xml;
  Create(xml);
  xml.AddElement(root);
  xml.AddChild("FilterList");
  xml.Enter();
  for (const std::string& name : names)
    if (!keep || keep(name))
      xml.AddChild("Filter", name);

  if (!path.empty())
    FileUtil::EnsureDir(std::filesystem::path(path).parent_path().string());
  return Save(xml, path);
}

// The walk keeps the path of every "Domain" it has entered on a stack rather than recursing, so a file
// nested ever so deep cannot exhaust the call stack.
void ReadSortDomains(XmlCursor& xml, std::map<std::string, int>& weights)
{
  xml.Reset();
  if (!xml.FindNext() || !xml.Enter())
    return;
  std::vector<std::string> parents{std::string()};
  for (;;) {
    if (!xml.FindNext("Domain")) {
      // The children of this level are done: back to the element that holds them.
      if (parents.size() == 1)
        return;
      parents.pop_back();
      xml.Leave();
      continue;
    }
    // A domain without a name hides everything inside it.
    const std::string name = xml.Attribute("Name");
    if (name.empty())
      continue;
    const std::string path = parents.back().empty() ? name : parents.back() + "\\" + name;
    // The first element of a path wins; a weight of 0 gives no entry but its children are still read.
    if (const int weight = XmlUtil::LeadingInt(xml.Attribute("Weight")); weight != 0)
      weights.emplace(path, weight);
    xml.Enter();
    parents.push_back(path);
  }
}

}  // namespace XmlFile
