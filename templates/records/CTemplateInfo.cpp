/*
 * Keeps the record's domain levels and their joined path together, and derives its order, search
 * weights and printed forms from its fields. Two routes change the levels: SetTemplatePath splits
 * a text into levels, while the setters of single levels go through SetLevel, which rebuilds the
 * path from the levels. Label and file path are fields of their own beside level 3, so the order
 * of setter calls decides what that level holds. The match functions rank a value against the
 * search text and pass the rank through GetMatchWeight, where a lower weight is better.
 */
#include "templates/records/CTemplateInfo.h"

#include "afx/TextUtil.h"
#include "core/base/GlobalUtil.h"
#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "core/seams/module/UtcClock.h"
#include "templates/paths/TemplateUtil.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <locale>
#include <ostream>
#include <sstream>

namespace {
constexpr const char* kTemplateInfoLogSource = "TemplateInfo";
// A use within this many seconds (30 days) before now is recent.
constexpr std::int64_t kRecentSeconds = 2592000;
constexpr std::size_t kUsualWeightCount = 3;

// RecordUse and IsRecent both get their time here, so a use is stored and judged by the same
// clock.
std::int64_t NowSeconds()
{
  return std::chrono::duration_cast<std::chrono::seconds>(UtcNow().time_since_epoch()).count();
}

void LogInvalidIndex(std::size_t index, std::size_t count)
{
  QLOG_SRC(kLogError, kTemplateInfoLogSource)
      << "Invalid domain index: " << index << " There are only " << count << " domains";
}

// The match kind of the value against the search text, the value upper-cased unless case counts.
int MatchKind(const std::string& value, std::string_view text, bool matchCase)
{
  return GlobalUtil::GetSearchMatchRank(matchCase ? value : TextUtil::ToUpper(value), text);
}
}  // namespace

// The levels start as empty strings while the path text is empty too. The separators appear with
// the first level setter: SetCollection("Cars") makes the path "Cars" followed by three
// backslashes.
CTemplateInfo::CTemplateInfo() : m_domains(TemplateUtil::kDomainCount)
{
  // Reserving changes the capacity only. The list stays empty, so GetDomainSortWeight(0) logs and
  // gives UINT32_MAX until a weight is appended.
  m_domainSortWeights.reserve(kUsualWeightCount);
}

CTemplateInfo::CTemplateInfo(std::string_view templatePath) : CTemplateInfo()
{
  SetTemplatePath(templatePath);
}

// Records with the same weight and the same stem compare as equivalent even when their folders
// differ, so an ordered set using this operator would keep just one of them.
bool operator<(const CTemplateInfo& a, const CTemplateInfo& b)
{
  if (a.m_sortWeight != b.m_sortWeight)
    return a.m_sortWeight < b.m_sortWeight;
  return a.GetName() < b.GetName();
}

std::string CTemplateInfo::GetDomain(std::size_t index) const
{
  if (index < m_domains.size())
    return m_domains[index];
  LogInvalidIndex(index, m_domains.size());
  return {};
}

// The limit is the number of weights appended, not the number of levels: a record with four levels
// and one weight answers index 0 only.
std::uint32_t CTemplateInfo::GetDomainSortWeight(std::size_t index) const
{
  if (index < m_domainSortWeights.size())
    return m_domainSortWeights[index];
  LogInvalidIndex(index, m_domainSortWeights.size());
  return UINT32_MAX;
}

std::string CTemplateInfo::GetCollection() const
{
  return GetLevel(TemplateUtil::kCollection);
}

std::string CTemplateInfo::GetDiagram() const
{
  return GetLevel(TemplateUtil::kDiagram);
}

std::string CTemplateInfo::GetGroup() const
{
  return GetLevel(TemplateUtil::kGroup);
}

std::string CTemplateInfo::GetLevel(std::size_t index) const
{
  return index < m_domains.size() ? m_domains[index] : std::string();
}

std::string CTemplateInfo::GetDomainPath(std::size_t first, std::size_t last) const
{
  return TemplateUtil::JoinLevels(m_domains, first, last);
}

std::string CTemplateInfo::GetParentPath() const
{
  // The size is unsigned, so without the test a record with no level or one level would wrap
  // around in the subtraction. With four levels the call joins levels 0 to 2.
  return m_domains.size() < 2 ? std::string() : GetDomainPath(0, m_domains.size() - 2);
}

void CTemplateInfo::GetDomainLevels(std::size_t first, std::size_t last, std::vector<std::string>& out) const
{
  TemplateUtil::CopyLevels(m_domains, first, last, out);
}

void CTemplateInfo::SetTemplatePath(std::string_view templatePath)
{
  // The text is kept unnormalised, so it can differ from the joined levels until a level setter
  // rebuilds it. The label and file path fields keep their values.
  m_templatePath = templatePath;
  m_domains = TemplateUtil::SplitLevels(templatePath);
}

void CTemplateInfo::SetLevel(std::size_t index, const std::string& value)
{
  if (index < m_domains.size())
    m_domains[index] = value;
  // Empty levels keep their separators: four levels always give three backslashes.
  m_templatePath.clear();
  for (const std::string& level : m_domains)
    m_templatePath += level + "\\";
  // The loop leaves one separator too many, which goes here. With no levels the text is empty, and
  // pop_back on an empty string is undefined.
  if (!m_templatePath.empty())
    m_templatePath.pop_back();
}

void CTemplateInfo::SetCollection(const std::string& collection)
{
  SetLevel(TemplateUtil::kCollection, collection);
}

