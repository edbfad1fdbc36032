#include "drawing/rows/ItemFilter.h"

#include "markup/XmlCursor.h"

#include <charconv>

namespace {
// The child's data, empty when the filter has no such child.
std::string ChildText(XmlCursor& selector, const char* name)
{
  selector.ResetChild();
  return selector.FindChild(name) ? selector.ChildData() : std::string();
}

// "_1103" gives 1103: the leading "_" characters dropped, then the leading digits; 0 without digits or
// beyond the 16-bit range of property numbers.
WORD PropertyNumberOfTag(const std::string& tag)
{
  const std::size_t start = tag.find_first_not_of('_');
  if (start == std::string::npos)
    return 0;
  unsigned number = 0;
  const auto [end, error] = std::from_chars(tag.data() + start, tag.data() + tag.size(), number);
  return error == std::errc() && number <= 0xFFFF ? static_cast<WORD>(number) : 0;
}
}  // namespace

ItemFilter ReadItemFilter(XmlCursor& selector)
{
  ItemFilter filter;
  selector.Reset();
  if (!selector.FindNext() || !selector.Enter() || !selector.FindNext("itemfilter")) {
    selector.Reset();
    return filter;
  }
  filter.name = ChildText(selector, "name");
  filter.nameMatch = ChildText(selector, "namematch");
  filter.nameSearch = ChildText(selector, "namesearch");
  filter.alias = ChildText(selector, "alias");
  filter.type = ChildText(selector, "type");
  filter.id = ChildText(selector, "id");
  selector.ResetChild();
  if (selector.FindChild("property")) {
    filter.hasProperty = true;
    // Into "property", then to its first child element.
    if (selector.Enter() && selector.Enter() && selector.FindNext()) {
      filter.hasPropertyValue = true;
      filter.propertyNumber = PropertyNumberOfTag(selector.Name());
      filter.propertyValue = selector.Data();
    }
  }
  selector.Reset();
  return filter;
}
