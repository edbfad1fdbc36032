/*
 * Pins the naming rules of MakeAttachmentElementName, which turns a file path into an element name
 * for a compound file. The table cases pass empty predicates, so no name counts as taken and only
 * the cutting and cleaning of title and extension shows. The numbering tests pass predicates that
 * report names as taken in the saved and then the temporary storage, and check which names are
 * asked and when the search ends.
 */
#include "casebook/attachments/AttachmentStorage.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace casebook_attachment_name_test {
namespace {

struct NameCase {
  // gtest uses this as the test name suffix, so it must be unique and free of spaces and
  // punctuation.
  const char* name;
  std::string path;
  std::string expected;
};

class ElementName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ElementName, FollowsTheTitleAndExtensionRules)
{
  const auto name = MakeAttachmentElementName(GetParam().path, {}, {});
  ASSERT_TRUE(name);
  EXPECT_EQ(*name, GetParam().expected);
  // Compound file element names hold at most 31 characters; 25 for the title, a dot and four for
  // the extension make 30.
  EXPECT_LE(name->size(), 31u);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ElementName,
    ::testing::Values(NameCase{"FourLetterExtensionKept", "/photos/IMG_0001.jpeg", "IMG_0001.jpeg"},
                      NameCase{"LongExtensionCutToFour", "/docs/notes.abcdef", "notes.abcd"},
                      NameCase{"TitleCutTo25", "/x/" + std::string(30, 't') + ".png", std::string(25, 't') + ".png"},
                      NameCase{"BangBecomesDot", "/x/a!b.png", "a.b.png"},
                      NameCase{"WindowsFolders", "C:\\pictures\\scene.gif", "scene.gif"},
                      NameCase{"NoExtension", "/x/README", "README"}),
    [](const auto& info) { return info.param.name; });

TEST(ElementNameNumbering, CountsOnThroughTheSavedThenTheTemporaryStorage)
{
  const std::string title(25, 'p');
  // The number takes its room from the title: 20 letters plus "_0000" are again 25 characters.
  const std::string numbered = std::string(20, 'p');
  const std::set<std::string> saved{title + ".png", numbered + "_0000.png"};
  const std::set<std::string> temporary{numbered + "_0001.png", title + ".png"};
  std::vector<std::string> askedTemporary;
  const auto name = MakeAttachmentElementName(
      "/x/" + title + ".png", [&](const std::string& n) { return saved.count(n) > 0; },
      [&](const std::string& n) {
        askedTemporary.push_back(n);
        return temporary.count(n) > 0;
      });
  ASSERT_TRUE(name);
  EXPECT_EQ(*name, numbered + "_0002.png");
  // The temporary storage is asked from the name the saved one left, with the same counter.
  EXPECT_EQ(askedTemporary, (std::vector<std::string>{numbered + "_0001.png", numbered + "_0002.png"}));
}

TEST(ElementNameNumbering, FirstCollisionGetsNumberZero)
{
  const auto name =
      MakeAttachmentElementName("/x/scene.png", [](const std::string& n) { return n == "scene.png"; }, {});
  EXPECT_EQ(name, std::optional<std::string>("scene_0000.png"));
}

TEST(ElementNameNumbering, GivesUpAfterAThousandNumberedNames)
{
  int asked = 0;
  const auto name = MakeAttachmentElementName("/x/scene.png",
                                              [&](const std::string&) {
                                                ++asked;
                                                return true;
                                              },
                                              {});
  EXPECT_FALSE(name);
  // One question for the plain name, then one for each number from 0000 to 0999.
  EXPECT_EQ(asked, 1001);
}

}  // namespace
}  // namespace casebook_attachment_name_test
