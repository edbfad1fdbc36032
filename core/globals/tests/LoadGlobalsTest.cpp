/*
 * Loads the globals from a fake install on disk and checks what the load publishes: folders,
 * limits, fonts, brushes, language texts and cached settings. A test first arranges files, profile
 * values or display providers and then calls LoadGlobals, which answers 1 when it succeeds and 0
 * when it fails, because the load is what reads them. Later tests go on to the free functions and
 * adapters that answer from the loaded globals, and to what they answer once the globals are gone.
 * Much of the state touched here, such as the handle radius, the application profile and the
 * desktop services, is set through free functions and outlives a globals object, so tests put it
 * back.
 */
#include "core/display/ClipboardFormats.h"
#include "core/display/DisplayMetricsSource.h"
#include "core/display/HandleRadius.h"
#include "core/display/TabletQuery.h"
#include "core/globals/CKVSettings.h"
#include "core/globals/GlobalsStartup.h"
#include "core/globals/kGlobals.h"
#include "core/language/LanguageStringSource.h"
#include "core/language/ShowHelp.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/FolderMacros.h"
#include "core/settings/ProfileAccess.h"
#include "core/testing/GlobalsFixture.h"
#include "gdi/dc/GdiConstants.h"
#include "profile/ProfileFile.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace fs = std::filesystem;

namespace {

// The shared globals fixture, with no tablet and the smallest handle radius before and after.
class LoadGlobalsTest : public GlobalsFixture {
protected:
  // The radius is set through a free function and would carry over from an earlier test, so it
  // starts at the minimum here.
  void SetUp() override
  {
    GlobalsFixture::SetUp();
    SetHandleRadius(kMinHandleRadius);
  }
  // The tablet test leaves a query that answers true and a radius of 4 or 5. Both outlive the
  // fixture, so an empty query and the minimum radius go back in.
  void TearDown() override
  {
    GlobalsFixture::TearDown();
    SetTabletQuery({});
    SetHandleRadius(kMinHandleRadius);
  }

