#pragma once
// One symbol at one symbol path of the catalogue: the shared CSymbol, the path split into levels, the
// sort weights of the groups on the path, the user's list flags, the use count and last use, and the
// rank of the last search match. Several infos may share one CSymbol; each keeps its own flags,
// counts and rank. An info without a symbol reads the defaults of an empty CSymbol and ignores what
// is set on its symbol.

#include "symbols/records/CSymbol.h"
#include "symbols/records/OrderedByLess.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CSymbolContext;

class CSymbolInfo : public OrderedByLess<CSymbolInfo> {
public:
  CSymbolInfo() = default;
  // Shares the symbol and splits the path into its levels.
  CSymbolInfo(std::shared_ptr<CSymbol> symbol, std::string_view symbolPath);

  // By the symbol's sort weight, then by leaf name.
  friend bool operator<(const CSymbolInfo& a, const CSymbolInfo& b);

  const std::shared_ptr<CSymbol>& GetSymbol() const { return m_symbol; }
  const std::string& GetSymbolPath() const { return m_symbolPath; }
  // Sets the path and splits it into its levels again.
  void SetSymbolPath(std::string_view symbolPath);
  // The path's levels, level 0 to the leaf.
  const std::vector<std::string>& GetDomains() const { return m_domains; }
  // One weight per group path below the layer.
  const std::vector<std::uint32_t>& GetDomainSortWeights() const { return m_domainSortWeights; }
  void SetDomainSortWeights(std::vector<std::uint32_t> weights) { m_domainSortWeights = std::move(weights); }

  // The symbol's file name.
  std::string GetSymbolName() const;
  // The text after the path's last "\"; empty when the path has no level or no backslash.
  std::string GetLeafName() const;
  // Levels 0 to 4; empty when the path has fewer levels.
  std::string GetApplication() const;
  std::string GetCollection() const;
  std::string GetDiagram() const;
  std::string GetLayer() const;
  std::string GetPrimaryGroup() const;
  // The level at the index; an index past the leaf logs an error and gives an empty text.
  std::string GetDomain(std::size_t index) const;
  // The level at the index; empty when out of range, without a log record.
  std::string GetDomainAt(std::size_t index) const;
  // The number of levels above the leaf; 0 also for a path without levels.
  std::size_t GetDomainCount() const;
  // The weight at the index; an index past the last weight logs an error and gives 4294967295.
  std::uint32_t GetDomainSortWeight(std::size_t index) const;
  // Levels first to last joined with "\"; empty unless first <= last < level count.
  std::string GetDomainPath(std::size_t first, std::size_t last) const;
  // The path without its leaf.
  std::string GetSubPath() const;
  // Appends levels first to last; nothing unless first <= last < level count.
  void AppendDomains(std::size_t first, std::size_t last, std::vector<std::string>& out) const;
  // Replace level 0 or 1 when the path has it and rebuild the path from the levels.
  void SetApplication(std::string_view application);
  void SetCollection(std::string_view collection);

  bool IsFavorite() const { return m_favorite; }
  void SetFavorite(bool favorite) { m_favorite = favorite; }
  bool IsHidden() const { return m_hidden; }
  void SetHidden(bool hidden) { m_hidden = hidden; }
  // Its collection is inactive.
  bool IsInactive() const { return m_inactive; }
  void SetInactive(bool inactive) { m_inactive = inactive; }
  bool IsExcluded() const { return m_excluded; }
  void SetExcluded(bool excluded) { m_excluded = excluded; }
  // Matches the current domain view.
  bool IsInView() const { return m_inView; }
  void SetInView(bool inView) { m_inView = inView; }

  // The symbol's SetDynamic; a dynamic symbol is no favourite.
  void SetDynamic(bool dynamic);
  bool IsDynamic() const;
  bool IsRingOnly() const;
  bool IsInRing() const;
  bool IsModified() const;
  void SetModified();

