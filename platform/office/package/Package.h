#pragma once
// An open package: its parts' bytes, content types and relationships, in memory. Nothing is written
// before a save; a save writes [Content_Types].xml first, the relationships as they stand now, and only
// the parts reachable from the package's own relationships. Large parts of a package read from bytes
// stay packed in a copy of those bytes until their bytes are asked for, so that parts nothing reaches
// (which a save leaves out) never take their size in memory.

#include "office/package/ContentTypes.h"
#include "office/package/Relationships.h"
#include "office/package/ZipEntries.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace office {

class Package {
public:
  // Throws PackageError naming the part at fault for bytes that are no package; nothing is kept.
  static Package Read(std::span<const std::uint8_t> bytes, const ZipLimits& limits = {});
  static Package Load(const std::filesystem::path& path);

  std::vector<std::uint8_t> Write() const;
  // Writes a part file beside the target and renames it into place, so a failed save leaves the target
  // as it was and no half-written file, and a killed one a part file the next save of the target
  // sweeps (storage/PartFile.h). Throws PackageError.
  void Save(const std::filesystem::path& path) const;

  bool Has(const std::string& part) const { return m_parts.contains(part) || m_packed.contains(part); }
  // The part's bytes, inflated on first use when packed; throws PackageError for a part the package
  // does not hold.
  const std::string& Part(const std::string& part) const;
  // Stores a part with its content type, recorded as an override unless its extension's default gives it.
  void SetPart(const std::string& part, std::string bytes, const std::string& type);
  void RemovePart(const std::string& part);
  std::vector<std::string> PartNames() const;
  // "<stem><n><extension>" for the smallest n from 1 that names no part.
  std::string FreePartName(const std::string& stem, const std::string& extension) const;

  ContentTypes& Types() { return m_types; }
  const ContentTypes& Types() const { return m_types; }
  // The relationships of a part ("/" for the package's own); empty for a part that has none.
  Relationships& RelationshipsOf(const std::string& source) { return m_relationships[source]; }
  const Relationships& RelationshipsOf(const std::string& source) const;
  // The part a relationship of `source` names; empty for an unknown id or an external target.
  std::string TargetOf(const std::string& source, const std::string& id) const;

  // The parts a save would write, from the package's own relationships along every internal target.
  std::vector<std::string> ReachableParts() const;
  // What a reader would fault, one line each: a target that names no part, a part without a content
  // type. Empty for a sound package.
  std::vector<std::string> Problems() const;

private:
  // The parts' bytes; a packed part moves here when its bytes are first asked for.
  mutable std::map<std::string, std::string> m_parts;
  mutable std::map<std::string, PackedZipEntry> m_packed;
  // The bytes the package was read from while parts of it are packed.
  std::shared_ptr<const std::vector<std::uint8_t>> m_archive;
  std::map<std::string, Relationships> m_relationships;
  ContentTypes m_types;
  // Every part's name in lower case: part names are equal regardless of case.
  std::set<std::string> m_lowerNames;
  // For a stem and extension of FreePartName, a number every smaller one of which names a part.
  mutable std::map<std::string, unsigned> m_nextFree;
};

}  // namespace office
