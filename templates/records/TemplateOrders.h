#pragma once
// The orders in which the template lists and the catalogue reports sort templates: each a strict
// less-than over shared records.

#include <memory>

class CTemplateInfo;
using TemplateInfoPtr = std::shared_ptr<CTemplateInfo>;

// The smaller sort weight first, then the file stem (the record's own less-than).
bool TemplateSortWeightLess(const TemplateInfoPtr& a, const TemplateInfoPtr& b);
// The domain sort weights over the shorter list, then the levels from the diagram to the group
// (index 1 to the smaller level count - 2), then TemplateSortWeightLess.
bool TemplateDomainLess(const TemplateInfoPtr& a, const TemplateInfoPtr& b);
// The domain sort weights over the shorter list, then the levels from the diagram to the label (index
// 1 to the smaller level count - 1); false when all are equal.
bool TemplateWeightsAndLevelsLess(const TemplateInfoPtr& a, const TemplateInfoPtr& b);
// The better (smaller) search rank first, then the sort weight, then the file stem.
bool TemplateSearchRankLess(const TemplateInfoPtr& a, const TemplateInfoPtr& b);
// The most used first.
bool TemplateUseCountGreater(const TemplateInfoPtr& a, const TemplateInfoPtr& b);
// The latest used first.
bool TemplateLastUseGreater(const TemplateInfoPtr& a, const TemplateInfoPtr& b);
// The file stem.
bool TemplateNameLess(const TemplateInfoPtr& a, const TemplateInfoPtr& b);
