/*
 * Checks how an icon layer is brought into line with a list of template files: icons are added,
 * rebuilt, kept or removed until they match the list. The fixture writes real files, whose times
 * and existence matter, while a fake loader supplies the documents by path and records each load.
 * Shape identifiers and addresses then tell a kept icon from one rebuilt in place or made anew.
 * The last test runs the same update through a drawing that holds several layers.
 */
#include "core/testing/TempGlobals.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/iconlayers/kIconLayer.h"
#include "drawing/tests/IconFakes.h"
#include "drawing/tests/LayerFakes.h"
#include "drawing/tests/LoadedFileFakes.h"
#include "shapes/styles/ksText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempProfile.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace icon_layer_templates_test {
namespace {
namespace fs = std::filesystem;
constexpr WORD kPropFile = 8;
constexpr WORD kPropLabel = 18;
constexpr WORD kPropDescription = 19;
constexpr WORD kPropTimeStamp = 29;
const SIZE kIconSize{80, 20};

class TemplateIconsTest : public ::testing::Test {
protected:
  TemplateIconsTest() { fs::create_directories(folder); }

  // A template file of the folder whose one diagram has a description and an icon label; `docType`
  // makes it a casebook or zeruriz instead.
  std::string Template(const std::string& name, int docType = 0)
  {
    // The file on disk holds just its name as text; the document comes from the loader's entry for
    // the same path. The entry copies name and docType because it runs after this method has
    // returned, and it builds a fresh document for each load.
    const std::string path = (folder / name).string();
    WriteWholeFile(path, name);
    loader.files[path] = [name, docType] {
      auto document = std::make_shared<WorkbookDocument>(docType);
      auto scene = std::make_unique<kDrawing>("Scene", kDgmScale());
      scene->SetPropertyInt(82, 3);
      scene->SetProperty(kPropDescription, "about " + name);
      scene->SetProperty(30, "icon of " + name);
      scene->Exec_AddLayer("Main")->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 100, 100, 0)), false);
      document->drawings.Exec_AppendDrawing(std::move(scene));
      return document;
    };
    return path;
  }
  // Gives 1 when the layer changed, however many icons that took, and 0 when it was already up to
  // date.
  int Sync(const std::vector<std::string>& files) { return layer.Exec_SyncTemplateIcons(files, kIconSize, style); }
  std::vector<std::string> Files() const
  {
    std::vector<std::string> files;
    for (const auto& icon : layer.Qry_Shapes().Qry_Members())
      files.push_back(fs::path(icon->Qry_Property(kPropFile)).filename().string());
    return files;
  }
  std::vector<DWORD> Ids() const { return MemberIds(layer); }
  // Moves the file's modification time by the seconds.
  static void Touch(const std::string& file, int seconds)
  {
    // Shifting the recorded time spares the tests from waiting for the clock to move on.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(seconds));
  }
  // The user-interface strings of the program's English string file.
  void LanguageStrings(const std::string& text)
  {
    const fs::path language = fs::path(globals->GetPgmFldr()) / "Lang" / "EN";
    fs::create_directories(language);
    WriteWholeFile(language / "DrvString_EN.ini", text);
    // The refresh comes after the write because globals existed before this file did.
    globals->RefreshIniSettings();
  }

  TempProfile profile;
  TempGlobals globals;
  ScopedFileLoader loader;
  // Initialised from globals, so it must stay declared after it.
  fs::path folder = globals.Root() / "Templates" / "Police";
  ScopedIconMaker icons;
  kIconLayer layer{"IconsLayer1"};
  ksText style;
};