  std::string DataFolder() const { return m_install.DataFolder().string(); }
  // The per-user folder lies beside the program folder under the install root, and its last part
  // equals the install kind that GetInstallKind reports.
  std::string UserFolder() const
  {
    return (m_install.Root() / "roaming" / "Hembrix" / "Moravel 6" / "ActiveX").string();
  }
};

TEST_F(LoadGlobalsTest, LoadsAndLogsTheFolders)
{
  // The capture has to exist before the load, since the folder lines are written while it runs.
  LogCapture log;
  ASSERT_EQ(m_globals->LoadGlobals(), 1);
  EXPECT_TRUE(m_globals->IsLoaded());
  EXPECT_EQ(m_globals->GetPgmFldr(), m_install.Program().string());
  EXPECT_EQ(m_globals->GetDataFldr(), DataFolder());
  EXPECT_EQ(m_globals->GetUserFldr(), UserFolder());
  // Nothing in this test makes the folder, so the load itself has to create it.
  EXPECT_TRUE(fs::is_directory(UserFolder())) << "the user folder is created";
  EXPECT_EQ(profile::ApplicationProfile(), fs::path(DataFolder()) / "app.ini");

  std::vector<std::string> folderLines;
  // Keeps the informational records that hold both "Folder" and " : ", so that other messages of
  // the load do not disturb the comparison.
  for (const std::string& message : LogMessages(log.Text(), "INF "))
    if (message.find("Folder") != std::string::npos && message.find(" : ") != std::string::npos)
      folderLines.push_back(message);
  // The vectors are compared element by element, so the order of the lines, the padding before the
  // colon and the closing slash of the template folder all count.
  const std::vector<std::string> expected = {
      "ProgramInstallFolder    : " + m_install.Program().string(),
      "ProgramDataFolder       : " + DataFolder(),
      "ProgramDataFolderShared : " + (m_install.Root() / "common" / "Hembrix" / "Moravel 6" / "Shared").string(),
      "UserDataFolder          : " + UserFolder(),
      "TemplateFolder          : " + DataFolder() + "/System/Templates/Data/Canonical/",
  };
  EXPECT_EQ(folderLines, expected);
}

TEST_F(LoadGlobalsTest, IdentityExtensionsAndLimits)
{
  ASSERT_EQ(m_globals->LoadGlobals(), 1);
  const kGlobals& g = *m_globals;
  EXPECT_EQ(g.GetProductName(), "Moravel");
  EXPECT_EQ(g.GetShortProductName(), "Quenda");
  EXPECT_EQ(g.GetProductAcronym(), "ZQT");
  EXPECT_EQ(g.GetInstallKind(), "ActiveX");
  EXPECT_EQ(g.GetControlName(), "QuendaX");
  EXPECT_EQ(g.GetMajorVersion(), "6");
  EXPECT_EQ(g.GetVersionDigits(), "60");
  // The credit line is put together from the product name and the full version, so it is compared
  // with the getter and not with a fixed version.
  EXPECT_EQ(g.Qry_CreditLine(), "Moravel " + g.GetFullVersion());
  EXPECT_EQ(g.GetCapabilityMask(), 127);
  EXPECT_EQ(g.GetCasebookExt(), ".zqt");
  EXPECT_EQ(g.GetCompanionExt(), ".zqtm");
  EXPECT_EQ(g.GetLinkTableExt(), ".bres");
  EXPECT_EQ(g.GetZerurizExt(), ".brfs");
  EXPECT_EQ(g.GetTemplateExt(), ".pwdt");
  // The list joins the five extensions above without separators, but in its own order: the
  // template extension comes third, before the link table one.
  EXPECT_EQ(g.GetExtensionList(), ".zqt.zqtm.pwdt.bres.brfs");
  EXPECT_EQ(g.GetWindowsDriveRoot(), "/");
  EXPECT_FALSE(g.GetModuleFile().empty());
  // These are the values without a profile entry. 16777216 is 2 to the 24th, and 0x1FFFFFFF is 2
  // to the 29th less one.
  EXPECT_EQ(g.GetCoordinateMax(), 16777216);
  EXPECT_EQ(g.GetCoordinateLimit(), 0x1FFFFFFF);
  // The two scales agree with each other: a foot is 0.3048 metres, and 2500 * 0.3048 = 762.
  EXPECT_EQ(g.GetLuPerFoot(), 762);
  EXPECT_EQ(g.GetLuPerMeter(), 2500);
  EXPECT_TRUE(g.IsXPOrLater() && g.Is2000OrLater() && g.IsVistaOrLater());
  // The getters return format numbers, which are handed out at registration, so the test looks up
  // the names and compares those.
  EXPECT_EQ(GetClipboardFormatName(g.GetDocClipFormat()), "ZQT156_Doc");
  EXPECT_EQ(GetClipboardFormatName(g.GetCmdClipFormat()), "ZQT156_Cmd");
  EXPECT_EQ(GetClipboardFormatName(g.GetShapeClipFormat()), "ZQT156_Shape");
  EXPECT_EQ(GetClipboardFormatName(g.GetRtfClipFormat()), "Rich Text Format");
  // Both check box bitmaps are null after a successful load here, so a caller cannot take a handle
  // for granted.
  EXPECT_EQ(g.GetCheckBoxBitmap(false), nullptr);
  EXPECT_EQ(g.GetCheckBoxBitmap(true), nullptr);
  EXPECT_EQ(g.GetHelpFilePath(), (m_install.LanguageFolder("EN") / "Help.chm").string());
}

TEST_F(LoadGlobalsTest, ProfileValuesOfStartUp)
{
  // Written before the load, which takes its start-up values from the profile. The colours are
  // decimal COLORREF values with red in the lowest byte: 255 is pure red, and 65280 is 0xFF00,
  // pure green.
  m_install.WriteProfile(
      "[GDI]\r\nCoordinateMaxNT=5000\r\nLuPerFoot=100\r\n[Colors]\r\nBgCmdSlider=255\r\nIconBackground=65280\r\n"
      "[Fonts]\r\nTypeFaceUI=DejaVu Sans\r\n[Visual]\r\nOffscreenDraw=1\r\n");
  ASSERT_EQ(m_globals->LoadGlobals(), 1);
  const kGlobals& g = *m_globals;
  EXPECT_EQ(g.GetCoordinateMax(), 5000);
  EXPECT_EQ(g.GetLuPerFoot(), 100);
  const GlobalsGdiObjects& gdi = g.GetGdiObjects();
  EXPECT_EQ(gdi.cmdSliderColor, 255u);
  EXPECT_EQ(gdi.cmdSliderBrush.Color(), 255u);
  // A colour in the profile turns the icon background into a solid brush. Without one it is a
  // pattern brush, as BrushesFromTheLibraryBitmaps shows.
  EXPECT_EQ(gdi.iconBackgroundBrush.Style(), BS_SOLID);
  EXPECT_EQ(gdi.iconBackgroundBrush.Color(), 65280u);
  EXPECT_EQ(gdi.typeFaceUI, "DejaVu Sans");
  // The profile names no typeface for shapes, so setting the one for the user interface must leave
  // this default alone.
  EXPECT_EQ(gdi.typeFaceShapes, "Arial");
  EXPECT_TRUE(g.IsOffscreenDraw());
}

TEST_F(LoadGlobalsTest, BrushesFromTheLibraryBitmaps)
{
  ASSERT_EQ(m_globals->LoadGlobals(), 1);
  const GlobalsGdiObjects& gdi = m_globals->GetGdiObjects();
  // With no colours in the profile, the brushes take their patterns from bitmaps in the resource
  // library, and the slider takes its fixed default colour.
  EXPECT_EQ(gdi.backgroundBrush.Style(), BS_PATTERN);
  EXPECT_TRUE(gdi.backgroundBrush.Pattern().IsValid());
  EXPECT_EQ(gdi.iconBackgroundBrush.Style(), BS_PATTERN) << "IconBackground -1 takes the bitmap's pattern";
  EXPECT_EQ(gdi.cmdSliderColor, 0xF7DEDEu);
  EXPECT_EQ(gdi.lightGreyBrush.Color(), 0xF0F0F0u);
}

TEST_F(LoadGlobalsTest, FontsAndSelectionColourFollowTheDisplay)
{
  const struct {
    bool display;
    int dpi, bits;
    // A negative lfHeight asks for a character height. The values fit sizes of 8, 9, 6, 8 and 11
    // points by size * dpi / 72, rounded: 9 points give 12 at 96 dpi and 15 at 120 dpi.
    std::array<int, 5> heights;
    // The two cases above 16 bits expect 0x9B3407. At 16 bits, and without a display, plain blue
    // 0xFF0000 is expected.
    COLORREF selection;
  } cases[] = {
      {true, 96, 24, {-11, -12, -8, -11, -15}, 0x9B3407},
      {true, 96, 16, {-11, -12, -8, -11, -15}, 0xFF0000},
      {true, 120, 32, {-13, -15, -10, -13, -18}, 0x9B3407},
      {false, 0, 0, {-11, -12, -8, -11, -15}, 0xFF0000},
  };
  for (const auto& c : cases) {
    // The lambda captures a copy of the case, so the provider does not depend on the loop
    // variable. The empty provider of the last case stands for no display and must give the same
    // heights as 96 dpi.
    if (c.display)
      SetDisplayMetricsProvider([c] { return std::optional<DisplayMetrics>(DisplayMetrics{c.dpi, c.dpi, 1, c.bits}); });
    else
      SetDisplayMetricsProvider({});
    // A new object for each case makes the load build its fonts and colours again from the metrics
    // just installed.
    kGlobals globals;
    ASSERT_EQ(globals.LoadGlobals(), 1);
    const GlobalsGdiObjects& gdi = globals.GetGdiObjects();
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(gdi.fonts[i].GetLogFont().lfHeight, c.heights[i]) << c.dpi << " dpi, font " << i;
      EXPECT_EQ(gdi.fonts[i].FaceName(), "Segoe UI");
      EXPECT_EQ(gdi.fonts[i].GetLogFont().lfWeight, FW_NORMAL);
    }
    EXPECT_EQ(globals.GetSelectionColor(), c.selection) << c.bits << " bits";
  }
}

