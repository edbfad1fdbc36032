#pragma once
// The catalogue record of one template file: where the file lies, where the template stands among
// the four domain levels (0 collection, 1 diagram, 2 group, 3 label), its description, keywords and
// icon, the user's favourite mark and usage, and the marks the catalogue's scans and searches set.
// Records are shared through std::shared_ptr and have no lock of their own: whoever shares one
// decides how it is guarded.
//
// The template path is the levels joined with "\", empty levels included. A record starts with four
// empty levels and keeps four under the level setters; only SetTemplatePath (and the constructor that
// takes a path) changes how many there are, and then a setter of a level the record does not have
// changes no level and only joins the path again.

#include "core/seams/libraries/ITemplateInfo.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class CTemplateContext;

class CTemplateInfo : public ITemplateInfo {
public:
  CTemplateInfo();
  // Levels and template path as SetTemplatePath sets them.
  explicit CTemplateInfo(std::string_view templatePath);
  ~CTemplateInfo() override = default;

  // By sort weight, then by file stem (case-sensitive).
  friend bool operator<(const CTemplateInfo& a, const CTemplateInfo& b);

  // Domain levels. GetDomain and GetDomainSortWeight log an error record for an index past the end.
  std::string GetDomain(std::size_t index) const;
  // 4294967295 for an index past the end, whether or not error records are written.
  std::uint32_t GetDomainSortWeight(std::size_t index) const;
  std::string GetCollection() const;
  std::string GetDiagram() const;
  std::string GetGroup() const;
  // Quiet: empty for an index past the end.
  std::string GetLevel(std::size_t index) const;
  // Levels first to last joined with "\"; empty unless first <= last < level count.
  std::string GetDomainPath(std::size_t first, std::size_t last) const;
  // The path without its last level; empty for fewer than two levels.
  std::string GetParentPath() const;
  // Appends levels first to last; nothing unless first <= last < level count.
  void GetDomainLevels(std::size_t first, std::size_t last, std::vector<std::string>& out) const;
  const std::vector<std::string>& GetDomains() const { return m_domains; }
  const std::vector<std::uint32_t>& GetDomainSortWeights() const { return m_domainSortWeights; }
  std::vector<std::uint32_t>& GetDomainSortWeights() { return m_domainSortWeights; }
  int GetLastLevelIndex() const { return static_cast<int>(m_domains.size()) - 1; }
  int GetGroupLevelIndex() const { return static_cast<int>(m_domains.size()) - 2; }
  bool HasNoLevels() const { return m_domains.empty(); }

  const std::string& GetTemplatePath() const { return m_templatePath; }
  // Splits the text into levels at "\" (no empty level) and keeps the text as it stands.
  void SetTemplatePath(std::string_view templatePath);
  void SetCollection(const std::string& collection);
  void SetDiagram(const std::string& diagram);
  void SetGroup(const std::string& group) override;
  // Level 3 and the label field.
  void SetLabel(const std::string& label) override;
  // Level 3 becomes the file's stem, and the file path field the path.
  void SetFilepath(const std::string& path);

  const std::string& GetFilepath() const { return m_filepath; }
  // The last component of the file path.
  std::string GetFilename() const;
  // The file's stem.
  std::string GetName() const;
  const std::string& GetDescription() const override { return m_description; }
  void SetDescription(const std::string& description) override { m_description = description; }
  const std::string& GetLabel() const { return m_label; }
  // The icon in its stored text form.
  const std::string& GetImage() const { return m_image; }
  void SetImage(const std::string& image) override { m_image = image; }
  std::int32_t GetId() const { return m_id; }
  void SetId(std::int32_t id) { m_id = id; }
  bool IsFavorite() const { return m_favorite; }
  void SetFavorite(bool favorite) { m_favorite = favorite; }
  std::uint32_t GetUseCount() const { return m_useCount; }
  void SetUseCount(std::uint32_t count) { m_useCount = count; }
  // Seconds since 1970 (UTC), the low 32 bits of the time.
  std::uint32_t GetLastUseTime() const { return m_lastUseTime; }
  void SetLastUseTime(std::uint32_t time) { m_lastUseTime = time; }
  // Filled from the library's context: the favourite mark of the template path; the sort weight of
  // the group (level 2) alone as a domain path, appended to the domain sort weights (4294967295 when
  // it has none); the use count and last use time of the template path.
  void SetFavoriteFromContext(const CTemplateContext& context);
  void AddSortWeightFromContext(const CTemplateContext& context);
  void SetUsageFromContext(const CTemplateContext& context);
  // The file's last-write time in seconds since 1970.
  std::int64_t GetModifiedTime() const { return m_modifiedTime; }
  void SetModifiedTime(std::int64_t time) { m_modifiedTime = time; }
  // The weight of the last search that matched (lower is better).
  std::int32_t GetSearchRank() const { return m_searchRank; }
  void SetSearchRank(std::int32_t rank) { m_searchRank = rank; }
  std::uint32_t GetSortWeight() const { return m_sortWeight; }
  void SetSortWeight(std::uint32_t weight) { m_sortWeight = weight; }
  // Not (yet) met by the running folder scan.
  bool IsMissing() const { return m_missing != 0; }
  void SetMissing() { m_missing = 1; }
  void ClearMissing() { m_missing = 0; }
  // Inside the context's current primary domain.
  bool IsInDomain() const { return m_inDomain; }
  void SetInDomain(bool inDomain) { m_inDomain = inDomain; }
  bool HasSpareMark() const { return m_spareMark; }
  void SetSpareMark() { m_spareMark = true; }

