#pragma once
// One part's relationships (its .rels part): ids, types and targets, in the file's order.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace office {

struct Relationship {
  std::string id;
  std::string type;
  // As written: relative to the source's folder, or a URL when external.
  std::string target;
  bool external = false;
};

class Relationships {
public:
  // Throws PackageError naming `part` (the .rels part) when the XML does not parse.
  static Relationships Parse(std::string_view xml, const std::string& part);
  std::string ToXml() const;

  const std::vector<Relationship>& All() const { return m_items; }
  bool Empty() const { return m_items.empty(); }
  const Relationship* Find(std::string_view id) const;
  // The first relationship of the type, for parts a source has one of (a slide's layout).
  const Relationship* FirstOfType(std::string_view type) const;
  // Adds a relationship under a fresh id ("rIdN", one past the largest such number) and returns it.
  std::string Add(const std::string& type, const std::string& target, bool external = false);
  // Adds a relationship under its own id, as copied from another part.
  void Append(Relationship relationship) { m_items.push_back(std::move(relationship)); }
  void Remove(std::string_view id);
  // Points the relationship of the id at another target; no change for an unknown id.
  void Retarget(std::string_view id, const std::string& target);

private:
  std::vector<Relationship> m_items;
};

}  // namespace office
