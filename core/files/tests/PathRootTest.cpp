/*
 * Checks GetPathRoot against a table of paths and their roots: a separator that follows the root
 * is kept as part of it, and without one the whole path comes back.
 */
#include "core/files/PathRoot.h"

#include <gtest/gtest.h>

namespace {

TEST(PathRootTest, RootsOfDrivesSharesAndPlainPaths)
{
  const struct {
    const char* path;
    const char* root;
  } cases[] = {
      {R"(\\server\share\dir\f)", R"(\\server\share\)"},
      {R"(\\server)", R"(\\server)"},
      {R"(\\server\share)", R"(\\server\share)"},
      {R"(\\server\share\)", R"(\\server\share\)"},
      {"//server/share/dir", "//server/share/"},
      {R"(\/server/share\x)", R"(\/server/share\)"},
      {R"(C:\a\b)", R"(C:\)"},
      {"/home/u/x", "/"},
      {"name", "name"},
      {"", ""},
      {R"(\\sérvér\pärt\x)", R"(\\sérvér\pärt\)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetPathRoot(c.path), c.root) << c.path;
}

TEST(PathRootTest, LooksOnlyAtTheFirst259Characters)
{
  // The separator lies past the copied part, so the copy is kept whole.
  const std::string longName(259, 'a');
  EXPECT_EQ(GetPathRoot(longName + "/x"), longName);
  // In UTF-8 é takes two bytes, so these 259 characters are 260 bytes: the limit counts
  // characters, not bytes.
  const std::string wide(258, 'e');
  EXPECT_EQ(GetPathRoot("é" + wide + "/x"), "é" + wide);
}

}  // namespace
