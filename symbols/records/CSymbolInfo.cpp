/*
 * Implements a catalogue entry: a shared symbol placed at one symbol path, together with marks and
 * usage that belong to the entry alone. Symbol data is read through SymbolOrEmpty, so an entry
 * without a symbol answers with default values, and writes to a missing symbol are dropped. The
 * path is held both as text and as split levels, which the path setters update together. The match
 * functions turn a search hit into a rank in which lower is better, so that hits on names,
 * keywords and groups can be sorted in one list.
 */
#include "symbols/records/CSymbolInfo.h"

#include "afx/TextUtil.h"
#include "core/base/GlobalUtil.h"
#include "core/base/Log.h"
#include "core/seams/module/UtcClock.h"
#include "symbols/paths/SymbolUtil.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <ostream>

namespace {
constexpr const char* kSymbolInfoLogSource = "SymbolInfo";
// A use within this many seconds (30 days) before now is recent.
constexpr std::uint32_t kRecentSeconds = 2592000;
// Room for the usual path: application to primary group, one more group and the leaf.
constexpr std::size_t kUsualLevelCount = 7;
// Only reserved capacity, not a limit; the lists can grow past it.
constexpr std::size_t kUsualWeightCount = 3;

// The empty symbol an info without one reads.
const CSymbol kNoSymbol;

// A match code of GlobalUtil::GetSearchMatchRank (0 to 8: equal, starts with, contains, three each)
// as a rank of its source: each band of three (equal, starts with, contains) spreads over nine ranks,
// name first (offset 0), then keywords (3), then groups (6).
int RankOfCode(int code, int sourceOffset)
{
  // Has to come before the arithmetic, so that a miss ranks after every real hit.
  if (code == GlobalUtil::kNoMatch)
    return INT_MAX;
  // The division picks the band and the remainder the place within it. Code 4 gives 10 for a name,
  // 13 for a keyword (9 * 1 + 3 + 1) and 16 for a group. Real ranks run from 0 to 26, and the
  // worst equal match, 8, still comes before the best "starts with", 9.
  return 9 * (code / 3) + sourceOffset + code % 3;
}

// Only the name is upper-cased; the text is passed on as given, so a caller that ignores case
// decides in which case it is compared.
int MatchCode(const std::string& name, std::string_view text, bool matchCase)
{
  return GlobalUtil::GetSearchMatchRank(matchCase ? name : TextUtil::ToUpper(name), text);
}
}  // namespace

// The symbol is shared, not copied, and may be null. The domain sort weights start out empty.
CSymbolInfo::CSymbolInfo(std::shared_ptr<CSymbol> symbol, std::string_view symbolPath) : m_symbol(std::move(symbol))
{
  m_domains.reserve(kUsualLevelCount);
  m_domainSortWeights.reserve(kUsualWeightCount);
  SetSymbolPath(symbolPath);
}

// Lower weight first, then leaf name by exact character order. Entries with equal weight and leaf
// in different groups are equivalent here, so a set using this order would keep just one of them.
// An entry without a symbol has the default weight 1.
bool operator<(const CSymbolInfo& a, const CSymbolInfo& b)
{
  const std::uint32_t weightA = a.GetSortWeight();
  const std::uint32_t weightB = b.GetSortWeight();
  if (weightA != weightB)
    return weightA < weightB;
  return a.GetLeafName() < b.GetLeafName();
}

const CSymbol& CSymbolInfo::SymbolOrEmpty() const
{
  return m_symbol ? *m_symbol : kNoSymbol;
}

void CSymbolInfo::SetSymbolPath(std::string_view symbolPath)
{
  m_symbolPath = symbolPath;
  // The levels must follow the text at once, because GetLeafName reads the text while the domain
  // getters read the levels. The domain sort weights are left as they are.
  GlobalUtil::SplitStringInto(symbolPath, m_domains, "\\");
}

std::string CSymbolInfo::GetSymbolName() const
{
  return SymbolOrEmpty().GetFilename();
}

std::string CSymbolInfo::GetLeafName() const
{
  // A path without a backslash gives an empty name here, where SymbolUtil::GetLeafName would give
  // the whole text.
  const std::size_t slash = m_symbolPath.rfind('\\');
  if (m_domains.empty() || slash == std::string::npos)
    return {};
  return m_symbolPath.substr(slash + 1);
}

