/*
 * Runs the template icon code against real files in temporary folders: template files are written
 * with the flat writer, an icon drawing is requested for their folder, and the icons listed and
 * the cache file left behind are checked. Whether a cache was reused or rewritten is judged by its
 * modification time, so the tests shift file times before the second request. The fixture installs
 * a casebook loader and an icon maker for the whole process and restores the earlier ones. Further
 * tests cover symbol workbooks, single icons as text, and the reload message.
 */
#include "casebook/templates/TemplateIcons.h"

#include "afx/MessageTarget.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/CasebookFileLoading.h"
#include "casebook/storage/DocumentLoading.h"
#include "casebook/tests/CasebookTestParts.h"
#include "core/display/LibraryIconMetrics.h"
#include "core/globals/CKVSettings.h"
#include "core/seams/casebook/CasebookFileLoader.h"
#include "core/seams/desktop/ActiveWindowParent.h"
#include "core/seams/libraries/TemplateIconCacheServices.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/SerialClassTable.h"
#include "core/testing/TempGlobals.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/iconlayers/kIconLayer.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/ShapeFamilyServices.h"
#include "shapes/styles/ksText.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

// The icon symbol of a later subsystem, stood in for by a shape that keeps what it was made of and
// travels through files with its properties.
class kIcon : public kShape {
  DECLARE_SERIAL(kIcon)

public:
  kIcon() = default;
  std::unique_ptr<kShape> Clone() const override
  {
    // The copy receives the properties and the id but not the members, so an icon that was cloned
    // has an empty member list.
    auto copy = std::make_unique<kIcon>();
    copy->Exec_CopyFrom(*this);
    copy->SetId(Qry_Id());
    return copy;
  }
  // The shapes handed to the icon maker. They exist only on the object the maker returned, which
  // is why a test that looks at them needs an icon made in memory.
  std::vector<std::unique_ptr<kShape>> members;
};
IMPLEMENT_SERIAL(kIcon, kShape, SerialSchemaOf("kIcon"))

namespace template_icons_test {
namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<char>;
// The property in which an icon keeps the path of its template; Listed reads it back to identify
// the icons.
constexpr WORD kPropFile = 8;
// The property with the template's time stamp as it was when the icon was made.
constexpr WORD kPropTimeStamp = 29;

Bytes FileBytes(const fs::path& path)
{
  const std::string text = ReadWholeFile(path);
  return Bytes(text.begin(), text.end());
}

// Moves the file's modification time by the seconds.
void Touch(const fs::path& file, int seconds)
{
  // The shift is relative to the file's present time, so repeated calls add up. Tests age a file
  // with it instead of waiting for the clock to move on.
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(seconds));
}

// A drawing of one rectangle, which gives it something to draw as its icon.
std::unique_ptr<kDrawing> Scene(const std::string& name)
{
  auto scene = std::make_unique<kDrawing>(name, kDgmScale());
  scene->SetPropertyInt(kDrawing::kPropSceneType, 3);
  scene->Exec_AddLayer("Main")->Exec_AddShape(std::make_unique<kCfWrap>(SPoint(500, 500), 800, 400), false);
  return scene;
}

// The times are staggered: the string file is two hours old, a template one hour, and a cache is
// new or moved back by a minute. In that state a cache is up to date, and a test disturbs exactly
// one of these relations.
class TemplateIconsTest : public ::testing::Test {
protected:
  // The present loader is read in the initialiser list, before the body installs another; asking
  // later would return the replacement.
  TemplateIconsTest() : m_previousLoader(GetCasebookFileLoader())
  {
    InstallCasebookFileLoader();
    // Installing returns the previous maker, kept for the destructor. The replacement takes
    // ownership of the shapes and keeps them in the icon for inspection.
    m_previousFamilies = InstallIconMaker([](std::vector<std::unique_ptr<kShape>> members) -> std::unique_ptr<kShape> {
      auto icon = std::make_unique<kIcon>();
      icon->members = std::move(members);
      return icon;
    });
    m_globals->SetFileExtensions();
    // Creates the English string file, which has to exist before its time can be moved on the next
    // line.
    LanguageStrings("[Misc]\nx=1\n");
    // Older than any cache a test writes, unless the test makes it newer.
    Touch(StringFile(), -7200);
    fs::create_directories(m_templates);
  }
  ~TemplateIconsTest() override
  {
    InstallIconMaker(m_previousFamilies);
    InstallCasebookFileLoaderService(m_previousLoader);
  }