TEST_F(LoadGlobalsTest, FailuresStopTheLoad)
{
  const struct {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing and
    // work on the install passed to them.
    void (*arrange)(const FakeInstall&);
    const char* fatal;  // expected severity-14 record, "" for none
  } cases[] = {
      {"no app.ini", [](const FakeInstall& i) { fs::remove(i.Program() / "app.ini"); }, ""},
      {"no library", [](const FakeInstall& i) { fs::remove(i.Library("EN")); }, "Resource library load failure: "},
      {"broken library", [](const FakeInstall& i) { WriteWholeFile(i.Library("EN"), "garbage"); },
       "Resource library load failure: "},
  };
  for (const auto& c : cases) {
    // The arrangement damages the install, so each case gets its own intact one to start from.
    DiscoverableInstall install;
    c.arrange(install);
    m_boxes.shown.clear();
    LogCapture log;
    kGlobals globals;
    EXPECT_EQ(globals.LoadGlobals(), 0) << c.name;
    EXPECT_FALSE(globals.IsLoaded()) << c.name;
    const auto fatal = LogMessages(log.Text(), "FTL ");
    // A library failure is reported twice with the same text, in a fatal record and in a message
    // box, and the text ends with the library's path. A missing app.ini gives an error record and
    // no fatal one.
    if (*c.fatal) {
      const std::string text = c.fatal + install.Library("EN").string();
      EXPECT_EQ(fatal, std::vector<std::string>{text}) << c.name;
      EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{text}) << c.name;
    } else {
      EXPECT_TRUE(fatal.empty()) << c.name;
      EXPECT_EQ(LogMessages(log.Text(), "ERR "), std::vector<std::string>{"Error reading program configuration file"});
    }
    // The application profile outlives the globals object, so it is cleared before the next case,
    // whose install lies elsewhere.
    profile::SetApplicationProfile({});
  }
}

