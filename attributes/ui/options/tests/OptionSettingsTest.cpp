/*
 * Runs OptionSettings through whole round trips: an app.ini text is loaded into the option
 * records, a test may edit them, and the save goes through a recording store into the same
 * temporary profile. Each run leaves two kinds of evidence. The values found in the file
 * afterwards are in m_saved, and the list of writes in m_store tells whether a key was touched,
 * which the file alone cannot show when the value is the same. The faked environment in m_effects
 * supplies conditions such as the metric flag, the number of languages and the number of zerurizs,
 * so a test sets those before it loads.
 */
#include "attributes/ui/options/OptionSettings.h"

#include "attributes/ui/tests/OptionsFakes.h"
#include "profile/ProfileFile.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Reads the application profile, so it needs a TempProfile that is still alive. A missing key
// gives "<absent>", which keeps it apart from a key stored with an empty text.
std::string Stored(std::string_view section, std::string_view key)
{
  return profile::ReadString(profile::ApplicationProfile(), section, key).value_or("<absent>");
}

// The effects and the store outlive a single run: a flag set for one table case stays set for the
// next run of the same test unless it is set again.
class OptionSettingsTest : public ::testing::Test {
protected:
  OptionSettingsTest() { SetOptionStrings(m_strings); }

  // Loads app.ini of that text, lets `edit` change the records, and saves.
  template <class Edit>
  OptionFields LoadEditSave(const std::string& ini, Edit edit)
  {
    // Declared before the settings, so it is destroyed after them and the profile is in place for
    // the load, the save and the reading back.
    TempProfile profile(ini);
    // Clears the writes but not the removes, which add up over the runs of a test; the password
    // test counts on that.
    m_store.writes.clear();
    OptionSettings settings(m_store, FakeOptionsEnvironment(m_effects));
    settings.LoadOptions();
    // A copy taken before the edit, so the returned records show what the load produced even when
    // the test changes them afterwards.
    const OptionFields loaded = settings.Fields();
    edit(settings.Fields());
    settings.SaveOptions({});
    // Has to happen inside this function, because the temporary profile ends with it.
    m_saved = SavedKeys();
    return loaded;
  }
  OptionFields LoadAndSave(const std::string& ini)
  {
    return LoadEditSave(ini, [](OptionFields&) {});
  }
  // What the save left in app.ini, read before the profile goes.
  std::map<std::string, std::string> SavedKeys() const
  {
    // Holds just the keys listed below. Looking up another one in m_saved yields an empty string
    // instead of "<absent>", so a test that needs a further key must add it here first.
    std::map<std::string, std::string> keys;
    for (const char* sectionAndKey :
         {"PrintToScale/TopMargin", "PrintToScale/LeftMargin", "Export/PPI", "Export/ColorBits", "Visual/HandleRadius",
          "WorldSettings/UnitType", "StreetDefaults/AutoVehicleRotation", "Fonts/TextHeight",
          "ZerurizCustomSettings/HideCaseWizard", "ProxyServer/UserPassword", "ProxyServer/ServerPort",
          "ProxyServer/ServerName", "PrintStd/InclLogo", "PrintStd/Logo", "StreetDefaults/ShoulderWidth"})
    {
      const std::string text(sectionAndKey);
      // Splits at the first slash: "Export/PPI" becomes section "Export" and key "PPI".
      const auto slash = text.find('/');
      keys[text] = Stored(text.substr(0, slash), text.substr(slash + 1));
    }
    return keys;
  }

  FakeStringTable m_strings;
  OptionsEffects m_effects;
  RecordingOptionsStore m_store;
  std::map<std::string, std::string> m_saved;
};

// The metric flag picks the unit for showing and for writing, whatever unit the file used: 5.08 cm
// divided by 2.54 shows as 2 in and is saved as 2 in. A text that is no length is shown as it
// stands.
TEST_F(OptionSettingsTest, MarginsShowAndSaveInTheUnitOfTheMetricFlag)
{
  const struct {
    const char* name;
    bool metric;
    const char* ini;
    const char* shown;
    const char* written;
  } cases[] = {
      {"defaults in inches", false, "", "1 in", "1 in"},
      {"defaults in centimetres", true, "", "2.54 cm", "2.54 cm"},
      {"a stored centimetre margin in inches", false, "[PrintToScale]\nTopMargin=5.08 cm\n", "2 in", "2 in"},
      {"a margin that does not parse", false, "[PrintToScale]\nTopMargin=wide\n", "wide", "wide"},
  };
  for (const auto& c : cases) {
    // Set before the load, since the conversion takes place there as well as in the save.
    m_effects.metric = c.metric;
    const OptionFields loaded = LoadAndSave(c.ini);
    EXPECT_EQ(loaded.printToScale.topMargin, c.shown) << c.name;
    EXPECT_EQ(m_saved["PrintToScale/TopMargin"], c.written) << c.name;
  }
  // The text that does not parse is not written: the stored one stays as it was.
  LoadAndSave("[PrintToScale]\nTopMargin=wide\n");
  // The table above cannot tell a kept "wide" from a rewritten one, so the recorded writes decide.
  // The left margin written by the same save shows that one unreadable margin does not hold back
  // the other.
  EXPECT_FALSE(m_store.Wrote("PrintToScale/TopMargin"));
  EXPECT_TRUE(m_store.Wrote("PrintToScale/LeftMargin"));
}