  // The program's string file of the language.
  fs::path StringFile(const std::string& code = "EN") const
  {
    return fs::path(m_globals->GetPgmFldr()) / "Lang" / code / ("DrvString_" + code + ".ini");
  }
  void LanguageStrings(const std::string& text, const std::string& code = "EN")
  {
    fs::create_directories(StringFile(code).parent_path());
    WriteWholeFile(StringFile(code), text);
    // The settings are read again so that the globals work with the text just written.
    m_globals->RefreshIniSettings();
  }
  // A template of one scene written with the flat writer, its time an hour back so that a rewrite
  // within the test's second still shows.
  fs::path Template(const std::string& name)
  {
    // The template holds one scene and the template document type. A failed save is reported
    // through the expectation.
    auto workbook = std::make_unique<kWrkBk>();
    workbook->Exec_AppendDrawing(Scene("Scene"));
    CCasebookDoc document(std::move(workbook));
    document.SetDocPropertyInt(CCasebookDoc::kPropDocType, CCasebookDoc::kDocTypeTemplate);
    const fs::path path = m_templates / name;
    std::string error;
    EXPECT_TRUE(document.SaveFlatToPath(path.string(), error)) << error;
    Touch(path, -3600);
    return path;
  }
  // The cache lies in the template folder itself and carries the language code in its name, for
  // example "icons-EN.kvi".
  fs::path Cache(const std::string& code = "EN") const { return m_templates / ("icons-" + code + ".kvi"); }
  // The files the drawing's icon layer lists.
  static std::vector<std::string> Listed(kDrawing& drawing)
  {
    // A missing layer gives a marker text instead of an empty list, so a test expecting no icons
    // cannot pass merely because the layer is absent.
    auto* layer = dynamic_cast<kIconLayer*>(drawing.Qry_Layer("IconsLayer1"));
    if (!layer)
      return {"no icon layer"};
    std::vector<std::string> files;
    for (const auto& icon : layer->Qry_Shapes().Qry_Members())
      files.push_back(icon->Qry_Property(kPropFile));
    return files;
  }
  std::vector<std::string> Build(const std::string& folder)
  {
    // The marker for a null drawing serves the same end: an empty result means that a drawing with
    // an empty icon layer was returned.
    const std::unique_ptr<kDrawing> drawing = GetIconDrawingForFolder(folder);
    if (!drawing)
      return {"no drawing"};
    EXPECT_EQ(drawing->GetName(), "IconDrawing");
    return Listed(*drawing);
  }
  std::vector<std::string> Build() { return Build(m_templates.string()); }
  std::vector<std::string> Infos() const { return LogMessages(m_log.Text(), "INF "); }
  std::vector<std::string> Errors() const { return LogMessages(m_log.Text(), "ERR "); }

  TempProfile m_profile;
  TempGlobals m_globals;
  // The test parts and the members around them are built in this order, and m_templates below
  // needs m_folder to be constructed before it.
  CasebookTestParts m_parts{false};
  FakeStringTable m_strings;
  LogCapture m_log;
  TempFolder m_folder;
  fs::path m_templates = m_folder.Path() / "Police";

private:
  CasebookFileLoader m_previousLoader;
  IconMaker m_previousFamilies;
};