TEST_F(TemplateIconsTest, ATemplateIconCarriesTheFileItsSceneAndATimeStamp)
{
  const std::string file = Template("Crash.kvd");
  ASSERT_EQ(Sync({file}), 1);
  ASSERT_EQ(layer.Qry_Shapes().Qry_Count(), 1u);
  const kShape& icon = *layer.Qry_Shapes().Qry_Members().front();
  EXPECT_EQ(icon.Qry_Property(kPropFile), file);
  EXPECT_EQ(icon.Qry_Property(kPropDescription), "about Crash.kvd");
  EXPECT_EQ(icon.Qry_Property(kPropLabel), "icon of Crash.kvd") << "the scene's icon label without a string";
  EXPECT_EQ(icon.Qry_Property(kPropTimeStamp), TemplateTimeStamp(file));
  const std::string stamp = TemplateTimeStamp(file);
  // Eight characters, a blank and six more make the 15.
  ASSERT_EQ(stamp.size(), 15u) << stamp;
  EXPECT_EQ(stamp[8], ' ');
  EXPECT_EQ(IconPictureSize(icon), (std::pair<LONG, LONG>{75, 75})) << "[BaseDrawings] IconHeight defaults to 75";

  // The template itself stays untouched, so its time stamp can't reveal the change. The size going
  // from 75 to 40 proves that the picture was rendered again and not just relabelled.
  WriteWholeFile(profile.File(), "[BaseDrawings]\nIconHeight=40\n");
  // The section name ends in the template's folder and the key is the file name without its
  // extension: Police/Crash.kvd is looked up as Crash in [TemplateLabel_Police].
  LanguageStrings("[TemplateLabel_Police]\nCrash=Crash scene\n");
  EXPECT_EQ(TemplateLabel(file), "Crash scene");
  ASSERT_EQ(Sync({file}), 1) << "a new label rebuilds the icon";
  // Fetched again, since the rebuild may have replaced the shape that icon refers to.
  const kShape& labelled = *layer.Qry_Shapes().Qry_Members().front();
  EXPECT_EQ(labelled.Qry_Property(kPropLabel), "Crash scene");
  EXPECT_EQ(IconPictureSize(labelled), (std::pair<LONG, LONG>{40, 40}));
}

TEST_F(TemplateIconsTest, AChangedFileIsRebuiltInPlaceAndAnUnchangedOneKept)
{
  const std::string a = Template("A.kvd");
  const std::string b = Template("B.kvd");
  ASSERT_EQ(Sync({a}), 1);
  ASSERT_EQ(Sync({a, b}), 1);
  const std::vector<DWORD> ids = Ids();
  ASSERT_EQ(Files(), (std::vector<std::string>{"A.kvd", "B.kvd"}));
  // Comparing addresses shows that the very same object stays, which equal properties alone would
  // not.
  const kShape* kept = layer.Qry_Shapes().Qry_Members().front().get();
  const std::size_t loads = loader.loads.size();

  EXPECT_EQ(Sync({a, b}), 0);
  EXPECT_EQ(loader.loads.size(), loads) << "nothing was loaded again";
  EXPECT_EQ(layer.Qry_Shapes().Qry_Members().front().get(), kept);

  // An hour back, not forward: a time stamp that merely differs has to cause a rebuild, even when
  // the file looks older than its icon. Only B may be loaded again, hence one load more.
  Touch(b, -3600);
  EXPECT_EQ(Sync({a, b}), 1);
  EXPECT_EQ(Ids(), ids) << "same identifiers, same places";
  EXPECT_EQ(Files(), (std::vector<std::string>{"A.kvd", "B.kvd"}));
  EXPECT_EQ(layer.Qry_Shapes().Qry_Members().back()->Qry_Property(kPropTimeStamp), TemplateTimeStamp(b));
  EXPECT_EQ(layer.Qry_Shapes().Qry_Members().front().get(), kept);
  EXPECT_EQ(loader.loads.size(), loads + 1);
}

TEST_F(TemplateIconsTest, NewIconsTakeTheirPlaceInTheListsOrder)
{
  const std::string a = Template("A.kvd");
  const std::string b = Template("B.kvd");
  const std::string c = Template("C.kvd");
  const std::string d = Template("D.kvd");
  ASSERT_EQ(Sync({a, b, c}), 1);
  EXPECT_EQ(Files(), (std::vector<std::string>{"A.kvd", "B.kvd", "C.kvd"})) << "a fresh layer";
  // Leaves A and C, so that the next call has to insert D before the first icon and B between two
  // existing ones; appending new icons would give A, C, D, B.
  ASSERT_EQ(Sync({a, c}), 1);
  ASSERT_EQ(Sync({d, a, b, c}), 1);
  EXPECT_EQ(Files(), (std::vector<std::string>{"D.kvd", "A.kvd", "B.kvd", "C.kvd"})) << "first and between";
}