// The records hold list positions, not the stored numbers: 150 dpi is position 2 and the default
// of 300 is position 3. For colours, position 0 is saved as 8 bits, position 1 as 24 and position
// 2 is monochrome. So a stored 16 loads as position 1 and comes back as 24, while monochrome is
// saved as 1 bit for TIF but as 24 for png.
TEST_F(OptionSettingsTest, ExportListPositionsLoadAndSave)
{
  const struct {
    const char* name;
    const char* ini;
    int dpi;
    int colors;
    const char* ppiWritten;
    const char* bitsWritten;
  } cases[] = {
      {"150 dpi, 256 colours", "[Export]\nPPI=150\nColorBits=8\n", 2, 0, "150", "8"},
      {"200 dpi is kept", "[Export]\nPPI=200\nColorBits=16\n", kNoListSelection, 1, "200", "24"},
      {"monochrome tiff", "[Export]\nColorBits=1\nDefaultFormat=TIF\n", 3, 2, "300", "1"},
      {"monochrome png", "[Export]\nColorBits=1\nDefaultFormat=png\n", 3, 2, "300", "24"},
  };
  for (const auto& c : cases) {
    const OptionFields loaded = LoadAndSave(c.ini);
    EXPECT_EQ(loaded.exportImage.dpiPosition, c.dpi) << c.name;
    EXPECT_EQ(loaded.exportImage.colorPosition, c.colors) << c.name;
    EXPECT_EQ(m_saved["Export/PPI"], c.ppiWritten) << c.name;
    EXPECT_EQ(m_saved["Export/ColorBits"], c.bitsWritten) << c.name;
  }
}

// 200 has no place in the list, so the load leaves nothing selected and the save must skip the
// key. Reading back "200" would not prove that, hence the look at the writes.
TEST_F(OptionSettingsTest, AStoredResolutionOffTheListIsNotRewritten)
{
  LoadAndSave("[Export]\nPPI=200\n");
  EXPECT_FALSE(m_store.Wrote("Export/PPI"));
  // A choice on the list is written.
  LoadEditSave("[Export]\nPPI=200\n", [](OptionFields& fields) { fields.exportImage.dpiPosition = 0; });
  // Position 0 is the 75 dpi entry, so choosing it replaces the stored 200.
  EXPECT_EQ(m_saved["Export/PPI"], "75");
}

// Radii outside the list move to one of its entries: 9 loads as position 2 and is saved as 5, 2
// loads as position 0 and is saved as 3. The unit positions do not follow the stored numbers: type
// 2 is position 1 and type 1 is position 2. An unknown type 7 falls to position 0 and is saved as
// 0.
TEST_F(OptionSettingsTest, EditorListsAndRadiosLoadAndSave)
{
  const struct {
    const char* name;
    const char* ini;
    int handlePosition;
    int unitPosition;
    const char* radius;
    const char* unitType;
  } cases[] = {
      {"radius 9, feet and tenths", "[Visual]\nHandleRadius=9\n[WorldSettings]\nUnitType=2\n", 2, 1, "5", "2"},
      {"radius 2, metric", "[Visual]\nHandleRadius=2\n[WorldSettings]\nUnitType=1\n", 0, 2, "3", "1"},
      {"radius 4, feet and inches", "[Visual]\nHandleRadius=4\n[WorldSettings]\nUnitType=0\n", 1, 0, "4", "0"},
      {"unknown unit type", "[WorldSettings]\nUnitType=7\n", 0, 0, "3", "0"},
  };
  for (const auto& c : cases) {
    // Reset so that a radius left by the case before cannot pass for one applied by this save.
    m_effects.radius = 0;
    const OptionFields loaded = LoadAndSave(c.ini);
    EXPECT_EQ(loaded.editor.handleSizePosition, c.handlePosition) << c.name;
    EXPECT_EQ(loaded.editor.unitSystemPosition, c.unitPosition) << c.name;
    EXPECT_EQ(m_saved["Visual/HandleRadius"], c.radius) << c.name;
    EXPECT_EQ(m_saved["WorldSettings/UnitType"], c.unitType) << c.name;
    // The program's grips take the written radius at once.
    EXPECT_EQ(std::to_string(m_effects.radius), c.radius) << c.name;
  }
}

