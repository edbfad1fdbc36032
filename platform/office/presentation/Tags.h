#pragma once
// The tags of a slide or a shape: name and value pairs in a tag part of their own, referenced from the
// owner's p:custDataLst. Names are stored upper-case and looked up regardless of case; the order is the
// file's, a new tag going last.

#include <memory>
#include <pugixml.hpp>
#include <string>

namespace office {

class Package;

class Tags {
public:
  // `holder` is the element that holds (or will hold) the p:custDataLst: a slide's p:cSld or a shape's
  // p:nvPr; `part` the slide part the tag part's relationship belongs to.
  Tags(Package& package, std::string part, pugi::xml_node holder);

  int Count() const;
  // 1-based; throws PackageError out of range.
  std::string Name(int index) const;
  std::string Value(int index) const;
  // The value of the tag of the name; empty when there is none.
  std::string Item(const std::string& name) const;
  // Replaces the value of a tag of that name in place, else adds the tag last.
  void Add(const std::string& name, const std::string& value);
  // Removes the tag of that name, if any.
  void Delete(const std::string& name);

private:
  // The tag part; empty when there is none.
  std::string TagPart() const;
  // The tag part, made and referenced on the first tag added.
  std::string MakeTagPart();
  std::unique_ptr<pugi::xml_document> Load(const std::string& tagPart) const;
  void Store(const std::string& tagPart, const pugi::xml_document& document);

  Package& m_package;
  std::string m_part;
  pugi::xml_node m_holder;
};

}  // namespace office
