/*
 * Sends broadcast keys to a drawing through Ntfy_broadcast and checks what each one changes:
 * properties, the text height, a map of replacement names or issues written into XML. A test
 * prepares the drawing, broadcasts a key with a value and reads the state back. The
 * kBroadcastResources object carries what a key needs besides the drawing, such as the map or the
 * XML cursor, so it has to be filled before the broadcast.
 */
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/LayerFakes.h"
#include "markup/XmlCursor.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/styles/ksText.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace drawing_broadcast_keys_test {
namespace {
constexpr WORD kPropLabel = 18;
constexpr WORD kPropFormGroupName = 77;
constexpr WORD kPropPdfOutlineName = 79;
constexpr WORD kPropSceneType = 82;
constexpr WORD kPropFormSetName = 1003;
constexpr WORD kPropFormNavLabel = 1015;
constexpr char kGroupIssue[] =
    "Error: this form is configured to display in Case Manager. A Form Group Name must be specified.";
constexpr char kLengthIssue[] =
    "Error: the form or diagram name is too long. The name must be 35 or fewer characters in length.";

// formSetName is the property before the broadcast; navLabel and formSetNameAfter are what the
// drawing must hold after it.
struct UpgradeCase {
  const char* name;
  const char* value;
  const char* formSetName;
  const char* navLabel;
  const char* formSetNameAfter;
};

// The broadcast's value selects the branch. With "7" the navigation label takes the form-set name,
// or the drawing's name "North page" if there is none. With "1" the form-set name is cleared, and
// with "3" it stays. In all rows the label moves to the group name and the outline name is
// emptied.
TEST(DrawingBroadcastKeys, DocumentUpgrade)
{
  const UpgradeCase cases[] = {
      {"casebook without a form-set name", "7", "", "North page", ""},
      {"casebook with a form-set name", "7", "Intake", "Intake", "Intake"},
      {"form-set master", "1", "Intake", "North page", ""},
      {"other document", "3", "Intake", "North page", "Intake"},
  };
  for (const UpgradeCase& c : cases) {
    kDrawing drawing("North page", kDgmScale());
    drawing.SetProperty(kPropFormSetName, c.formSetName);
    drawing.SetProperty(kPropLabel, "North");
    drawing.SetProperty(kPropPdfOutlineName, "outline");
    kBroadcastResources resources;
    drawing.Ntfy_broadcast("DOCUPGRADE_VER_126", c.value, resources);
    EXPECT_EQ(drawing.Qry_Property(kPropFormNavLabel), c.navLabel) << c.name;
    EXPECT_EQ(drawing.Qry_Property(kPropFormGroupName), "North") << c.name;
    EXPECT_EQ(drawing.Qry_Property(kPropLabel), "") << c.name;
    EXPECT_EQ(drawing.Qry_Property(kPropPdfOutlineName), "") << c.name;
    EXPECT_EQ(drawing.Qry_Property(kPropFormSetName), c.formSetNameAfter) << c.name;
  }
}

// The same key in lower case is ignored, so the label stays where it was.
TEST(DrawingBroadcastKeys, KeysCompareWithCase)
{
  kDrawing drawing("d", kDgmScale());
  drawing.SetProperty(kPropLabel, "North");
  kBroadcastResources resources;
  drawing.Ntfy_broadcast("docupgrade_ver_126", "7", resources);
  EXPECT_EQ(drawing.Qry_Property(kPropLabel), "North");
  EXPECT_EQ(drawing.Qry_Property(kPropFormNavLabel), "");
}

TEST(DrawingBroadcastKeys, FixTextHeightRepairsTheDrawingsOwnText)
{
  // A full-size scale: a point height becomes the logical length of that many twips.
  kDrawing drawing("d", kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 1440));
  LOGFONT font{};
  InitDefaultLogFont(font);
  // The negative height is the state to be repaired. The check below looks at the sign alone, as
  // the exact height depends on the scale.
  font.lfHeight = -200;
  drawing.Qry_Style().Exec_EnsureText(font, 0, 0)->SetFont(font);
  kBroadcastResources resources;
  drawing.Ntfy_broadcast("FIX_TEXT_HEIGHT", "", resources);
  LOGFONT fixed{};
  ASSERT_TRUE(drawing.Qry_Style().Qry_Text()->Qry_Font(fixed));
  EXPECT_GT(fixed.lfHeight, 0);
}