std::string CSymbolInfo::GetApplication() const
{
  return GetDomainAt(SymbolUtil::kApplication);
}

std::string CSymbolInfo::GetCollection() const
{
  return GetDomainAt(SymbolUtil::kCollection);
}

std::string CSymbolInfo::GetDiagram() const
{
  return GetDomainAt(SymbolUtil::kDiagram);
}

std::string CSymbolInfo::GetLayer() const
{
  return GetDomainAt(SymbolUtil::kLayer);
}

std::string CSymbolInfo::GetPrimaryGroup() const
{
  return GetDomainAt(SymbolUtil::kPrimaryGroup);
}

// For callers that expect the level to exist: a bad index is logged as an error.
std::string CSymbolInfo::GetDomain(std::size_t index) const
{
  if (index < m_domains.size())
    return m_domains[index];
  QLOG_SRC(kLogError, kSymbolInfoLogSource)
      << "Invalid domain index: " << index << " There are only " << m_domains.size() << " domains";
  return {};
}

// The quiet form of GetDomain, for the named getters and the catalogue row, where a short path is
// no error.
std::string CSymbolInfo::GetDomainAt(std::size_t index) const
{
  return index < m_domains.size() ? m_domains[index] : std::string();
}

// The leaf is not counted: seven levels give 6, and GetDomain(6) still answers the leaf. The test
// for no levels keeps the unsigned subtraction from wrapping.
std::size_t CSymbolInfo::GetDomainCount() const
{
  return m_domains.empty() ? 0 : m_domains.size() - 1;
}

std::uint32_t CSymbolInfo::GetDomainSortWeight(std::size_t index) const
{
  if (index < m_domainSortWeights.size())
    return m_domainSortWeights[index];
  QLOG_SRC(kLogError, kSymbolInfoLogSource)
      << "Invalid domain index: " << index << " There are only " << m_domainSortWeights.size() << " domains";
  // The largest weight, so a missing level sorts last where lower weights come first.
  return UINT32_MAX;
}

std::string CSymbolInfo::GetDomainPath(std::size_t first, std::size_t last) const
{
  return SymbolUtil::JoinLevels(m_domains, first, last);
}

std::string CSymbolInfo::GetSubPath() const
{
  // The path without its leaf: three levels A\B\C give levels 0 to 1, A\B. Below two levels the
  // unsigned subtraction would wrap, or nothing would be left.
  return m_domains.size() < 2 ? std::string() : GetDomainPath(0, m_domains.size() - 2);
}

void CSymbolInfo::AppendDomains(std::size_t first, std::size_t last, std::vector<std::string>& out) const
{
  SymbolUtil::CopyLevels(first, last, m_domains, out);
}

void CSymbolInfo::SetApplication(std::string_view application)
{
  if (m_domains.size() > SymbolUtil::kApplication)
    m_domains[SymbolUtil::kApplication] = application;
  // Joined again even when the path had no level to replace, so the text matches the levels after
  // the call.
  m_symbolPath = GlobalUtil::JoinStrings(m_domains, '\\');
}

void CSymbolInfo::SetCollection(std::string_view collection)
{
  // Needs at least two levels; a shorter path gets no new level.
  if (m_domains.size() > SymbolUtil::kCollection)
    m_domains[SymbolUtil::kCollection] = collection;
  m_symbolPath = GlobalUtil::JoinStrings(m_domains, '\\');
}

void CSymbolInfo::SetDynamic(bool dynamic)
{
  if (m_symbol)
    m_symbol->SetDynamic(dynamic);
  // The dynamic mark reaches every entry that shares the symbol, but only this entry loses its
  // favorite mark. Passing false does not restore it.
  if (dynamic)
    m_favorite = false;
}

bool CSymbolInfo::IsDynamic() const
{
  return SymbolOrEmpty().IsDynamic();
}

bool CSymbolInfo::IsRingOnly() const
{
  return SymbolOrEmpty().IsRingOnly();
}

bool CSymbolInfo::IsInRing() const
{
  return SymbolOrEmpty().IsInRing();
}

