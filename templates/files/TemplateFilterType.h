#pragma once
// The template library's lists by number: the favourites are a list file of their own, the recent and
// frequent lists come from the usage metrics. The numbers are the library's own; the aggregate view
// numbers of the browser (4 recent, 5 frequent) are another set.

namespace TemplateUtil {

enum TemplateFilterType : int {
  kFilterFavorites = 0,
  kFilterRecent = 3,
  kFilterFrequent = 4,
  kFilterNone = 6,
};

enum TemplateFilterOperation : int {
  kFilterOpAdd = 0,
  kFilterOpRemove = 1,
};

}  // namespace TemplateUtil