TEST_F(LoadGlobalsTest, MissingLanguageLoadsEnglishAndRewritesTheSetting)
{
  // No FR language is added to the install, so the load has to fall back to English.
  m_install.WriteProfile("[User]\r\nLanguage=FR\r\n");
  ASSERT_EQ(m_globals->LoadGlobals(), 1);
  EXPECT_EQ(m_globals->GetLanguageCode(), "EN");
  // The fallback is also written to the profile, so the next start asks for a language that
  // exists.
  EXPECT_EQ(IniReadString("User", "Language", ""), "EN");
  EXPECT_EQ(m_globals->GetEnglishLanguageFolder(), m_install.LanguageFolder("EN").string());
}

TEST_F(LoadGlobalsTest, LanguageStringsAndSystemFormText)
{
  // The text is quoted and ends in two blanks. The expected result has a single blank before the
  // product name, so the load must not simply join the two strings.
  m_install.AddLanguage("FR", "[SystemForm_Text]\r\nCREATED_USING=\"Cree avec  \"\r\n[SpecialChars]\r\nHyphen=~\r\n");
  m_install.WriteProfile("[User]\r\nLanguage=FR\r\n");
  ASSERT_EQ(m_globals->LoadGlobals(), 1);
  EXPECT_EQ(m_globals->GetLanguageCode(), "FR");
  std::string text;
  m_globals->GetSystemFormText(text);
  EXPECT_EQ(text, "Cree avec Moravel");
  EXPECT_EQ(m_globals->GetHyphen(), "~");
  EXPECT_EQ(m_globals->GetLanguagesOffered(), (std::vector<std::string>{"EN", "FR"}));

  // Changing the profile is not enough by itself: RefreshIniSettings reads it again and switches
  // both the texts and the language folder.
  IniWriteString("User", "Language", "EN");
  m_globals->RefreshIniSettings();
  m_globals->GetSystemFormText(text);
  EXPECT_EQ(text, "Created using Moravel");
  EXPECT_EQ(m_globals->GetLanguageFolder(), m_install.LanguageFolder("EN").string());
}

