#include "print/PaperSources.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(PaperSourcesTest, ACodeTakesThePrintersSpellingOfItsSource)
{
  const std::vector<std::string> offered = {"Auto", "main", "bottom", "by-pass-tray", "large-capacity"};
  const struct {
    const char* name;
    int code;
    const char* source;
  } cases[] = {
      {"automatic", 7, "Auto"},
      {"upper bin as the main tray", 1, "main"},
      {"lower bin", 2, "bottom"},
      {"manual feed as the by-pass tray", 4, "by-pass-tray"},
      {"large capacity", 11, "large-capacity"},
      {"a code the printer lacks", 5, ""},
      {"a code without a name", 15, ""},
      {"leave the printer's value", -1, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PaperSourceName(c.code, offered), c.source) << c.name;
}

TEST(PaperSourcesTest, ANameGivesItsCode)
{
  const struct {
    const char* name;
    int code;
  } cases[] = {
      {"auto", 7},   {"AUTO", 7},     {"top", 1},
      {"main", 1},   {"bottom", 2},   {"middle", 3},
      {"manual", 4}, {"envelope", 5}, {"large-capacity", 11},
      {"tray-7", 0}, {"", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PaperSourceCode(c.name), c.code) << c.name;
}

TEST(PaperSourcesTest, EveryNamedCodeComesBackFromItsName)
{
  for (const int code : {1, 2, 3, 4, 5, 7, 11}) {
    const std::string name =
        PaperSourceName(code, {"top", "bottom", "middle", "manual", "envelope", "auto", "large-capacity"});
    ASSERT_FALSE(name.empty()) << code;
    EXPECT_EQ(PaperSourceCode(name), code) << name;
  }
}

}  // namespace