// Plain byte order would put "B.PWDT" before "a.pwdt", as capitals sort first; the expected order
// is the reverse. The text file in the folder gets no icon.
TEST_F(TemplateIconsTest, TheFirstCallWritesTheCacheWithOneIconPerTemplateInPathOrder)
{
  const fs::path b = Template("B.PWDT");
  const fs::path a = Template("a.pwdt");
  WriteWholeFile(m_templates / "notes.txt", "not a template");

  EXPECT_EQ(Build(), (std::vector<std::string>{a.string(), b.string()}))
      << "ordered by the lower-cased path, each in its real spelling";
  EXPECT_TRUE(fs::exists(Cache()));

  const std::vector<std::string> infos = Infos();
  const std::vector<std::string> phases{
      "Start - Folder: " + m_templates.string(), "Elapsed time to load template icon cache file: ",
      "Elapsed time to check all template files for cache file update: ",
      "Elapsed time to write updated template cache file: ", "Elapsed time to process template cache file: "};
  ASSERT_EQ(infos.size(), phases.size());
  // The messages end with measured times, so only their beginnings are compared. The first one has
  // no such tail and is checked in full afterwards.
  for (std::size_t i = 0; i < phases.size(); ++i)
    EXPECT_EQ(infos[i].rfind(phases[i], 0), 0u) << infos[i];
  EXPECT_EQ(infos.front(), phases.front());
}

// The cache is moved back by a minute, so a rewrite would show as a later time even within the
// same second. It remains newer than the strings and templates, hence a correct second call only
// reads it.
TEST_F(TemplateIconsTest, AnUpToDateCacheIsReadAndNotWritten)
{
  const fs::path a = Template("a.pwdt");
  const fs::path b = Template("B.PWDT");
  const std::vector<std::string> first = Build();
  Touch(Cache(), -60);
  const Bytes bytes = FileBytes(Cache());
  const auto written = fs::last_write_time(Cache());

  EXPECT_EQ(Build(), first);
  EXPECT_EQ(FileBytes(Cache()), bytes);
  EXPECT_EQ(fs::last_write_time(Cache()), written);
}

TEST_F(TemplateIconsTest, NewerLanguageStringsRewriteTheCacheAlthoughNoTemplateChanged)
{
  Template("a.pwdt");
  Build();
  Touch(Cache(), -60);
  const auto written = fs::last_write_time(Cache());

  // The cache is a minute old and the strings are placed 30 seconds after it. They are thus newer
  // than the cache but still in the past, and a rewritten cache gets a time later than both.
  fs::last_write_time(StringFile(), written + std::chrono::seconds(30));
  Build();
  EXPECT_GT(fs::last_write_time(Cache()), written);
}

TEST_F(TemplateIconsTest, AChangedTemplateGetsItsIconRebuiltAndTheCacheRewritten)
{
  const fs::path a = Template("a.pwdt");
  Template("b.pwdt");
  Build();
  Touch(Cache(), -60);
  const auto written = fs::last_write_time(Cache());

  // The template moves from 60 to 40 minutes old and is still older than the cache. A comparison
  // with the cache's own time would miss this change; the time stamp stored with the icon reveals
  // it.
  Touch(a, 1200);
  const std::unique_ptr<kDrawing> drawing = GetIconDrawingForFolder(m_templates.string());
  ASSERT_NE(drawing, nullptr);
  EXPECT_GT(fs::last_write_time(Cache()), written);
  const auto* layer = dynamic_cast<kIconLayer*>(drawing->Qry_Layer("IconsLayer1"));
  ASSERT_NE(layer, nullptr);
  // Two icons, not three: the rebuilt icon replaces the outdated one.
  ASSERT_EQ(layer->Qry_Shapes().Qry_Count(), 2u);
  EXPECT_EQ(layer->Qry_Shapes().Qry_Members().front()->Qry_Property(kPropTimeStamp), TemplateTimeStamp(a.string()));
}