  // Each sets its flag from the context's lists and answers it: the favourites, the hidden and the
  // excluded list by the symbol path, the inactive collections by the path's collection level.
  bool UpdateFavorite(const CSymbolContext& context);
  bool UpdateHidden(const CSymbolContext& context);
  bool UpdateExcluded(const CSymbolContext& context);
  bool UpdateInactive(const CSymbolContext& context);
  // The use count and last use the context's metrics hold for the path (0 when none).
  void UpdateUsage(const CSymbolContext& context);
  // Appends the sort weight of each group path from the layer down: layer and primary group joined
  // first, then one group more each time, never the leaf; an unknown path weighs 4294967295.
  void UpdateDomainSortWeights(const CSymbolContext& context);

  std::uint32_t GetUseCount() const { return m_useCount; }
  bool IsUsed() const { return m_useCount != 0; }
  // Seconds since 1970-01-01 UTC, the low 32 bits; 0 when never used.
  std::uint32_t GetLastUseTime() const { return m_lastUseTime; }
  // One more use, now.
  void MarkUsed();
  // Used within the last 30 days, the moment exactly 30 days ago included.
  bool IsRecent() const;

  // Lower is better.
  std::uint32_t GetSearchRank() const { return m_searchRank; }
  void SetSearchRank(std::uint32_t rank) { m_searchRank = rank; }

  // A symbol without a file name or a path without levels.
  bool IsEmpty() const;
  // A file name and at least five levels.
  bool IsValid() const;

  std::string GetMetadata() const;
  void SetMetadata(const std::string& metadata);
  std::string GetType() const;
  std::string GetCommand() const;
  std::string GetSubCommand() const;
  std::string GetCommandType() const;
  std::string GetDescription() const;
  std::string GetSymbolText() const;
  std::uint32_t GetSortWeight() const;
  void SetSortWeight(std::uint32_t sortWeight);
  std::int32_t GetRingOrder() const;
  void SetRingOnly(bool ringOnly);
  std::string GetRingFilePrev() const;
  std::string GetRingFileNext() const;
  std::uint32_t GetResizeDelta() const;
  void SetResizeDelta(std::uint32_t resizeDelta);
  std::uint32_t GetUnitLabel() const;
  void SetUnitLabel(std::uint32_t unitLabel);
  std::uint32_t GetImageIndex() const;
  void SetImageIndex(std::uint32_t imageIndex);
  std::set<std::string> GetKeywords() const;

  // How well the search text matches, lower is better, INT_MAX for no match: the leaf name ranks 0 to
  // 2 when equal, 9 to 11 when it starts with the text, 18 to 20 when it contains it; a keyword 3
  // higher (the best keyword counts); the first group level (1 up to the one above the leaf) that
  // matches at all 6 higher. Without matchCase the name is upper-cased and the caller passes an
  // upper-cased text.
  int GetNameMatchRank(std::string_view text, bool matchCase) const;
  int GetKeywordMatchRank(std::string_view text, bool matchCase) const;
  int GetDomainMatchRank(std::string_view text, bool matchCase) const;

  // Makes the target a fresh copy of this catalogue entry for a symbol made at run time: the symbol's
  // fields (CSymbol::CopyTo, which marks it modified), the path, levels, weights and the five flags;
  // the target's use count, last use and search rank become 0.
  void CloneInto(CSymbolInfo& target) const;

  // The first five levels, the symbol's catalogue row and the sub path, each between "|", and a line
  // feed.
  std::string ToCatalogRow() const;
  // The symbol's labelled text, then the path, flags and usage labelled.
  std::string ToString() const;

private:
  const CSymbol& SymbolOrEmpty() const;

  std::shared_ptr<CSymbol> m_symbol;
  std::string m_symbolPath;
  std::vector<std::string> m_domains;
  std::vector<std::uint32_t> m_domainSortWeights;
  bool m_favorite = false;
  bool m_hidden = false;
  bool m_inactive = false;
  bool m_excluded = false;
  bool m_inView = false;
  std::uint32_t m_useCount = 0;
  std::uint32_t m_lastUseTime = 0;
  std::uint32_t m_searchRank = 0;
};

// Writes ToString.
std::ostream& operator<<(std::ostream& out, const CSymbolInfo& info);
