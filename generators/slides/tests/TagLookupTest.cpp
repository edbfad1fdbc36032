/*
 * Checks how a tag is found by a prefix and a qualifier, first on a bare tag list through a table
 * of cases and then on a shape's own tags. The first tag in list order that fits gives the value,
 * and the answer is an empty string when none fits. A name fits when it is the prefix itself or
 * when the rest after the prefix begins the qualifier.
 */
#include "generators/slides/TagLookup.h"

#include "tests/support/FakeSlideShapes.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace generators {
namespace {

TEST(TagLookup, ThePrefixAndTheQualifierMatchWithoutRegardToCase)
{
  using TagList = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    const char* name;
    TagList tags;
    const char* prefix;
    const char* qualifier;
    const char* value;
  };
  const TagList exactFirst{{"FRAMECOLOR", "0,0,255"}, {"FRAMECOLORSECRET", "255,0,0"}};
  // With FrameColor and Secret, the rest C does not begin the qualifier, but the S of the second
  // tag does, so 255,0,0 comes back before the exact name at the end is reached.
  const TagList byLetter{{"FRAMECOLORC", "0,255,0"}, {"FRAMECOLORS", "255,0,0"}, {"FRAMECOLOR", "1,1,1"}};
  for (const Case& c : {
           Case{"the exact name ahead answers a qualifier", exactFirst, "FrameColor", "SECRET", "0,0,255"},
           Case{"the exact name ahead answers another", exactFirst, "FrameColor", "Unclassified", "0,0,255"},
           Case{"the exact name ahead answers none", exactFirst, "FrameColor", "", "0,0,255"},
           Case{"a letter matches the word it begins", byLetter, "FrameColor", "Secret", "255,0,0"},
           Case{"in any case", byLetter, "framecolor", "secret", "255,0,0"},
           Case{"the other letter", byLetter, "FrameColor", "CONFIDENTIAL", "0,255,0"},
           Case{"an empty qualifier matches only the exact name", byLetter, "FrameColor", "", "1,1,1"},
           Case{"a rest longer than the qualifier", {{"FRAMECOLORSECRET", "x"}}, "FrameColor", "SEC", ""},
           Case{"another prefix", exactFirst, "Group", "", ""},
           Case{"no tags", {}, "FrameColor", "SECRET", ""},
       })
  {
    FakeTags tags;
    tags.items = c.tags;
    EXPECT_EQ(GetTag(tags, c.prefix, c.qualifier), c.value) << c.name;
  }
}

TEST(TagLookup, ShapesAndSlidesAnswerFromTheirOwnTags)
{
  FakeShapes shapes;
  FakeShape& shape = shapes.Add(0, 0, 10, 10);
  shape.tags.Add("Group", "A");
  EXPECT_EQ(GetShapeTag(shape, "GROUP", ""), "A");
  EXPECT_EQ(GetShapeTag(shape, "SlideName", ""), "");
}

}  // namespace
}  // namespace generators
