/*
 * Checks how a chosen folder is trimmed and when a help request opens the help file. Both tests
 * install lambdas in place of the shared services, call the public function and compare what the
 * lambdas recorded. Each puts the previous services back at its end, because the lambdas refer to
 * locals that die with the test.
 */
#include "core/seams/desktop/FolderPicker.h"

#include "core/language/ShowHelp.h"

#include <gtest/gtest.h>

namespace {
TEST(FolderPicker, TrimsTrailingSeparatorsAndPassesArguments)
{
  std::string answer;
  std::string seenTitle;
  std::string seenInitial;
  unsigned seenFlags = 0;
  const FolderPicker previous =
      SetFolderPicker([&](void*, const std::string& title, unsigned flags, const std::string& initial) {
        seenTitle = title;
        seenFlags = flags;
        seenInitial = initial;
        return answer;
      });
  // The second row ends in two backslashes once the escapes are read, so it shows that a whole run
  // of separators goes.
  const struct {
    const char* chosen;
    const char* result;
  } cases[] = {{"/home/u/diagrams/", "/home/u/diagrams"},
               {"/home/u/x\\\\", "/home/u/x"},
               {"/srv", "/srv"},
               {"/", "/"},
               {"", ""}};
  for (const auto& c : cases) {
    answer = c.chosen;
    EXPECT_EQ(BrowseForFolder(nullptr, "Pick", 0x41, "/start"), c.result) << c.chosen;
  }
  EXPECT_EQ(seenTitle, "Pick");
  EXPECT_EQ(seenFlags, 0x41u);
  EXPECT_EQ(seenInitial, "/start");
  SetFolderPicker({});
  EXPECT_EQ(BrowseForFolder(nullptr, "Pick", 0, ""), "");
  SetFolderPicker(previous);
}

TEST(ShowHelp, OpensTheHelpFileForContextAndTopicKindsOnly)
{
  std::vector<std::string> opened;
  const HelpOpener previousOpener = SetHelpOpener([&opened](const std::string& path) {
    opened.push_back(path);
    return true;
  });
  const HelpFileSource previousSource = SetHelpFileSource({});
  EXPECT_FALSE(ShowHelp(1, 100));  // no help file known
  SetHelpFileSource([] { return std::string("/opt/prog/help/quenda.html"); });
  const struct {
    int kind;
    bool opens;
  } cases[] = {{1, true}, {11, true}, {0, false}, {2, false}, {12, false}};
  for (const auto& c : cases)
    EXPECT_EQ(ShowHelp(c.kind, 7), c.opens) << c.kind;
  // Kinds 1 and 11 opened the file, hence two entries; the earlier call without a help file added
  // none.
  EXPECT_EQ(opened, (std::vector<std::string>{"/opt/prog/help/quenda.html", "/opt/prog/help/quenda.html"}));
  // With an opener that reports failure, even kind 1 must answer false.
  SetHelpOpener([](const std::string&) { return false; });
  EXPECT_FALSE(ShowHelp(1, 7));
  SetHelpOpener(previousOpener);
  SetHelpFileSource(previousSource);
}
}  // namespace
