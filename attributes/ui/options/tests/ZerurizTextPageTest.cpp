// The "Labels & Text" page in the sheet: its grid from the zerurizs' texts and the user's
// customization, "Use Defaults", and typed wordings kept by OK.

#include "attributes/ui/optionpages/CZerurizCustomizeTextPage.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "attributes/ui/tests/OptionPageHarness.h"
#include "core/testing/ZerurizFakes.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <wx/propgrid/manager.h>

namespace {

// Each test gets its own temporary folder with a forms and a data directory, and one document,
// crash.zrz, whose form file offers two texts. Tests add their customization files and the
// document list before Open, because the grid they then read is the one the page built from them.
class ZerurizTextPageTest : public OptionPageHarness {
protected:
  ZerurizTextPageTest()
  {
    m_strings.Set(5834, "Default Text");
    // This text goes before each group's title. A document with property 2 gives "Zeruriz: Crash
    // Report"; one without it shows its file name, as in "Zeruriz: other.zrz".
    m_strings.Set(5835, "Zeruriz: ");
    std::filesystem::create_directories(Forms());
    std::filesystem::create_directories(Data());
    m_crash->SetDocProperty(2, "Crash Report");
    m_crash->SetDocProperty(3, "6.4");
    m_effects.textPlaces = {Forms().string(), Data().string(), "EN"};
    // The unnamed stream is destroyed at the end of this statement, so the file is written and
    // closed before a test opens the page. The texts stand here in reverse alphabetical order,
    // while the grid is expected to list Driver's License first.
    std::ofstream(Forms() / "crash_v64_EN.xml")
        << "<zeruriz Name=\"crash.zrz\"><sceneList><form><LocText>License Number</LocText>"
           "<LocText>Driver's License</LocText></form></sceneList></zeruriz>";
  }
  std::filesystem::path Forms() const { return m_folder.Path() / "forms"; }
  std::filesystem::path Data() const { return m_folder.Path() / "data"; }
  CZerurizCustomizeTextPage& TextPage()
  {
    // The cast is unchecked, so the id must belong to a page of exactly this class.
    return static_cast<CZerurizCustomizeTextPage&>(Page(kZerurizCustomizeTextPageId));
  }
  wxPropertyGrid& Grid() { return *TextPage().Grid()->GetGrid(); }
  // The grid as "group: label=value" lines, in order.
  std::vector<std::string> Shown()
  {
    std::vector<std::string> lines;
    // wxPG_ITERATE_ALL also visits the rows inside collapsed groups; a visible-only walk would
    // lose them, as the groups start collapsed.
    for (wxPropertyGridIterator it = Grid().GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it) {
      wxPGProperty* property = *it;
      if (property->IsCategory())
        lines.push_back(property->GetLabel().utf8_string());
      else
        lines.push_back("  " + property->GetLabel().utf8_string() + "=" + property->GetValueAsString().utf8_string());
    }
    return lines;
  }
  wxPGProperty* Row(const std::string& label)
  {
    // The first row with this label wins, whichever group it is in. Null means no row has it, so
    // tests assert on the result before using it.
    for (wxPropertyGridIterator it = Grid().GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
      if (!(*it)->IsCategory() && (*it)->GetLabel().utf8_string() == label)
        return *it;
    return nullptr;
  }
  // Every category expanded.
  bool AllExpanded()
  {
    // An empty grid also counts as expanded, so check the contents with Shown as well.
    for (wxPropertyGridIterator it = Grid().GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
      if ((*it)->IsCategory() && !(*it)->IsExpanded())
        return false;
    return true;
  }

  // Both members are initialized before the constructor body runs, which already uses them.
  TempFolder m_folder;
  std::shared_ptr<FakeDocument> m_crash = std::make_shared<FakeDocument>("crash.zrz");
};

TEST_F(ZerurizTextPageTest, WithoutZerurizsTheGridIsEmpty)
{
  Open(kZerurizCustomizeTextPageId);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(TextPage().Grid()->GetColumnCount(), 2);
}

TEST_F(ZerurizTextPageTest, EachZerurizIsAGroupWithItsCustomizedWordings)
{
  // "Retired text" is customized but absent from the form, so it must get no row.
  std::ofstream(Data() / "crash_custom_EN.xml")
      << "<zeruriz><stringList><CustText LocText=\"Driver's License\">Permit</CustText>"
         "<CustText LocText=\"Retired text\">Old</CustText></stringList></zeruriz>";
  m_effects.zerurizDocuments = {m_crash, std::make_shared<FakeDocument>("other.zrz")};
  Open(kZerurizCustomizeTextPageId);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Zeruriz: Crash Report", "  Driver's License=Permit",
                                               "  License Number=License Number", "Zeruriz: other.zrz"}));
  for (wxPropertyGridIterator it = Grid().GetIterator(wxPG_ITERATE_CATEGORIES); !it.AtEnd(); ++it)
    EXPECT_FALSE((*it)->IsExpanded()) << (*it)->GetLabel();
}

TEST_F(ZerurizTextPageTest, UseDefaultsShowsTheDefaultWordingExpandedAndDropsTypedValues)
{
  std::ofstream(Data() / "crash_custom_EN.xml")
      << "<zeruriz><stringList><CustText LocText=\"Driver's License\">Permit</CustText></stringList></zeruriz>";
  m_effects.zerurizDocuments = {m_crash};
  Open(kZerurizCustomizeTextPageId);
  // ChangePropertyValue acts as a user's edit and sends the change event, which SetPropertyValue
  // would not do.
  Grid().ChangePropertyValue(Row("License Number"), "Licence No.");
  TextPage().OnUseDefaults();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Zeruriz: Crash Report", "  Driver's License=Driver's License",
                                               "  License Number=License Number"}));
  EXPECT_TRUE(AllExpanded());
}

TEST_F(ZerurizTextPageTest, OkKeepsTypedWordingsOfTheEditedZerurizOnly)
{
  // No form file exists for this document, so it adds a group without rows and the License Number
  // row can only be crash.zrz's.
  auto other = std::make_shared<FakeDocument>("other.zrz");
  other->SetDocProperty(2, "Other Report");
  m_effects.zerurizDocuments = {m_crash, other};
  Open(kZerurizCustomizeTextPageId);
  ASSERT_NE(Row("License Number"), nullptr);
  Grid().ChangePropertyValue(Row("License Number"), "Licence No.");
  m_sheet->PressOk();
  Close();
  EXPECT_TRUE(std::filesystem::exists(Data() / "crash_custom_EN.xml"));
  EXPECT_FALSE(std::filesystem::exists(Data() / "other_custom_EN.xml"));

  // Opening the page again shows that the wording comes back from what OK kept, not from the old
  // grid.
  Open(kZerurizCustomizeTextPageId);
  ASSERT_NE(Row("License Number"), nullptr);
  EXPECT_EQ(Row("License Number")->GetValueAsString().utf8_string(), "Licence No.");
}

}  // namespace
