/*
 * Exercises the editor's implementation of the dialog services against a temporary profile, a
 * temporary folder, temporary globals and a recorder in place of message boxes. Each test sets up
 * the surroundings it needs before it creates the services object. The message test also replaces
 * a global display setting and has to put it back at the end.
 */
#include "templates/properties/EditorTemplatePropertiesServices.h"

#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/testing/TempGlobals.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

using namespace template_properties;

namespace {

TEST(EditorTemplatePropertiesServices, DefaultFolderLivesInTheProfile)
{
  TempProfile profile("[PrivTemplates]\nDefaultTemplateFolder=/lib/a\n");
  EditorTemplatePropertiesServices services;
  EXPECT_EQ(services.DefaultTemplateFolder(), "/lib/a");
  services.SetDefaultTemplateFolder("/lib/b");
  // A second services object reads the value, which shows that it was stored in the profile and
  // not just remembered by the first.
  EXPECT_EQ(EditorTemplatePropertiesServices().DefaultTemplateFolder(), "/lib/b");
}

TEST(EditorTemplatePropertiesServices, FoldersOnDisk)
{
  TempFolder folder;
  const std::filesystem::path root = folder.Path();
  EditorTemplatePropertiesServices services;
  EXPECT_TRUE(services.FoldersBelow(root.string()).empty());
  // Neither "a" nor "a/b" exists yet, so this also covers the creation of a missing parent.
  EXPECT_TRUE(services.EnsureFolder((root / "a" / "b").string()));
  EXPECT_TRUE(services.IsFolder((root / "a" / "b").string()));
  EXPECT_FALSE(services.IsFolder((root / "c").string()));
  std::vector<std::string> below = services.FoldersBelow(root.string());
  // Sorting makes the checks independent of the order in which the folders are found; "a" then
  // comes before "a/b".
  std::sort(below.begin(), below.end());
  // Two entries mean that nested folders are listed at every depth and that the root itself is
  // not.
  ASSERT_EQ(below.size(), 2u);
  EXPECT_NE(below[0].find("a"), std::string::npos);
  EXPECT_NE(below[1].find("b"), std::string::npos);
}

TEST(EditorTemplatePropertiesServices, CustomFolderAndLabelsComeFromTheGlobals)
{
  TempGlobals globals;
  EditorTemplatePropertiesServices services;
  EXPECT_EQ(services.CustomTemplatesFolder(), globals->GetFolders().customCanonical);
  EXPECT_FALSE(services.CustomTemplatesFolder().empty());
  EXPECT_EQ(services.LayerLabel("Streets"), "Streets");
}

TEST(EditorTemplatePropertiesServices, MessagesCarryTheirArgumentAndIcon)
{
  TempProfile profile;
  TempGlobals globals;
  FakeStringTable strings;
  strings.Set(40826, "Not a valid folder: %1");
  strings.Set(133, "Please specify a label.");
  // The earlier query is kept because the replacement would otherwise stay in force for later
  // tests.
  const IntSettingQuery previousDisplay = SetMessageDisplayQuery([] { return 1; });
  ModuleHooks hooks;
  {
    // The inner scope ends the application object and the recorder before the display query is
    // restored.
    CAppCommon app{hooks};
    MessageBoxRecorder boxes;
    EditorTemplatePropertiesServices services;
    services.ShowMessage(40826, "/nowhere", MessageIcon::kNone);
    services.ShowMessage(133, "", MessageIcon::kWarning);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].first, "Not a valid folder: /nowhere");
    EXPECT_EQ(boxes.shown[0].second & MB_ICONWARNING, 0u);
    EXPECT_EQ(boxes.shown[1].first, "Please specify a label.");
    EXPECT_EQ(boxes.shown[1].second & MB_ICONWARNING, MB_ICONWARNING);
  }
  SetMessageDisplayQuery(previousDisplay);
}

}  // namespace