// Either kind of damage must lead to the complete list, with no icon lost. The cache is then
// opened as a casebook document, to show that a readable file was written in place of the spoiled
// one.
TEST_F(TemplateIconsTest, AMissingOrDamagedCacheIsRebuiltWithAllIcons)
{
  const fs::path a = Template("a.pwdt");
  const fs::path b = Template("b.pwdt");
  Build();
  const struct {
    const char* name;
    std::function<void(const fs::path&)> spoil;
  } cases[] = {
      {"deleted", [](const fs::path& cache) { fs::remove(cache); }},
      {"garbage", [](const fs::path& cache) { WriteWholeFile(cache, std::string(600, 'x')); }},
  };
  for (const auto& c : cases) {
    c.spoil(Cache());
    EXPECT_EQ(Build(), (std::vector<std::string>{a.string(), b.string()})) << c.name;
    std::string error;
    EXPECT_NE(CCasebookDoc::CreateFromPath(Cache().string(), error), nullptr) << c.name << ": " << error;
  }
}

// With no template in the folder there is no cause to create a cache, though the caller still
// receives a drawing.
TEST_F(TemplateIconsTest, AFolderWithoutTemplatesWritesNothingUnlessItsCacheIsOlderThanTheStrings)
{
  WriteWholeFile(m_templates / "notes.txt", "not a template");
  EXPECT_EQ(Build(), std::vector<std::string>{}) << "a fresh, empty icon layer";
  EXPECT_FALSE(fs::exists(Cache()));

  // A cache made while the folder held a template keeps its icons.
  const fs::path a = Template("a.pwdt");
  Build();
  fs::remove(a);
  Touch(Cache(), -60);
  const auto written = fs::last_write_time(Cache());
  // The removed template is still listed, because an empty folder does not trigger an update.
  // Callers may therefore meet a path in the icon layer whose file is gone.
  EXPECT_EQ(Build(), std::vector<std::string>{a.string()});
  EXPECT_EQ(fs::last_write_time(Cache()), written);

  // Strings newer than the cache force a write even while the folder holds no template.
  fs::last_write_time(StringFile(), written + std::chrono::seconds(30));
  Build();
  EXPECT_GT(fs::last_write_time(Cache()), written);
}

// Switching to French must build a second cache beside the first. Bytes and time of the English
// file are compared, so even a rewrite with equal content would be noticed.
TEST_F(TemplateIconsTest, EachLanguageHasACacheOfItsOwn)
{
  const fs::path a = Template("a.pwdt");
  Build();
  const Bytes english = FileBytes(Cache());
  Touch(Cache(), -60);
  const auto written = fs::last_write_time(Cache());

  LanguageStrings("[Misc]\nx=1\n", "FR");
  // Replaces the profile's whole text; the refresh that follows makes the new language take
  // effect, which the next assertion confirms before anything is built.
  WriteWholeFile(m_profile.File(), "[User]\nLanguage=FR\n");
  m_globals->RefreshIniSettings();
  ASSERT_EQ(m_globals->GetLanguageCode(), "FR");
  EXPECT_EQ(Build(), std::vector<std::string>{a.string()});
  EXPECT_TRUE(fs::exists(Cache("FR")));
  EXPECT_EQ(FileBytes(Cache()), english);
  EXPECT_EQ(fs::last_write_time(Cache()), written);
}

// The services are copied out and the earlier ones restored at once, so a failing assertion later
// in the test cannot leave them installed. The copy is then called directly.
TEST_F(TemplateIconsTest, TheInstalledServicesBuildAFoldersCacheAndListItsTemplates)
{
  const TemplateIconCacheServices previous = GetTemplateIconCacheServices();
  InstallTemplateIconServices();
  const TemplateIconCacheServices services = GetTemplateIconCacheServices();
  InstallTemplateIconCacheServices(previous);
  ASSERT_TRUE(services.buildFolderCache && services.listCachedTemplates);

  // No value means that there is no cache to read, which callers can tell apart from a cache that
  // lists no templates.
  EXPECT_EQ(services.listCachedTemplates(m_templates.string()), std::nullopt) << "no cache yet";
  const fs::path a = Template("a.pwdt");
  const fs::path b = Template("b.pwdt");
  EXPECT_TRUE(services.buildFolderCache(m_templates.string()));
  EXPECT_EQ(services.listCachedTemplates(m_templates.string()),
            (std::optional<std::vector<std::string>>{{a.string(), b.string()}}));
}