// Positions run against the stored numbers: 2 is position 0, 1 is position 1 and 0 is position 2.
// An unknown 5 leaves position 0, which the save then writes as 2.
TEST_F(OptionSettingsTest, VehicleAlignmentPositions)
{
  const struct {
    const char* name;
    const char* stored;
    int position;
    const char* written;
  } cases[] = {
      {"right", "2", 0, "2"},
      {"left", "1", 1, "1"},
      {"none", "0", 2, "0"},
      {"unknown keeps the page's value", "5", 0, "2"},
  };
  for (const auto& c : cases) {
    const OptionFields loaded = LoadAndSave(std::string("[StreetDefaults]\nAutoVehicleRotation=") + c.stored + "\n");
    EXPECT_EQ(loaded.streets.vehicleAlignmentPosition, c.position) << c.name;
    EXPECT_EQ(m_saved["StreetDefaults/AutoVehicleRotation"], c.written) << c.name;
  }
  // Position 7 stands for no alignment, so the save has no number for it and must leave the key
  // alone.
  LoadEditSave("", [](OptionFields& fields) { fields.streets.vehicleAlignmentPosition = 7; });
  EXPECT_FALSE(m_store.Wrote("StreetDefaults/AutoVehicleRotation"));
}

// The first run has no stored width and shows the default in feet; the flag is switched between
// the runs, so the second shows and keeps metres.
TEST_F(OptionSettingsTest, WorldLengthsShowInFeetOrMetres)
{
  const OptionFields feet = LoadAndSave("");
  EXPECT_EQ(feet.streets.shoulderWidth, "4 ft");
  EXPECT_EQ(m_saved["StreetDefaults/ShoulderWidth"], "4 ft");
  m_effects.metric = true;
  const OptionFields metres = LoadAndSave("[StreetDefaults]\nShoulderWidth=2 m\n");
  EXPECT_EQ(metres.streets.shoulderWidth, "2 m");
  EXPECT_EQ(m_saved["StreetDefaults/ShoulderWidth"], "2 m");
}

// The shown column is the text after loading, before anything is typed, so it stays "18 in" in the
// last two cases. A typed "14" carries no unit and is saved as "14 Pts", whereas an empty text
// leaves the stored height in place.
TEST_F(OptionSettingsTest, TextHeightsAsLengthsOrPoints)
{
  const struct {
    const char* name;
    const char* stored;
    const char* typed;  // null: left as shown
    const char* shown;
    const char* written;
  } cases[] = {
      {"a length", "18 in", nullptr, "18 in", "18 in"},
      {"points", "12 Pts", nullptr, "12 Pts", "12 Pts"},
      {"neither stays", "abc", nullptr, "abc", "abc"},
      {"a bare number typed is points", "18 in", "14", "18 in", "14 Pts"},
      {"an empty text writes nothing", "18 in", "", "18 in", "18 in"},
  };
  for (const auto& c : cases) {
    const OptionFields loaded =
        LoadEditSave(std::string("[Fonts]\nTextHeight=") + c.stored + "\n", [&c](OptionFields& fields) {
          // A null pointer and an empty text are different cases here: null leaves the field
          // untouched, "" clears it.
          if (c.typed != nullptr)
            fields.text.textSize = c.typed;
        });
    EXPECT_EQ(loaded.text.textSize, c.shown) << c.name;
    // The ini text holds a single height, and both size fields are expected to show it.
    EXPECT_EQ(loaded.text.secondTextSize, c.shown) << c.name;
    EXPECT_EQ(m_saved["Fonts/TextHeight"], c.written) << c.name;
  }
}

// Without a stored value the box is ticked when one zeruriz is loaded and clear when there are
// two, and the save writes that result out. A stored 7 counts as ticked and is normalised to 1.
TEST_F(OptionSettingsTest, HideCaseWizardDefaultsToOneZerurizLoaded)
{
  const struct {
    const char* name;
    int zerurizs;
    const char* ini;
    bool ticked;
    const char* written;
  } cases[] = {
      {"absent, one zeruriz", 1, "", true, "1"},
      {"absent, two zerurizs", 2, "", false, "0"},
      {"stored nonzero", 2, "[ZerurizCustomSettings]\nHideCaseWizard=7\n", true, "1"},
  };
  for (const auto& c : cases) {
    m_effects.zerurizs = c.zerurizs;
    const OptionFields loaded = LoadAndSave(c.ini);
    EXPECT_EQ(loaded.zerurizs.hideCaseWizard, c.ticked) << c.name;
    EXPECT_EQ(m_saved["ZerurizCustomSettings/HideCaseWizard"], c.written) << c.name;
  }
}