bool CSymbolInfo::IsModified() const
{
  return SymbolOrEmpty().IsModified();
}

void CSymbolInfo::SetModified()
{
  if (m_symbol)
    m_symbol->SetModified();
}

void CSymbolInfo::MarkUsed()
{
  // Usage is kept for each entry, so other entries of the same symbol are not counted, and the
  // symbol is not marked modified.
  ++m_useCount;
  // The low 32 bits of the 64-bit time, as the usage records keep it.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(UtcNow().time_since_epoch()).count();
  m_lastUseTime = static_cast<std::uint32_t>(seconds);
}

bool CSymbolInfo::IsRecent() const
{
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(UtcNow().time_since_epoch()).count();
  // Both sides as unsigned 32-bit numbers, as the stored time is.
  const auto threshold = static_cast<std::uint32_t>(now - kRecentSeconds);
  // Zero means never used. The limit itself is included: at 1700000000 the threshold is
  // 1697408000, and a use at exactly that second is still recent.
  return m_lastUseTime != 0 && m_lastUseTime >= threshold;
}

// Not the opposite of IsValid: a named symbol at a path of three levels is neither empty nor
// valid.
bool CSymbolInfo::IsEmpty() const
{
  return SymbolOrEmpty().GetFilename().empty() || m_domains.empty();
}

bool CSymbolInfo::IsValid() const
{
  // At least five levels, so that the path reaches the primary group.
  return !SymbolOrEmpty().GetFilename().empty() && m_domains.size() >= SymbolUtil::kPrimaryGroup + 1;
}

std::string CSymbolInfo::GetMetadata() const
{
  return SymbolOrEmpty().GetMetadata();
}

// Like the other setters that only pass a value on to the symbol, this changes it for every entry
// that shares it and leaves the modified mark alone; SetModified sets that separately.
void CSymbolInfo::SetMetadata(const std::string& metadata)
{
  if (m_symbol)
    m_symbol->SetMetadata(metadata);
}

std::string CSymbolInfo::GetType() const
{
  return SymbolOrEmpty().GetType();
}

std::string CSymbolInfo::GetCommand() const
{
  return SymbolOrEmpty().GetCommand();
}

std::string CSymbolInfo::GetSubCommand() const
{
  return SymbolOrEmpty().GetSubCommand();
}

std::string CSymbolInfo::GetCommandType() const
{
  return SymbolOrEmpty().GetCommandType();
}

std::string CSymbolInfo::GetDescription() const
{
  return SymbolOrEmpty().GetDescription();
}

std::string CSymbolInfo::GetSymbolText() const
{
  return SymbolOrEmpty().GetSymbolText();
}

std::uint32_t CSymbolInfo::GetSortWeight() const
{
  return SymbolOrEmpty().GetSortWeight();
}

void CSymbolInfo::SetSortWeight(std::uint32_t sortWeight)
{
  if (m_symbol)
    m_symbol->SetSortWeight(sortWeight);
}

std::int32_t CSymbolInfo::GetRingOrder() const
{
  return SymbolOrEmpty().GetRingOrder();
}

void CSymbolInfo::SetRingOnly(bool ringOnly)
{
  if (m_symbol)
    m_symbol->SetRingOnly(ringOnly);
}

std::string CSymbolInfo::GetRingFilePrev() const
{
  return SymbolOrEmpty().GetRingFilePrev();
}

std::string CSymbolInfo::GetRingFileNext() const
{
  return SymbolOrEmpty().GetRingFileNext();
}

std::uint32_t CSymbolInfo::GetResizeDelta() const
{
  return SymbolOrEmpty().GetResizeDelta();
}

void CSymbolInfo::SetResizeDelta(std::uint32_t resizeDelta)
{
  if (m_symbol)
    m_symbol->SetResizeDelta(resizeDelta);
}

std::uint32_t CSymbolInfo::GetUnitLabel() const
{
  return SymbolOrEmpty().GetUnitLabel();
}

void CSymbolInfo::SetUnitLabel(std::uint32_t unitLabel)
{
  if (m_symbol)
    m_symbol->SetUnitLabel(unitLabel);
}

std::uint32_t CSymbolInfo::GetImageIndex() const
{
  return SymbolOrEmpty().GetImageIndex();
}

