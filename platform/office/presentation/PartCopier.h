#pragma once
// Copies parts of one package into another with everything they reference, for slides inserted from
// another file. Layouts, masters, themes, pictures and media whose content (their bytes and all they
// reference) the target already holds are reused instead of copied, so inserting one template many
// times adds its master, layouts, theme and pictures once.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace office {

class Package;

class PartCopier {
public:
  PartCopier(const Package& source, Package& target) : m_source(source), m_target(target) {}

  // Names the copy a source slide gets, before any part is copied: jumps among the slides copied are
  // rebound to the copies, jumps to other slides are dropped.
  void ReserveSlide(const std::string& sourcePart, const std::string& targetPart);
  // The target part holding the source part's content, copied (with what it references) unless an
  // identical one is there. Notes and comments are left behind.
  std::string Copy(const std::string& sourcePart);
  // The masters copied as new parts, in the order they were copied.
  const std::vector<std::string>& NewMasters() const { return m_newMasters; }

private:
  // A digest of the part's type, bytes and, along its relationships, of every part it reaches; a part
  // already on the path is named by its depth, not followed.
  std::string Digest(const Package& package, const std::string& part, std::vector<std::string>& path) const;
  // A reusable target part identical to the source part; empty for none.
  std::string Identical(const std::string& sourcePart);
  void CopyRelationships(const std::string& sourcePart, const std::string& targetPart);

  const Package& m_source;
  Package& m_target;
  std::map<std::string, std::string> m_copies;
  std::set<std::string> m_reservedSlides;
  std::map<std::string, std::string> m_targetDigests;
  std::vector<std::string> m_newMasters;
};

}  // namespace office