TEST_F(TemplateIconsTest, TheUsersCopyOfTheBaseDrawingsTakesTheTemplatesTheCacheLists)
{
  const TemplateIconCacheServices previous = GetTemplateIconCacheServices();
  InstallTemplateIconServices();
  const fs::path base = fs::path(m_globals->GetFolders().userTemplate) / "Police";
  // Template and Cache build their paths from this member, so pointing it at the base folder makes
  // them write there.
  m_templates = base;
  fs::create_directories(base);
  Template("a.pwdt");
  Template("b.pwdt");
  WriteWholeFile(base / "notes.txt", "not a template");
  // This call writes the cache that the copying step consults. Without it the list of templates
  // would not be available.
  ASSERT_EQ(Build(base.string()).size(), 2u);
  IniWriteString("BaseDrawings", "Folder1", base.string());

  CKVSettings().CopyBaseDrawingsToUser();
  InstallTemplateIconCacheServices(previous);
  const fs::path copies = fs::path(m_globals->GetUserFldr()) / "System" / "Template" / "Police";
  std::vector<std::string> copied;
  for (const auto& entry : fs::directory_iterator(copies))
    copied.push_back(entry.path().filename().string());
  // A directory iterator promises no order. The sorted result holds the two templates alone:
  // neither the text file nor the cache file was copied.
  std::sort(copied.begin(), copied.end());
  EXPECT_EQ(copied, (std::vector<std::string>{"a.pwdt", "b.pwdt"}));
}

// A symbol workbook of two drawings, each with a rendered icon.
class SymbolWorkbookTest : public TemplateIconsTest {
protected:
  // Without the icon drawing the file has two drawings and the loader must supply a third; with
  // it, the file already has three. The two variants use different file names.
  std::string SymbolFile(bool withIcons)
  {
    auto workbook = std::make_unique<kWrkBk>();
    for (const char* name : {"Car", "Truck"}) {
      kDrawing* drawing = workbook->Exec_AppendDrawing(Scene(name));
      drawing->Exec_RenderIcon();
    }
    if (withIcons)
      workbook->Exec_AppendDrawing(std::make_unique<kDrawing>("*Icons*", kDgmScale()));
    CCasebookDoc document(std::move(workbook));
    const fs::path path = m_folder.Path() / (withIcons ? "Ready.zqs" : "Vehicles.zqs");
    std::string error;
    EXPECT_TRUE(document.SaveFlatToPath(path.string(), error)) << error;
    return path.string();
  }
};