// Settings that no edit touches must survive the save with their stored values, here the port and
// the logo entries. The plain password is the exception: it is removed, not overwritten with an
// empty text.
TEST_F(OptionSettingsTest, UnshownSettingsGoBackUnchangedAndAnOldPlainPasswordIsRemoved)
{
  const OptionFields loaded = LoadAndSave(
      "[ProxyServer]\nServerName=proxy.example\nServerPort=3128\nUserPassword=hunter2\n"
      "[PrintStd]\nInclLogo=0\nLogo=Agency\n");
  EXPECT_EQ(loaded.proxyServer.serverName, "proxy.example");
  EXPECT_EQ(m_saved["ProxyServer/ServerName"], "proxy.example");
  EXPECT_EQ(m_saved["ProxyServer/ServerPort"], "3128");
  EXPECT_EQ(m_saved["PrintStd/InclLogo"], "0");
  EXPECT_EQ(m_saved["PrintStd/Logo"], "Agency");
  EXPECT_EQ(m_saved["ProxyServer/UserPassword"], "<absent>");
  EXPECT_EQ(m_store.removes, std::vector<std::string>{"ProxyServer/UserPassword"});
  EXPECT_FALSE(m_store.Wrote("ProxyServer/UserPassword"));

  // Without one there is nothing to remove.
  LoadAndSave("[ProxyServer]\nServerName=proxy.example\n");
  // The list still has its single entry from the first run, as the removes are not cleared between
  // runs; a second removal would add another.
  EXPECT_EQ(m_store.removes, std::vector<std::string>{"ProxyServer/UserPassword"});
}

// Nothing is edited, so neither key may be written. With 6000 letters, a comparison that shortened
// one side would find a difference and show up as a write.
TEST_F(OptionSettingsTest, LongChoicesAreComparedWholeAndKeptWhole)
{
  const std::string names(6000, 'n');
  LoadAndSave("[ZerurizCustomSettings]\nHideZerurizFileNames=" + names + "\nDefaultZerurizName=Crash\n");
  EXPECT_FALSE(m_store.Wrote("ZerurizCustomSettings/HideZerurizFileNames"));
  EXPECT_FALSE(m_store.Wrote("ZerurizCustomSettings/DefaultZerurizName"));
  // A change of case alone is a change of these texts.
  LoadEditSave("[ZerurizCustomSettings]\nDefaultZerurizName=Crash\n",
               [](OptionFields& fields) { fields.zerurizs.defaultZerurizName = "CRASH"; });
  EXPECT_TRUE(m_store.Wrote("ZerurizCustomSettings/DefaultZerurizName"));
}

// Checks the order of the save through chosen keys spread over the settings; other writes may lie
// between them.
TEST_F(OptionSettingsTest, TheWritesFollowTheProgramsOrder)
{
  // The language is written when it changes and more than one is installed, so both conditions are
  // set up to make the last anchor appear.
  m_effects.languages = 2;
  LoadEditSave("", [](OptionFields& fields) { fields.language.code = "FR"; });
  const std::vector<std::string> anchors = {"PrintStd/InclProperties",
                                            "ProxyServer/HttpVersion",
                                            "Logo/UseCustomLogo",
                                            "PrintToScale/LeftMargin",
                                            "PrintToScale/TopMargin",
                                            "PrintToScale/Border",
                                            "PrintMeasurements/InclFmMarkers",
                                            "Export/Compress",
                                            "Export/ColorBits",
                                            "Export/Height",
                                            "Visual/ShowApexMarks",
                                            "Visual/HandleRadius",
                                            "WorldSettings/UnitType",
                                            "Fonts/TextHeight",
                                            "StreetDefaults/CurbReturnSetback",
                                            "StreetDefaults/AutoVehicleRotation",
                                            "PrivTemplates/AutoUpdateCache",
                                            "Save/DefaultFolder",
                                            "Folders/PowerPoint",
                                            "ZerurizCustomSettings/HideCaseWizard",
                                            "User/Language"};
  // Collects the anchors in the order of the writes. A write is recorded as "Section/Key=value",
  // and the match includes the "=", so a longer key with the same beginning does not count.
  // Equality with the list then proves that each anchor was written, once and in its place.
  std::vector<std::string> seen;
  for (const std::string& write : m_store.writes)
    for (const std::string& anchor : anchors)
      if (write.compare(0, anchor.size() + 1, anchor + "=") == 0)
        seen.push_back(anchor);
  EXPECT_EQ(seen, anchors);
  EXPECT_EQ(m_effects.freed, 1);
}

}  // namespace