// A plain name such as "Site" adds no entry. For a GUID name the entry leads from the old name to
// a different one of the same length; the test does not fix its exact text.
TEST(DrawingBroadcastKeys, GuidPreReplaceMapsOnlyAGuidName)
{
  std::map<std::string, std::string> names;
  kBroadcastResources resources;
  // The resources just point to the map, so it has to outlive the broadcast.
  resources.replacementMap = &names;
  kDrawing plain("Site", kDgmScale());
  plain.Ntfy_broadcast("GUIDS_PRE_REPLACE", "", resources);
  EXPECT_TRUE(names.empty());

  const std::string guid = "0f8fad5b-d9cb-469f-a165-70867728950e";
  kDrawing named(guid, kDgmScale());
  named.Exec_SetName(guid);
  named.Ntfy_broadcast("GUIDS_PRE_REPLACE", "", resources);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names.begin()->first, guid);
  EXPECT_EQ(names.begin()->second.size(), guid.size());
  EXPECT_NE(names.begin()->second, guid);
}

// Here the key itself carries the command and its value, and the separate value argument stays
// empty. "Value=A1" ends up in property 9.
TEST(DrawingBroadcastKeys, AFileNameCommandSetsTheFileNameOnly)
{
  CallLog log;
  kDrawing drawing("d", kDgmScale());
  drawing.Exec_AddLayer("A")->Exec_AddShape(std::make_unique<FakeMember>(SRect(), &log), false);
  // Clears whatever adding the shape has logged, so that an empty log at the end proves the
  // broadcast did not reach the shape.
  log.clear();
  kBroadcastResources resources;
  drawing.Ntfy_broadcast("Cmd=filename;Value=A1", "", resources);
  EXPECT_EQ(drawing.Qry_Property(9), "A1");
  EXPECT_TRUE(log.empty());
}

struct ValidationCase {
  const char* name;
  const char* sceneType;
  bool showInManager;
  const char* groupName;
  std::size_t nameLength;
  std::vector<std::string> issues;
};

// The group name is demanded when the scene type is "1", the flag is set and the name is empty;
// type "2" with the same flag passes. The length limit holds for types "1" and "3" alike: 35
// characters pass and 36 do not.
TEST(DrawingBroadcastKeys, FormValidation)
{
  const ValidationCase cases[] = {
      {"35 characters pass", "1", false, "", 35, {}},
      {"36 characters", "3", false, "", 36, {kLengthIssue}},
      {"both, group first", "1", true, "", 40, {kGroupIssue, kLengthIssue}},
      {"with a group name", "1", true, "Group", 10, {}},
      {"not a form page", "2", true, "", 10, {}},
  };
  for (const ValidationCase& c : cases) {
    kDrawing drawing("d", kDgmScale());
    drawing.SetProperty(kPropSceneType, c.sceneType);
    drawing.SetFlag(kDrawing::kFlagSet, 2, c.showInManager);
    drawing.SetProperty(kPropFormGroupName, c.groupName);
    // The drawing's own name is just "d", so a length issue can come from nothing but this
    // property.
    drawing.SetProperty(kPropFormSetName, std::string(c.nameLength, 'n'));
    XmlCursor xml;
    ASSERT_TRUE(xml.Parse("<Issues/>"));
    ASSERT_TRUE(xml.FindNext("Issues"));
    // The cursor has to stand inside Issues, so that the broadcast's FormIssue elements become its
    // children.
    ASSERT_TRUE(xml.Enter());
    // The cursor travels as an integer, so the compiler cannot check its type: it has to be the
    // address of a living XmlCursor.
    kBroadcastResources resources(nullptr, reinterpret_cast<std::intptr_t>(&xml));
    drawing.Ntfy_broadcast("FORM_VALIDATE_PROPERTIES", "", resources);
    // The broadcast has used the cursor for writing, so reading starts again from the top of the
    // document.
    xml.Reset();
    ASSERT_TRUE(xml.FindNext("Issues"));
    std::vector<std::string> issues;
    while (xml.FindChild("FormIssue"))
      issues.push_back(xml.ChildData());
    EXPECT_EQ(issues, c.issues) << c.name;
  }
}
}  // namespace
}  // namespace drawing_broadcast_keys_test