void CSymbolInfo::SetImageIndex(std::uint32_t imageIndex)
{
  if (m_symbol)
    m_symbol->SetImageIndex(imageIndex);
}

// Hands out a copy, which stays usable after the symbol changes or goes away.
std::set<std::string> CSymbolInfo::GetKeywords() const
{
  return SymbolOrEmpty().GetKeywords();
}

int CSymbolInfo::GetNameMatchRank(std::string_view text, bool matchCase) const
{
  return RankOfCode(MatchCode(GetLeafName(), text, matchCase), 0);
}

int CSymbolInfo::GetKeywordMatchRank(std::string_view text, bool matchCase) const
{
  // The best code over all keywords counts, which relies on kNoMatch being larger than any real
  // code. Codes 5 and 1 give 1, and so rank 4; no keywords give INT_MAX.
  int best = GlobalUtil::kNoMatch;
  for (const std::string& keyword : SymbolOrEmpty().GetKeywords())
    best = std::min(best, MatchCode(keyword, text, matchCase));
  return RankOfCode(best, 3);
}

int CSymbolInfo::GetDomainMatchRank(std::string_view text, bool matchCase) const
{
  // The groups run from the collection to the level above the leaf; the first that matches decides,
  // even when a later one would match better.
  for (std::size_t level = SymbolUtil::kCollection; level + 1 < m_domains.size(); ++level) {
    // The loop stops before the leaf, which GetNameMatchRank covers. If the collection matches
    // with code 7 and a later group with code 0, the rank is 25 (9 * 2 + 6 + 1), not 6.
    const int code = MatchCode(m_domains[level], text, matchCase);
    if (code != GlobalUtil::kNoMatch)
      return RankOfCode(code, 6);
  }
  return INT_MAX;
}

// A target that already has a symbol gets it overwritten in place, so other entries sharing that
// symbol change too. A target without one gets a new symbol of its own.
void CSymbolInfo::CloneInto(CSymbolInfo& target) const
{
  if (!target.m_symbol)
    target.m_symbol = std::make_shared<CSymbol>();
  // A source without a symbol writes default values, so the target ends up with a symbol in any
  // case. CopyTo also marks that symbol modified.
  SymbolOrEmpty().CopyTo(*target.m_symbol);
  target.m_symbolPath = m_symbolPath;
  target.m_domains = m_domains;
  target.m_domainSortWeights = m_domainSortWeights;
  target.m_favorite = m_favorite;
  target.m_hidden = m_hidden;
  target.m_inactive = m_inactive;
  target.m_excluded = m_excluded;
  target.m_inView = m_inView;
  // Usage and search rank describe the source entry's own past, so the clone starts from zero.
  target.m_useCount = 0;
  target.m_lastUseTime = 0;
  target.m_searchRank = 0;
}

std::string CSymbolInfo::ToCatalogRow() const
{
  std::string row = "|";
  // A short path still writes five columns, the missing ones empty, which keeps the later columns
  // in place.
  for (std::size_t level = SymbolUtil::kApplication; level <= SymbolUtil::kPrimaryGroup; ++level)
    row += GetDomainAt(level) + "|";
  return row + SymbolOrEmpty().ToCatalogRow() + "|" + GetSubPath() + "|\n";
}

std::string CSymbolInfo::ToString() const
{
  // Bools as 1 or 0 (std::to_string of a bool).
  std::string text = SymbolOrEmpty().ToString() + "\n";
  text += "SymbolPath   : " + m_symbolPath + "\n";
  text += "Favorite     : " + std::to_string(m_favorite) + " ";
  text += "Hidden       : " + std::to_string(m_hidden) + " ";
  text += "Excluded     : " + std::to_string(m_excluded) + "\n";
  text += "Inactive     : " + std::to_string(m_inactive) + "\n";
  // The time is printed as the stored number of seconds, 0 for an entry never used.
  text += "UseCount     : " + std::to_string(m_useCount) + " ";
  text += "LastUseTime  : " + std::to_string(m_lastUseTime) + "\n";
  return text;
}

std::ostream& operator<<(std::ostream& out, const CSymbolInfo& info)
{
  return out << info.ToString();
}