// Checks the drawing added on loading from the outside in: its position and properties, the number
// of icons, then the size and font of the first icon's label.
TEST_F(SymbolWorkbookTest, TheWorkbookComesBackWithAnIconDrawingOfItsDrawings)
{
  // The two keys differ by one letter and serve different ends, the label's height and its font.
  // Unequal values make a mix-up visible.
  WriteWholeFile(m_profile.File(), "[Fonts]\nSymbolsNameHeight=9\nSymbolNameHeight=7\n");
  const std::string path = SymbolFile(false);
  // Starts with text, so that the empty string expected later shows a successful load clears what
  // an earlier call left.
  std::string error = "earlier";
  const std::unique_ptr<kWrkBk> workbook = LoadWorkbookWithIconDrawing(path, error);
  ASSERT_NE(workbook, nullptr) << error;
  EXPECT_EQ(error, "");
  // Property 8 takes the bare file name and property 7 the full path, on the drawings as well as
  // on the added icon drawing for the path.
  EXPECT_EQ(workbook->Qry_Property(8), "Vehicles.zqs");
  ASSERT_EQ(workbook->Qry_DrawingCount(), 3);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(workbook->Qry_DrawingAt(i)->Qry_Property(8), "Vehicles.zqs") << i;
    EXPECT_EQ(workbook->Qry_DrawingAt(i)->Qry_Property(7), path) << i;
  }
  kDrawing* icons = workbook->Qry_DrawingByName("*Icons*");
  ASSERT_EQ(icons, workbook->Qry_DrawingAt(2));
  EXPECT_EQ(icons->Qry_Property(7), path);
  EXPECT_EQ(icons->Qry_Property(31), std::to_string(GetSymbolIconCellWidth()));

  kLayer* layer = icons->Qry_Layer("IconLayer1");
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(layer->Qry_Shapes().Qry_Count(), 2u);
  const auto* icon = dynamic_cast<const kIcon*>(layer->Qry_Shapes().Qry_Members().front().get());
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(icon->members.size(), 2u) << "the picture and its label";
  const auto* label = dynamic_cast<const kCfWrap*>(icon->members[1].get());
  ASSERT_NE(label, nullptr);
  // [Fonts] SymbolsNameHeight 9 points in pixels.
  const int nameHeight = kDgmScale(kDgmScale::kPagePixel, kDgmScale::kPixel, 1.0, 1).TwipsToLogical(180);
  ASSERT_GT(nameHeight, 0);
  // The expected size comes from a shape built with the same constructor, so whatever that shape
  // does to its bounds applies to both sides of the comparison.
  const SRect expected = kCfWrap(SPoint(0, 0), GetSymbolIconTextWidth(), nameHeight).Qry_Bounds();
  const SRect box = label->Qry_Bounds();
  EXPECT_EQ(box.Width(), expected.Width());
  EXPECT_EQ(box.Height(), expected.Height());
  const ksText* font = label->Qry_Style().Qry_Text();
  ASSERT_NE(font, nullptr);
  // 7 points are 140 twips. A negative height in a LOGFONT asks for the character height rather
  // than the cell height.
  EXPECT_EQ(font->Qry_LogFont().lfHeight, -140) << "[Fonts] SymbolNameHeight 7 points";
}

// A drawing named "*Icons*" tells the loader that nothing is to be added. The file name and path
// properties stay empty too, so a caller cannot count on them for such a workbook.
TEST_F(SymbolWorkbookTest, AWorkbookWithItsIconDrawingComesBackAsRead)
{
  const std::string path = SymbolFile(true);
  std::string error;
  const std::unique_ptr<kWrkBk> workbook = LoadWorkbookWithIconDrawing(path, error);
  ASSERT_NE(workbook, nullptr) << error;
  EXPECT_EQ(workbook->Qry_DrawingCount(), 3);
  EXPECT_EQ(workbook->Qry_Property(8), "");
  EXPECT_EQ(workbook->Qry_DrawingAt(0)->Qry_Property(7), "");
}

TEST_F(SymbolWorkbookTest, AMissingFileGivesNothingAndTheLoadersText)
{
  std::string error;
  EXPECT_EQ(LoadWorkbookWithIconDrawing((m_folder.Path() / "None.zqs").string(), error), nullptr);
  EXPECT_FALSE(error.empty());
}

// Adds a template that loads well but has no diagram, which separates the failure to read a
// workbook from the failure to find a drawing in it.
class TemplateIconTextTest : public TemplateIconsTest {
protected:
  // A template holding only a form page.
  std::string FormsOnly()
  {
    auto workbook = std::make_unique<kWrkBk>();
    auto page = std::make_unique<kDrawing>("Page 1", kDgmScale());
    page->SetPropertyInt(kDrawing::kPropSceneType, kDrawing::kSceneForm);
    workbook->Exec_AppendDrawing(std::move(page));
    CCasebookDoc document(std::move(workbook));
    const std::string path = (m_templates / "forms.pwdt").string();
    std::string error;
    EXPECT_TRUE(document.SaveFlatToPath(path, error)) << error;
    return path;
  }
};