void CTemplateInfo::SetDiagram(const std::string& diagram)
{
  SetLevel(TemplateUtil::kDiagram, diagram);
}

void CTemplateInfo::SetGroup(const std::string& group)
{
  SetLevel(TemplateUtil::kGroup, group);
}

void CTemplateInfo::SetLabel(const std::string& label)
{
  // Level 3 changes only when the record has it, but the label field is set in either case. After
  // SetTemplatePath with two levels, GetLabel gives the new text and the path does not show it.
  SetLevel(TemplateUtil::kLabel, label);
  m_label = label;
}

void CTemplateInfo::SetFilepath(const std::string& path)
{
  // The label field is left alone, so calling this after SetLabel puts the stem into level 3 while
  // GetLabel still gives the earlier label.
  SetLevel(TemplateUtil::kLabel, FileUtil::GetFileStem(path));
  m_filepath = path;
}

std::string CTemplateInfo::GetFilename() const
{
  return FileUtil::GetFileName(m_filepath);
}

std::string CTemplateInfo::GetName() const
{
  return FileUtil::GetFileStem(m_filepath);
}

void CTemplateInfo::RecordUse()
{
  IncrementUseCount();
  TouchLastUse();
}

void CTemplateInfo::TouchLastUse()
{
  // The stored time keeps the low 32 bits of the 64-bit time.
  m_lastUseTime = static_cast<std::uint32_t>(NowSeconds());
}

bool CTemplateInfo::IsRecent() const
{
  // Widening to 64 bits keeps the comparison signed. With now at 1700000000 the limit is
  // 1697408000, and a use at exactly that second still counts. There is no upper limit, so a time
  // later than now is recent too.
  return std::int64_t{m_lastUseTime} >= NowSeconds() - kRecentSeconds;
}

bool CTemplateInfo::IsValid() const
{
  // This counts levels without looking at their text: a new record with its four levels passes as
  // soon as it has a file path.
  return !m_filepath.empty() && m_domains.size() > 2;
}

int CTemplateInfo::MatchCollection(std::string_view text, bool matchCase) const
{
  if (m_domains.size() < 2)
    return INT_MAX;
  return GetMatchWeight(MatchKind(m_domains[TemplateUtil::kCollection], text, matchCase));
}

int CTemplateInfo::MatchKeywords(std::string_view text, bool matchCase) const
{
  // GetMatchWeight turns this start value into INT_MAX again, so a record without keywords gives
  // no match. Weights rise with kinds, so the lowest kind is also the lowest weight.
  int best = INT_MAX;
  for (const std::string& keyword : m_keywords)
    best = std::min(best, MatchKind(keyword, text, matchCase));
  return GetMatchWeight(best);
}

int CTemplateInfo::MatchLabel(std::string_view text, bool matchCase) const
{
  return GetMatchWeight(MatchKind(m_label, text, matchCase));
}

int CTemplateInfo::MatchName(std::string_view text, bool matchCase) const
{
  return GetMatchWeight(MatchKind(GetName(), text, matchCase));
}

int CTemplateInfo::GetMatchWeight(int kind)
{
  // Kinds 0 to 8 come in three bands (equal, starts with, contains) of three; each band is nine
  // weights above the one before.
  if (kind < 0 || kind > 8)
    return INT_MAX;
  // Kinds 0 to 2 give 0 to 2, kinds 3 to 5 give 9 to 11, and kinds 6 to 8 give 18 to 20. Kind 4,
  // for example, is 9 * 1 + 1 = 10.
  return 9 * (kind / 3) + kind % 3;
}

std::string CTemplateInfo::ToString() const
{
  std::ostringstream out;
  // A new stream takes the global locale, which may group digits. The classic locale keeps
  // 4294967295 free of separators.
  out.imbue(std::locale::classic());
  out << "Filename     : " << GetFilename() << "\n"
      << "Filepath     : " << m_filepath << "\n"
      << "Label        : " << m_label << "\n"
      << "Description  : " << m_description << "\n"
      << "SortWeight   : " << m_sortWeight << " "
      << "TemplatePath : " << m_templatePath << "\n"
      << "Favorite     : " << (m_favorite ? 1 : 0) << " "
      << "UseCount     : " << m_useCount << " "
      << "LastUseTime  : " << m_lastUseTime << "\n";
  return out.str();
}

std::string CTemplateInfo::ToDelimitedString() const
{
  std::ostringstream out;
  out.imbue(std::locale::classic());
  // The fourth column is the label field, not level 3, so the two can differ. Empty values keep
  // their bars, which leaves the columns in place.
  out << "|" << GetCollection() << "|" << GetDiagram() << "|" << GetGroup() << "|" << m_label << "|" << m_description
      << "|" << m_sortWeight << "|" << GetParentPath() << "|\n";
  for (const std::string& keyword : m_keywords)
    out << keyword << " ";
  return out.str();
}

// The target keeps its own label, description, file path, keywords and sort weight, so its level 3
// may afterwards differ from its label.
void CTemplateInfo::CopyIdentityTo(CTemplateInfo& target) const
{
  target.m_templatePath = m_templatePath;
  target.m_domains = m_domains;
  target.m_domainSortWeights = m_domainSortWeights;
  target.m_favorite = m_favorite;
  target.m_inDomain = m_inDomain;
  target.m_useCount = 0;
  target.m_lastUseTime = 0;
  target.m_searchRank = 0;
}

std::ostream& operator<<(std::ostream& out, const CTemplateInfo& info)
{
  return out << info.ToString();
}