  // Unique and ordered by case-sensitive comparison, so "Car" and "car" are two keywords.
  void AddKeyword(const std::string& keyword) override { m_keywords.insert(keyword); }
  void ClearKeywords() override { m_keywords.clear(); }
  const std::set<std::string>& GetKeywords() const { return m_keywords; }

  // A use: one more, last now (by the installed clock).
  void RecordUse();
  void TouchLastUse();
  void IncrementUseCount() { ++m_useCount; }
  bool IsUsed() const { return m_useCount >= 1; }
  // Last used at or after 30 days before now.
  bool IsRecent() const;
  // A file path and more than two levels.
  bool IsValid() const;

  // Match weights of a search (see GetMatchWeight; INT_MAX for no match). With matchCase off the
  // value is upper-cased, the caller upper-casing the search text the same way.
  int MatchCollection(std::string_view text, bool matchCase) const;
  int MatchKeywords(std::string_view text, bool matchCase) const;
  int MatchLabel(std::string_view text, bool matchCase) const;
  int MatchName(std::string_view text, bool matchCase) const;
  // A match kind of GlobalUtil::GetSearchMatchRank (0 best to 8) as a weight: three bands of three
  // kinds, nine apart; INT_MAX for any other kind.
  static int GetMatchWeight(int kind);

  // The multi-line description of the record.
  std::string ToString() const;
  // The catalogue row: "|collection|diagram|group|label|description|sort weight|parent path|", a line
  // break, then each keyword followed by a blank.
  std::string ToDelimitedString() const;

  // Takes collection, diagram, group, description, label and keywords from template metadata XML,
  // each child searched after the one before (so they stand in that order), then keeps the text and
  // translates the record. A text that is not XML changes nothing. A missing Template, Collection,
  // Diagram or Group, or an empty Collection, Diagram, Group or Label, stops with an error record
  // and leaves what was set before; a missing Label is reported and parsing goes on.
  void SetMetadata(const std::string& metadata, const std::string& folder, const std::string& language);
  // For the language "en" and the group "Example" (both in any case) only: the group, label and
  // description of the template path from the translations file of the language under the folder.
  void Translate(std::string templatePath, const std::string& folder, const std::string& language);
  // The metadata text SetMetadata last kept.
  const std::string& GetMetadata() const { return m_metadata; }
  // Injects the metadata (or the header's own text, or the default) into the record's file in the
  // canonical layout under the root, "<root>/Data/Canonical/<collection>/<file name>". The second
  // text is not used. Always false.
  bool InjectMetadataIntoTemplateFile(const std::string& root, const std::string& unused,
                                      const std::string& metadata) const;

  // Path, levels, domain sort weights, favourite and in-domain mark into the target, whose use count,
  // last use time and search rank become 0.
  void CopyIdentityTo(CTemplateInfo& target) const;

private:
  // Writes level `index` when the record has it, then joins the template path again.
  void SetLevel(std::size_t index, const std::string& value);

  std::int32_t m_missing = 0;
  std::int32_t m_id = 0;
  std::string m_templatePath;
  std::vector<std::string> m_domains;
  std::vector<std::uint32_t> m_domainSortWeights;
  bool m_favorite = false;
  bool m_inDomain = false;
  std::uint32_t m_useCount = 0;
  std::uint32_t m_lastUseTime = 0;
  std::int64_t m_modifiedTime = 0;
  std::int32_t m_searchRank = 0;
  std::string m_filepath;
  std::string m_description;
  std::string m_label;
  std::string m_image;
  std::uint32_t m_sortWeight = 1;
  bool m_spareMark = false;
  std::set<std::string> m_keywords;
  std::string m_metadata;
};

// Writes ToString().
std::ostream& operator<<(std::ostream& out, const CTemplateInfo& info);