TEST_F(LoadGlobalsTest, WorldUnitsMatchTheSettingsTable)
{
  ASSERT_EQ(m_globals->LoadGlobals(), 1);
  const CKVSettings settings;
  const auto units = m_globals->GetWorldUnits();
  // The sizes are asserted before the loop, because it indexes both tables with the same counter.
  ASSERT_EQ(units.size(), settings.WorldUnits().size());
  ASSERT_EQ(units.size(), 14u);
  for (std::size_t i = 0; i < units.size(); ++i) {
    EXPECT_EQ(units[i]->Keyword(), settings.WorldUnits()[i]->Keyword()) << i;
    EXPECT_EQ(units[i]->Unit(), settings.WorldUnits()[i]->Unit()) << i;
  }
  EXPECT_EQ(m_globals->GetPointWords(), (std::vector<std::string>{"PT", "PTS", "POINT"}));
}

TEST_F(LoadGlobalsTest, CachedBitmapsAndImageFilter)
{
  ASSERT_EQ(m_globals->LoadGlobals(), 1);
  const CBitmap* bitmap = m_globals->GetCachedBitmap(109);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_TRUE(bitmap->IsValid());
  // The same pointer must come back, so a caller may hold on to it while the globals live.
  EXPECT_EQ(m_globals->GetCachedBitmap(109), bitmap) << "kept after the first load";
  // An unknown number gives null, and asking again gives null too, whether or not the first
  // failure was remembered.
  EXPECT_EQ(m_globals->GetCachedBitmap(9999), nullptr);
  EXPECT_EQ(m_globals->GetCachedBitmap(9999), nullptr);
  const std::string filter = m_globals->GetImageFileFilter(true);
  // The filter is made of pairs of description and pattern, and the double bar marks its end. The
  // argument decides whether the two metafile entries are included.
  EXPECT_TRUE(
      filter.ends_with("|Graphics Interchange Format (*.gif)|*.gif|Enhanced Metafile (*.emf)|*.emf|"
                       "Windows Metafile (*.wmf)|*.wmf||"))
      << filter;
  EXPECT_EQ(m_globals->GetImageFileFilter(false).find("Metafile"), std::string::npos);
}

TEST_F(LoadGlobalsTest, TabletWritesAHandleRadiusOnlyWhenNoneIsSet)
{
  const struct {
    // Without an entry the tablet makes the load write 4 to the profile. With 5 already there, the
    // user's value stays.
    const char* profile;
    const char* expected;
  } cases[] = {{"", "4"}, {"[Visual]\r\nHandleRadius=5\r\n", "5"}};
  SetTabletQuery([] { return true; });
  for (const auto& c : cases) {
    m_install.WriteProfile(c.profile);
    kGlobals globals;
    ASSERT_EQ(globals.LoadGlobals(), 1);
    EXPECT_EQ(IniReadString("Visual", "HandleRadius", ""), c.expected) << c.profile;
    EXPECT_EQ(GetHandleRadius(), std::stoi(c.expected));
  }
}

TEST_F(LoadGlobalsTest, LoadedGlobalsServeTheOtherParts)
{
  m_install.AddLanguage("FR", "[S]\r\nK=texte\r\n");
  m_install.WriteProfile("[User]\r\nLanguage=FR\r\n[WorldSettings]\r\nUnitType=1\r\n[Visual]\r\nMessageDisplay=0\r\n");
  ASSERT_EQ(m_globals->LoadGlobals(), 1);
  EXPECT_EQ(GetLanguageString("S", "K", "d"), "texte");
  EXPECT_EQ(GetUnitTypeSetting(), 1);
  // The profile changes after the load and without a refresh, so the old value 0 must still
  // answer.
  IniWriteInt("Visual", "MessageDisplay", 1);
  EXPECT_FALSE(IsMessageDisplayOn()) << "the cached flag answers, not the profile";
  EXPECT_EQ(ExpandFolderMacros("&PgmFldr/x"), m_install.Program().string() + "/x");
  std::vector<std::string> opened;
  // The opener notes the path instead of starting a help viewer. It refers to the local list, so
  // the previous opener has to be back before the test ends.
  const HelpOpener previousOpener = SetHelpOpener([&opened](const std::string& path) {
    opened.push_back(path);
    return true;
  });
  EXPECT_TRUE(ShowHelp(11, 0));
  EXPECT_EQ(opened, std::vector<std::string>{m_globals->GetHelpFilePath()});
  // Destroying the globals must also withdraw them from the free functions, which then give the
  // caller's default or false.
  m_globals.reset();
  EXPECT_EQ(GetLanguageString("S", "K", "d"), "d") << "gone with the globals";
  EXPECT_FALSE(ShowHelp(11, 0)) << "no help file once the globals are gone";
  SetHelpOpener(previousOpener);
}

