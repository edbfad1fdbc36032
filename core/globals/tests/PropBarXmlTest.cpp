/*
 * Puts property bar definitions into a fake install, lets the globals localise them, and compares
 * the XML that comes back with the expected text. A test writes the definition first, then calls
 * Load, because loading the globals already builds and caches the text. After that GetPropBarXml
 * answers from the cache until RefreshIniSettings is called, so a changed profile shows no effect
 * before the refresh. Expected documents pass through Normalised, as the globals return their text
 * in the cursor's layout. The busy indicator is replaced for each test, so that showing and hiding
 * it can be counted.
 */
#include "core/globals/kGlobals.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "core/settings/ProfileAccess.h"
#include "core/testing/GlobalsFixture.h"
#include "markup/XmlCursor.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Items before the class label, items without an id, untranslated items, a class without a label,
// and items whose texts exist only in part.
constexpr char kDefinition[] = R"(<propbar>
  <class>
    <item><id>early</id></item>
    <label>Wall</label>
    <item><id>width</id><value>3</value></item>
    <item><id>height</id></item>
    <item><id></id></item>
    <item><name>anonymous</name></item>
    <item><id>untranslated</id></item>
  </class>
  <class>
    <item><id>plain</id></item>
  </class>
  <controls>
    <item><id>zoom</id><kind>slider</kind></item>
    <item><id>pan</id></item>
  </controls>
  <actions>
    <item><id>delete</id><icon>x</icon></item>
    <item><id>none</id></item>
  </actions>
</propbar>)";

// Class texts lie in a section named after the class label, under the item id plus a kind: id
// "width" in class "Wall" finds "width(textp)" in [PropertyBar_class_Wall]. A control has a
// section of its own with bare kind names, and the actions share one section keyed by id. The
// "(textp)" key would match an item with an empty id, which must still stay without texts.
constexpr char kEnglishStrings[] =
    "[PropertyBar_class_Wall]\r\n"
    "early(textp)=Early\r\n"
    "width(textp)=Width\r\nwidth(texti)=W\r\nwidth(tip)=Wall width\r\n"
    "height(textp)=Height\r\nheight(tip)=Wall height\r\n"
    "(textp)=Nameless\r\n"
    "[PropertyBar_class_]\r\nplain(textp)=Plain\r\n"
    "[PropertyBar_control_zoom]\r\ntextp=Zoom\r\ntip=Zoom level\r\n"
    "[PropertyBar_action]\r\ndelete=Delete the shape\r\n";

// New elements go between the id and whatever follows it, as with width, whose value now comes
// last. The item "early" gains nothing although [PropertyBar_class_Wall] has its text, because the
// label had not been read when the item was reached. A class without a label uses
// [PropertyBar_class_], which gives "Plain". A missing kind leaves no empty element, so height has
// no texti.
constexpr char kEnglishResult[] = R"(<propbar>
  <class>
    <item><id>early</id></item>
    <label>Wall</label>
    <item><id>width</id><textp>Width</textp><texti>W</texti><tip>Wall width</tip><value>3</value></item>
    <item><id>height</id><textp>Height</textp><tip>Wall height</tip></item>
    <item><id></id></item>
    <item><name>anonymous</name></item>
    <item><id>untranslated</id></item>
  </class>
  <class>
    <item><id>plain</id><textp>Plain</textp></item>
  </class>
  <controls>
    <item><id>zoom</id><textp>Zoom</textp><tip>Zoom level</tip><kind>slider</kind></item>
    <item><id>pan</id></item>
  </controls>
  <actions>
    <item><id>delete</id><descrip>Delete the shape</descrip><icon>x</icon></item>
    <item><id>none</id></item>
  </actions>
</propbar>)";

// The document text as the cursor writes it, so that layout does not count.
std::string Normalised(const std::string& xml)
{
  XmlCursor cursor;
  // A function that returns a value cannot use ASSERT_TRUE, so a parse failure is recorded here
  // and the test goes on.
  EXPECT_TRUE(cursor.Parse(xml)) << xml;
  return cursor.Text();
}

// Globals loaded from a fake install whose English strings hold property bar texts; the definition
// goes where each test puts it. Records what the busy indicator is asked to do.
class PropBarXmlTest : public GlobalsFixture {
protected:
  // The install holds the English library already; only its strings change.
  PropBarXmlTest() { m_install.AddLanguage("EN", kEnglishStrings, false); }
  void SetUp() override
  {
    GlobalsFixture::SetUp();
    // The recorder captures this fixture, so it must not stay installed after the test.
    m_previousIndicator = SetBusyIndicator([this](bool busy) { m_busyCalls.push_back(busy); });
  }
  void TearDown() override
  {
    // The recorder is still installed while the base class tears down, and m_busyCalls outlives
    // both steps.
    GlobalsFixture::TearDown();
    SetBusyIndicator(m_previousIndicator);
  }

  // Where the definition is looked for when the profile has no PropBar setting.
  fs::path DefaultDefinition() const { return m_install.Program() / "system" / "propbar.xml"; }
  static void WriteDefinition(const fs::path& file, const std::string& text)
  {
    // Existing folders are no error here, so a test can write the same definition file several
    // times.
    fs::create_directories(file.parent_path());
    WriteWholeFile(file, text);
  }
  kGlobals& Load()
  {
    EXPECT_EQ(m_globals->LoadGlobals(), 1);
    return *m_globals;
  }

