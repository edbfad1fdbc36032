// The fields of a template record that come from the library's context.

#include "templates/library/CTemplateContext.h"
#include "templates/paths/TemplateUtil.h"
#include "templates/records/CTemplateInfo.h"

void CTemplateInfo::SetFavoriteFromContext(const CTemplateContext& context)
{
  m_favorite = context.IsFavorite(m_templatePath);
}

void CTemplateInfo::AddSortWeightFromContext(const CTemplateContext& context)
{
  // -1 (no weight) becomes 4294967295, so that unweighted groups sort last.
  m_domainSortWeights.push_back(static_cast<std::uint32_t>(context.GetSortWeight(GetLevel(TemplateUtil::kGroup))));
}

void CTemplateInfo::SetUsageFromContext(const CTemplateContext& context)
{
  m_useCount = context.GetUseCount(m_templatePath);
  m_lastUseTime = context.GetLastUseTime(m_templatePath);
}