TEST_F(LoadGlobalsTest, FolderGetters)
{
  fs::create_directories(m_install.Program() / "System" / "Symbols");
  fs::create_directories(fs::path(DataFolder()) / "System");
  ASSERT_EQ(m_globals->LoadGlobals(), 1);
  const std::string program = m_install.Program().string();
  // Number 5 leads to the symbols folder below System, while 7 gives the program folder itself.
  EXPECT_EQ(m_globals->GetSysFldr(5), program + "/System/Symbols");
  EXPECT_EQ(m_globals->GetSysFldr(7), program);
  EXPECT_EQ(m_globals->GetSysDataFldr(), DataFolder() + "/System");
  // This test makes no Config folder and no such file, so the path is composed and not searched
  // for.
  EXPECT_EQ(m_globals->GetCollectionInactivePath("Vehicles"),
            program + "/System/Symbols/Config/Vehicles/CollectionInactive.xml");
  EXPECT_EQ(m_globals->GetFolders().userTemplate, DataFolder() + "/System/Template/");
}

TEST_F(LoadGlobalsTest, ServicesForTheZerurizCache)
{
  fs::create_directories(m_install.Program() / "Forms");
  m_install.WriteProfile("[User]\r\nLanguage=EN\r\n");
  ASSERT_EQ(m_globals->LoadGlobals(), 1);
  // The services are callable members that reach back into these globals, so m_globals has to stay
  // alive while they are used.
  const ZerurizServices services = m_globals->GetZerurizServices();
  EXPECT_EQ(services.formsFolder(), (m_install.Program() / "Forms").string());
  EXPECT_EQ(services.languageCode(), "EN");
  services.showMessage("shown");
  // The message flag is cached, so the new value counts after the refresh that follows. The first
  // message is shown and the second is dropped.
  IniWriteInt("Visual", "MessageDisplay", 0);
  services.refreshIniSettings();
  services.showMessage("suppressed");
  EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"shown"});

  EXPECT_FALSE(services.setClipboardText("lost")) << "no clipboard installed";
  std::vector<std::string> copied;
  ClipboardServices clipboard;
  clipboard.setText = [&copied](const std::string& text) {
    copied.push_back(text);
    return true;
  };
  // The recorder writes to a local list. The old clipboard returns right after the call, and the
  // result is kept in a variable to be checked afterwards.
  const ClipboardServices old = SetClipboardServices(clipboard);
  const bool put = services.setClipboardText("<xs:schema/>");
  SetClipboardServices(old);
  EXPECT_TRUE(put);
  EXPECT_EQ(copied, std::vector<std::string>{"<xs:schema/>"}) << "through the module's clipboard service";
}

TEST_F(LoadGlobalsTest, StartupAdapter)
{
  // The adapter asks a function for the globals. When that gives null, its queries answer false or
  // an empty string instead of failing.
  GlobalsStartup none([] { return nullptr; });
  EXPECT_FALSE(none.IsLoaded());
  EXPECT_FALSE(none.LoadGlobals(nullptr));
  EXPECT_EQ(none.GetProgramFolder(), "");

  GlobalsStartup startup([this] { return m_globals.get(); });
  ASSERT_TRUE(startup.LoadGlobals(nullptr));
  EXPECT_TRUE(startup.IsLoaded());
  EXPECT_EQ(startup.GetProductName(), "Moravel");
  EXPECT_EQ(startup.GetDataFolder(), DataFolder());
  EXPECT_EQ(startup.GetUserFolder(), UserFolder());
  EXPECT_EQ(startup.GetLanguageCode(), "EN");
  EXPECT_EQ(startup.ReadUserLanguage(), "EN");
  // The first call releases the library and says so. The second finds nothing left to release and
  // answers false.
  EXPECT_TRUE(startup.UnloadResourceLibrary());
  EXPECT_FALSE(startup.UnloadResourceLibrary());
}

}  // namespace
