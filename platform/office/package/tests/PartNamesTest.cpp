/*
 * Checks the translation between the names of zip entries, the names of parts and the targets that
 * relationships write. Tables of labelled cases drive the refusals and the target resolution, so a
 * new case needs only a new row. Each target row is used in both directions: resolved to its part,
 * then rebuilt from that part and resolved again.
 */
#include "office/package/PartNames.h"

#include "office/package/PackageError.h"

#include <gtest/gtest.h>

namespace office {
namespace {

struct EntryCase {
  const char* label;
  const char* entry;
};

class RefusedEntryNames : public testing::TestWithParam<EntryCase> {};

TEST_P(RefusedEntryNames, Throw)
{
  EXPECT_THROW(PartNameOfEntry(GetParam().entry), PackageError);
}

// The climbing case goes one folder down and two up, so it ends above the root although it does
// not start with "..".
INSTANTIATE_TEST_SUITE_P(PartNames, RefusedEntryNames,
                         testing::Values(EntryCase{"Absolute", "/etc/passwd"}, EntryCase{"Climbing", "ppt/../../x.xml"},
                                         EntryCase{"Dot", "ppt/./x.xml"}, EntryCase{"EmptySegment", "ppt//x.xml"},
                                         EntryCase{"Backslash", "ppt\\x.xml"}, EntryCase{"Empty", ""}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(PartNames, EntryAndPartNamesMapBothWays)
{
  EXPECT_EQ(PartNameOfEntry("ppt/slides/slide1.xml"), "/ppt/slides/slide1.xml");
  EXPECT_EQ(EntryOfPartName("/ppt/slides/slide1.xml"), "ppt/slides/slide1.xml");
}

struct TargetCase {
  const char* label;
  const char* source;
  const char* target;
  const char* part;
};

class Targets : public testing::TestWithParam<TargetCase> {};

TEST_P(Targets, ResolveAgainstTheSourceFolder)
{
  EXPECT_EQ(ResolveTarget(GetParam().source, GetParam().target), GetParam().part);
}

// Compares the resolved part and not the relative text, because several texts can name one part:
// the "Absolute" row's target starts at the root, and a relative one would serve as well.
TEST_P(Targets, RelativeTargetResolvesBack)
{
  const auto relative = RelativeTarget(GetParam().source, GetParam().part);
  EXPECT_EQ(ResolveTarget(GetParam().source, relative), GetParam().part) << relative;
}

INSTANTIATE_TEST_SUITE_P(
    PartNames, Targets,
    testing::Values(TargetCase{"PackageRoot", "/", "ppt/presentation.xml", "/ppt/presentation.xml"},
                    TargetCase{"SameFolder", "/ppt/presentation.xml", "slides/slide1.xml", "/ppt/slides/slide1.xml"},
                    TargetCase{"Sibling", "/ppt/slides/slide1.xml", "../slideLayouts/slideLayout2.xml",
                               "/ppt/slideLayouts/slideLayout2.xml"},
                    TargetCase{"Absolute", "/ppt/slides/slide1.xml", "/ppt/media/image1.png", "/ppt/media/image1.png"},
                    TargetCase{"ToRoot", "/ppt/slides/slide1.xml", "../../docProps/app.xml", "/docProps/app.xml"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PartNames, TargetAboveTheRootThrows)
{
  // The source's folder is two deep, so two ".." reach the root, as in the "ToRoot" row, and the
  // third leaves it.
  EXPECT_THROW(ResolveTarget("/ppt/slides/slide1.xml", "../../../x.xml"), PackageError);
}

TEST(PartNames, RelativeTargetIsWhatOfficeSuitesWrite)
{
  EXPECT_EQ(RelativeTarget("/ppt/slides/slide1.xml", "/ppt/slideLayouts/slideLayout1.xml"),
            "../slideLayouts/slideLayout1.xml");
  EXPECT_EQ(RelativeTarget("/ppt/presentation.xml", "/ppt/slides/slide1.xml"), "slides/slide1.xml");
}

TEST(PartNames, RelationshipsPartAndExtension)
{
  EXPECT_EQ(RelationshipsPartOf("/"), "/_rels/.rels");
  EXPECT_EQ(RelationshipsPartOf("/ppt/slides/slide1.xml"), "/ppt/slides/_rels/slide1.xml.rels");
  EXPECT_EQ(ExtensionOf("/ppt/media/image1.PNG"), "png");
  // A dot in a folder's name starts no extension; only the last segment counts.
  EXPECT_EQ(ExtensionOf("/ppt.d/media/image"), "");
}

}  // namespace
}  // namespace office