  std::vector<bool> m_busyCalls;
  // The indicator that was installed before the test, put back by TearDown.
  BusyIndicator m_previousIndicator;
};

TEST_F(PropBarXmlTest, LocalisesItemsRightAfterTheirIds)
{
  WriteDefinition(DefaultDefinition(), kDefinition);
  EXPECT_EQ(Load().GetPropBarXml(), Normalised(kEnglishResult));
}

TEST_F(PropBarXmlTest, LoadingTheGlobalsLoadsTheDefinitionFoundIgnoringCase)
{
  WriteDefinition(m_install.Program() / "System" / "PropBar.XML", kDefinition);
  kGlobals& globals = Load();
  // Reads the settings directly instead of calling GetPropBarXml, which would build a missing text
  // itself and hide that start-up had not done so.
  const auto cached = globals.GetSettings().GetPropertyBarText();
  // Must stop the test on null, since the next check dereferences the pointer.
  ASSERT_NE(cached, nullptr) << "cached at start-up";
  EXPECT_EQ(*cached, Normalised(kEnglishResult));
}

TEST_F(PropBarXmlTest, DefinitionWithoutControlsOrActionsIsLocalisedForItsClasses)
{
  WriteDefinition(DefaultDefinition(),
                  "<propbar><class><label>Wall</label><item><id>width</id></item></class></propbar>");
  EXPECT_EQ(Load().GetPropBarXml(),
            Normalised("<propbar><class><label>Wall</label><item><id>width</id><textp>Width</textp><texti>W</texti>"
                       "<tip>Wall width</tip></item></class></propbar>"));
}

TEST_F(PropBarXmlTest, SettingNamesTheDefinitionThroughAFolderMacro)
{
  const fs::path custom = m_install.Root() / "bars" / "custom.xml";
  WriteDefinition(custom, "<propbar><actions><item><id>delete</id></item></actions></propbar>");
  // The default definition exists as well, so the result shows that the setting takes precedence
  // over it.
  WriteDefinition(DefaultDefinition(), kDefinition);
  // "&Bars" stands for the [Symbolics] entry of that name, so the setting leads to custom.xml in
  // the "bars" folder under the install root. The profile has to be written before Load reads it.
  m_install.WriteProfile("[User]\r\nLanguage=EN\r\n[Symbolics]\r\nBars=" + (m_install.Root() / "bars").string() +
                         "\r\n[ToolXml]\r\nPropBar=&Bars\\custom.xml\r\n");
  EXPECT_EQ(Load().GetPropBarXml(),
            Normalised("<propbar><actions><item><id>delete</id><descrip>Delete the shape</descrip></item></actions>"
                       "</propbar>"));
}

TEST_F(PropBarXmlTest, MissingOrMalformedDefinitionIsNotCachedAndTheNextCallTriesAgain)
{
  // Load still reports success with no definition in place.
  kGlobals& globals = Load();
  EXPECT_EQ(globals.GetPropBarXml(), "") << "missing";
  WriteDefinition(DefaultDefinition(), "<propbar><class>");
  EXPECT_EQ(globals.GetPropBarXml(), "") << "malformed";
  // The failed parse must leave nothing in the cache, or the corrected file written next would
  // never be read.
  EXPECT_EQ(globals.GetSettings().GetPropertyBarText(), nullptr);

  WriteDefinition(DefaultDefinition(), kDefinition);
  EXPECT_EQ(globals.GetPropBarXml(), Normalised(kEnglishResult));
  // With the file gone, the same text can come from nowhere but the cache.
  fs::remove(DefaultDefinition());
  EXPECT_EQ(globals.GetPropBarXml(), Normalised(kEnglishResult)) << "served from the cache";
}

TEST_F(PropBarXmlTest, RefreshAfterALanguageChangeGivesTheNewTexts)
{
  m_install.AddLanguage("FR", "[PropertyBar_action]\r\ndelete=Supprimer la forme\r\n");
  WriteDefinition(DefaultDefinition(), "<propbar><actions><item><id>delete</id></item></actions></propbar>");
  kGlobals& globals = Load();
  EXPECT_NE(globals.GetPropBarXml().find("<descrip>Delete the shape</descrip>"), std::string::npos);

  // The profile alone changes here; the cached text keeps the old language until the refresh drops
  // it.
  IniWriteString("User", "Language", "FR");
  EXPECT_NE(globals.GetPropBarXml().find("Delete the shape"), std::string::npos) << "cached until a refresh";
  globals.RefreshIniSettings();
  EXPECT_NE(globals.GetPropBarXml().find("<descrip>Supprimer la forme</descrip>"), std::string::npos);
}

TEST_F(PropBarXmlTest, WaitCursorShowsWhileLocalisingOnlyWithMessageDisplayOn)
{
  WriteDefinition(DefaultDefinition(), kDefinition);
  kGlobals& globals = Load();
  // One true and one false are a single show and hide pair.
  EXPECT_EQ(m_busyCalls, (std::vector<bool>{true, false})) << "once while loading at start-up";
  globals.GetPropBarXml();
  EXPECT_EQ(m_busyCalls.size(), 2u) << "not for the cached text";

  m_busyCalls.clear();
  IniWriteInt("Visual", "MessageDisplay", 0);
  // The refresh is needed for the test to mean something: a text served from the cache makes no
  // busy calls whatever MessageDisplay says.
  globals.RefreshIniSettings();
  EXPECT_FALSE(globals.GetPropBarXml().empty());
  EXPECT_TRUE(m_busyCalls.empty());
}

}  // namespace
