/*
 * Tests each template order as a bare comparison of two records, without sorting a list. Every
 * case describes two records as specs, Make turns them into real records, and ExpectOrder runs the
 * comparison in both directions. Later sort keys are often set against the expected result, so a
 * case passes only if the earlier key decides.
 */
#include "templates/records/TemplateOrders.h"

#include "templates/records/CTemplateInfo.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The members are filled by position, so a case lists values only up to the last one it needs and
// the rest keep their defaults. `file` is the bare stem; Make adds the folder and the extension.
struct Spec {
  const char* path;
  const char* file;
  std::uint32_t sortWeight = 1;
  std::vector<std::uint32_t> weights = {};
  std::int32_t searchRank = 0;
  std::uint32_t useCount = 0;
  std::uint32_t lastUse = 0;
};

TemplateInfoPtr Make(const Spec& spec)
{
  // The file first: it would name level 3 after the path.
  auto info = std::make_shared<CTemplateInfo>();
  info->SetFilepath(std::string("/t/") + spec.file + ".pwdt");
  info->SetTemplatePath(spec.path);
  info->SetSortWeight(spec.sortWeight);
  info->GetDomainSortWeights() = spec.weights;
  info->SetSearchRank(spec.searchRank);
  info->SetUseCount(spec.useCount);
  info->SetLastUseTime(spec.lastUse);
  return info;
}

// Two false results mean that the records tie. Both can never be true in a strict less-than.
struct Pair {
  const char* name;
  Spec a;
  Spec b;
  bool aBeforeB;
  bool bBeforeA;
};

// The second call with swapped arguments catches an order that returns true for equal records,
// which std::sort does not allow.
void ExpectOrder(bool (*less)(const TemplateInfoPtr&, const TemplateInfoPtr&), const std::vector<Pair>& pairs)
{
  for (const Pair& pair : pairs) {
    const TemplateInfoPtr a = Make(pair.a);
    const TemplateInfoPtr b = Make(pair.b);
    EXPECT_EQ(less(a, b), pair.aBeforeB) << pair.name;
    EXPECT_EQ(less(b, a), pair.bBeforeA) << pair.name;
  }
}

// Stems compare by character code, so "Zed" comes before "bend". The tie has different paths,
// since this order doesn't look at them.
TEST(TemplateOrders, BySortWeight)
{
  ExpectOrder(TemplateSortWeightLess, {
                                          {"smaller weight", {"A", "Z", 1}, {"A", "B", 2}, true, false},
                                          {"same weight, stem", {"A", "Bend", 1}, {"A", "Curve", 1}, true, false},
                                          {"stem case counts", {"A", "Zed", 1}, {"A", "bend", 1}, true, false},
                                          {"equal", {"A", "Bend", 1}, {"B", "Bend", 1}, false, false},
                                      });
}

// With four levels, the level loop runs while i + 2 <= 4, so it compares levels 1 and 2, diagram
// and group. With two levels it doesn't run at all, and P\Z precedes P\A through the stems A and
// B. For the weights {1} and {1, 0} only the first entry is compared, and the diagram decides.
TEST(TemplateOrders, ByDomain)
{
  ExpectOrder(
      TemplateDomainLess,
      {
          {"first weight", {"P\\S\\R\\L", "Z", 1, {1, 9}}, {"P\\S\\R\\L", "A", 1, {2, 0}}, true, false},
          {"weights over the shorter list, then diagram",
           {"P\\A\\R\\L", "Z", 1, {1}},
           {"P\\B\\R\\L", "A", 1, {1, 0}},
           true,
           false},
          {"collection is not compared", {"Z\\S\\R\\L", "Z", 1}, {"A\\S\\R\\L", "A", 1}, false, true},
          {"group", {"P\\S\\A\\L", "Z", 1}, {"P\\S\\B\\L", "A", 1}, true, false},
          {"label is not compared, sort weight is", {"P\\S\\R\\Z", "A", 1}, {"P\\S\\R\\A", "B", 2}, true, false},
          {"then the file stem", {"P\\S\\R\\L", "Bend", 1}, {"P\\S\\R\\L", "Curve", 1}, true, false},
          {"two levels compare no level", {"P\\Z", "A", 1}, {"P\\A", "B", 1}, true, false},
      });
}

// Here the loop runs while i + 1 <= 4, which brings in the label at level 3. There is no fallback
// to the sort weight or the stem, so records that differ only in those tie. With one level nothing
// is compared.
TEST(TemplateOrders, ByWeightsAndLevels)
{
  ExpectOrder(TemplateWeightsAndLevelsLess,
              {
                  {"weight", {"P\\S\\R\\L", "A", 1, {5}}, {"P\\S\\R\\L", "A", 1, {4}}, false, true},
                  {"label compared", {"P\\S\\R\\A", "Z", 9}, {"P\\S\\R\\B", "A", 1}, true, false},
                  {"collection not compared", {"A\\S\\R\\L", "A", 1}, {"B\\S\\R\\L", "B", 1}, false, false},
                  {"all equal", {"P\\S\\R\\L", "A", 1, {1}}, {"P\\S\\R\\L", "B", 2, {1}}, false, false},
                  {"one level", {"P", "A"}, {"Q", "B"}, false, false},
              });
}

// In the first case the sort weight and the stem both favour b, so only the rank can put a first.
TEST(TemplateOrders, BySearchRank)
{
  ExpectOrder(TemplateSearchRankLess, {
                                          {"rank", {"A", "Z", 9, {}, 1}, {"A", "A", 1, {}, 2}, true, false},
                                          {"then weight", {"A", "Z", 1, {}, 2}, {"A", "A", 2, {}, 2}, true, false},
                                          {"then stem", {"A", "Bend", 1, {}, 2}, {"A", "Curve", 1, {}, 2}, true, false},
                                      });
}

// These three orders use one key each. Equal use counts tie although the stems differ, and the
// name order ignores the sort weights 9 and 1. "Curve" precedes "bend" because capitals have the
// smaller codes.
TEST(TemplateOrders, ByUseRecencyAndName)
{
  ExpectOrder(TemplateUseCountGreater,
              {
                  {"more used first", {"A", "A", 1, {}, 0, 5}, {"A", "B", 1, {}, 0, 2}, true, false},
                  {"same count", {"A", "A", 1, {}, 0, 2}, {"A", "B", 1, {}, 0, 2}, false, false},
              });
  ExpectOrder(TemplateLastUseGreater,
              {
                  {"latest first", {"A", "A", 1, {}, 0, 0, 9}, {"A", "B", 1, {}, 0, 0, 3}, true, false},
              });
  ExpectOrder(TemplateNameLess, {
                                    {"stem", {"A", "Bend", 9}, {"A", "Curve", 1}, true, false},
                                    {"case counts", {"A", "bend"}, {"A", "Curve"}, false, true},
                                });
}

}  // namespace