// The three failures occur at successive steps: finding the file, reading a workbook from it, and
// finding a diagram in the workbook. They share the empty result and differ in the logged text.
TEST_F(TemplateIconTextTest, FailuresGiveNoTextAndAnError)
{
  const std::string missing = (m_templates / "missing.pwdt").string();
  const std::string garbage = (m_templates / "garbage.pwdt").string();
  WriteWholeFile(garbage, std::string(600, 'x'));
  const std::string forms = FormsOnly();
  std::string loaderText;
  // The loader is called directly to learn its message for the same file, so the test checks that
  // the message is passed on without fixing its wording.
  LoadWorkbookFromFile(garbage, loaderText);
  const struct {
    const char* name;
    std::string path;
    std::string error;
  } cases[] = {
      {"missing file", missing, "Template file doesn't exist: " + missing},
      {"no casebook", garbage, "Unable to obtain workbook from template: " + loaderText},
      {"form pages only", forms, "Unable to obtain drawing from workbook: " + forms},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetIcon(c.path), "") << c.name;
    EXPECT_EQ(Errors().back(), c.error) << c.name;
  }
}

// The expected text is obtained by hand first, by loading the template, rendering its first
// diagram and reading the icon, and GetIcon has to give the same.
TEST_F(TemplateIconTextTest, AGoodTemplateGivesItsDiagramsIconAlsoOnOtherThreads)
{
  const fs::path a = Template("a.pwdt");
  const fs::path b = Template("b.pwdt");
  const fs::path c = Template("c.pwdt");

  std::string error;
  const std::unique_ptr<CObject> read = LoadWorkbookFromFile(a.string(), error);
  kDrawing* diagram = dynamic_cast<kWrkBk&>(*read).Qry_Diagram(0);
  diagram->Exec_RenderIcon();
  const std::string expected = diagram->Qry_IconBase64();
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(GetIcon(a.string()), expected);

  // Taken before any thread starts, as the reference for the same template read concurrently.
  const std::string alone = GetIcon(b.string());
  std::string fromA;
  std::string fromB;
  // Three templates are processed at the same time, two on these threads and one on the test's
  // own. Each result has its own string, and they are read only after both joins.
  std::thread first([&] { fromA = GetIcon(a.string()); });
  std::thread second([&] { fromB = GetIcon(b.string()); });
  const std::string third = GetIcon(c.string());
  first.join();
  second.join();
  EXPECT_EQ(fromA, expected);
  EXPECT_EQ(fromB, alone);
  EXPECT_FALSE(third.empty());
}

// Only 100 percent leads to a message, so the values 0 and 99 must leave the parent's queue empty.
// The message carries no parameters.
TEST_F(TemplateIconsTest, TheEndOfAReloadReachesTheActiveWindowsParent)
{
  std::vector<UINT> heard;
  QueuedMessageTarget parent([&](UINT msg, WPARAM wParam, LPARAM lParam) {
    EXPECT_EQ(wParam, 0u);
    EXPECT_EQ(lParam, 0);
    heard.push_back(msg);
  });
  const ActiveWindowParentSource previous = SetActiveWindowParentSource([&] { return parent.Id(); });
  for (const int percent : {0, 99, 100})
    TemplateReloadProgress(percent);
  SetActiveWindowParentSource(previous);
  // The messages are queued and reach the handler during this call, so the list of heard messages
  // is filled only now. The window source is no longer needed by then.
  parent.Pump();
  EXPECT_EQ(heard, std::vector<UINT>{1894});
}

}  // namespace
}  // namespace template_icons_test