TEST_F(TemplateIconsTest, IconsOfFilesGoneUnlistedOrWithoutATimeStampAreRemoved)
{
  const std::string a = Template("A.kvd");
  const std::string b = Template("B.kvd");
  const std::string c = Template("C.kvd");
  ASSERT_EQ(Sync({a, b, c}), 1);
  ASSERT_EQ(Files(), (std::vector<std::string>{"A.kvd", "B.kvd", "C.kvd"}));

  // B still exists on disk; being absent from the list is enough to lose its icon.
  EXPECT_EQ(Sync({a, c}), 1);
  EXPECT_EQ(Files(), (std::vector<std::string>{"A.kvd", "C.kvd"}));
  // The reverse case: C stays listed but is gone from the disk and from the loader.
  fs::remove(c);
  loader.files.erase(c);
  EXPECT_EQ(Sync({a, c}), 1) << "a listed file whose status cannot be read";
  EXPECT_EQ(Files(), std::vector<std::string>{"A.kvd"});

  // An icon without a time stamp is dropped and its file handled as new, so the identifier
  // changes. A rebuild after a changed file time keeps it instead.
  const DWORD stale = Ids().front();
  layer.Qry_Shapes().Qry_Members().front()->SetProperty(kPropTimeStamp, "");
  EXPECT_EQ(Sync({a}), 1);
  ASSERT_EQ(Files(), std::vector<std::string>{"A.kvd"}) << "made again as a new icon";
  EXPECT_NE(Ids().front(), stale);
}

TEST_F(TemplateIconsTest, ACasebookAmongTheTemplatesIsSetAsideAndAnUnreadableFileLeftAlone)
{
  // Document types 1 and 2 are renamed with the suffix .NotTemplate and get no icon, while type 5
  // gets one.
  const std::string casebook = Template("Case.kvd", 1);
  const std::string zeruriz = Template("Forms.kvd", 2);
  const std::string other = Template("Other.kvd", 5);
  // On disk but without a loader entry, so loading it fails; it must be logged and must not be
  // renamed like a casebook.
  const std::string unreadable = (folder / "Locked.kvd").string();
  WriteWholeFile(unreadable, "locked");
  LogCapture capture;
  EXPECT_EQ(Sync({casebook, zeruriz, unreadable, other}), 1);
  EXPECT_EQ(Files(), std::vector<std::string>{"Other.kvd"}) << "any other document type is a template";
  EXPECT_FALSE(fs::exists(casebook));
  EXPECT_TRUE(fs::exists(casebook + ".NotTemplate"));
  EXPECT_TRUE(fs::exists(zeruriz + ".NotTemplate"));
  EXPECT_TRUE(fs::exists(unreadable)) << "a file that does not load keeps its name";
  EXPECT_FALSE(fs::exists(unreadable + ".NotTemplate"));
  EXPECT_NE(capture.Text().find("Locked.kvd"), std::string::npos);
}

TEST_F(TemplateIconsTest, TheDrawingReportsWhetherAnyTemplateLayerChanged)
{
  const std::string a = Template("A.kvd");
  kDrawing icons("*Icons*", kDgmScale());
  icons.Exec_AppendLayer(std::make_unique<kIconLayer>("First"));
  icons.Exec_AddLayer("Plain")->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 1, 1, 0)), false);
  icons.Exec_AppendLayer(std::make_unique<kIconLayer>("Second"));
  // Both icon layers receive the whole list, yet the result is 1 and not a count of the changed
  // layers.
  EXPECT_EQ(icons.Exec_UpdateIconLayers({a}, kIconSize, style), 1);
  EXPECT_EQ(icons.Qry_Layer("First")->Qry_Shapes().Qry_Count(), 1u);
  EXPECT_EQ(icons.Qry_Layer("Second")->Qry_Shapes().Qry_Count(), 1u);
  EXPECT_EQ(icons.Qry_Layer("Plain")->Qry_Shapes().Qry_Count(), 1u) << "a plain layer is no palette";
  EXPECT_EQ(icons.Exec_UpdateIconLayers({a}, kIconSize, style), 0);
}
}  // namespace
}  // namespace icon_layer_templates_test
