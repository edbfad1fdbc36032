/*
 * Checks how a form is written to XML and read back, with rows nested by key such as "1" and
 * "1.1". A fixture puts rows and items on the "Form Entry" layer with a row key and a saved name,
 * and keeps item values in a fake property so that they can be compared. Tests that load need the
 * XML parsed or stored first; Load then positions the cursor and hands it to the drawing. Growing
 * a repeating row depends on a service function that one test puts in and takes out again.
 */
#include "drawing/rows/FormRowXml.h"

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormXmlServices.h"
#include "drawing/tests/FormRowFakes.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The saved name, from which element names are made before property 17 is tried.
constexpr WORD kSavedName = 34481;
constexpr WORD kSavedKey = 34972;

class FormRowXmlTest : public ::testing::Test {
protected:
  // A row of the key and saved name on "Form Entry", one row height (100) per key below the last.
  fiFormRow& Row(const std::string& key, const std::string& name, bool repeating = false)
  {
    const std::int32_t top = 100 * m_rowCount++;
    auto& row = page.Add<fiFormRow>(page.Entry(), SRect(0, top, 500, top + 100));
    row.SetProperty(FormRowXml::kPropRowKey, key);
    row.SetProperty(kSavedKey, key);
    row.SetProperty(kSavedName, name);
    if (repeating)
      row.SetPropertyInt(FormRowXml::kPropRowType, FormRowXml::kRepeatingRow);
    return row;
  }
  template <class Kind>
  Kind& Item(const std::string& key, const std::string& name, const std::string& value = {})
  {
    auto& item = page.Add<Kind>(page.Entry(), SRect(10, 10, 50, 30));
    item.SetProperty(FormRowXml::kPropRowKey, key);
    item.SetProperty(kSavedName, name);
    item.SetProperty(kFakeValueProperty, value);
    return item;
  }
  // The values of the items of that saved name, in key order.
  std::vector<std::pair<std::string, std::string>> Values(const std::string& name)
  {
    std::vector<std::pair<std::string, std::string>> values;
    for (const auto& member : page.Entry().Qry_Shapes().Qry_Members())
      if (!IsFormRow(*member) && member->Qry_Property(kSavedName) == name)
        values.emplace_back(member->Qry_Property(FormRowXml::kPropRowKey), member->Qry_Property(kFakeValueProperty));
    // The keys are sorted as text, so "1.10" would come before "1.2"; expected lists have to
    // follow that order.
    std::sort(values.begin(), values.end());
    return values;
  }
  // Reads the XML's form element into the page as the walker of form groups hands it over.
  void Load(XmlCursor& xml)
  {
    // After Reset the first FindNext stands on the root, here the form's own element, and Enter
    // with a second FindNext goes on to its first child, AllForm, where the drawing starts to
    // read. A failed ASSERT leaves just this method, so the test still goes on to its own checks.
    xml.Reset();
    ASSERT_TRUE(xml.FindNext());
    ASSERT_TRUE(xml.Enter());
    xml.FindNext();
    kBroadcastResources resources;
    page.drawing->LoadFormFromXmlImplicit(xml, resources);
  }

  FormPage page;
  int m_rowCount = 0;
};

TEST_F(FormRowXmlTest, NamesItemsFromTheSavedNameUnlessTheStateWordSaysOtherwise)
{
  fiText item;
  item.SetProperty(17, "Plain [1] Name");
  EXPECT_EQ(FormRowXml::ItemXmlName(item), "PlainName");
  item.SetProperty(kSavedName, "Image Metadata");
  EXPECT_EQ(FormRowXml::ItemXmlName(item), "ImageMetadata");
  // The mark in the edit state turns the saved name off, although it is still set, and property 17
  // counts again.
  item.SetEditState(FormRowXml::kNoSavedNameMark);
  EXPECT_EQ(FormRowXml::ItemXmlName(item), "PlainName");
  item.SetProperty(17, "[only brackets]");
  EXPECT_EQ(FormRowXml::ItemXmlName(item), "");
}

TEST_F(FormRowXmlTest, WritesRowsNestedByKeyWithSiblingsOfOneNameKeyed)
{
  page.drawing->SetProperty(1003, "Vehicle Form");
  Row("1", "Vehicles").SetProperty(FormRowXml::kPropItemGuid, "G-1");
  // Two rows named Vehicle under one parent that do not repeat have their key appended, Vehicle1.1
  // and Vehicle1.2, which keeps them apart in the XML.
  Row("1.1", "Vehicle");
  Row("1.2", "Vehicle");
  Row("2", "People");
  // Repeating rows keep the plain name Person, as each element is one more instance of the same
  // row.
  Row("2.1", "Person", true);
  Row("2.2", "Person", true).SetFlag(1, FormRowXml::kIgnoredFlag, true);
  Item<fiText>("1.1", "Make", "Ford");
  Item<fiCombo>("1.2", "Make", "Audi");
  Item<fiText>("1", "Stray", "not written: its row has child rows");
  Item<fiText>("", "Loose", "not written: the form has rows");
  Item<fiText>("2.1", "Name", "Ann");
  Item<fiText>("2.2", "Name", "Bob");

  XmlCursor xml;
  kBroadcastResources resources;
  page.drawing->StoreFormToXmlImplicit(xml, resources);

  const std::string value = " guid=\"\" qxIgnore=\"no\"><value>";
  EXPECT_EQ(CompactXml(xml),
            "<VehicleForm><AllForm>"
            "<Vehicles guid=\"G-1\" qxIgnore=\"no\">"
            "<Vehicle1.1 guid=\"\" qxIgnore=\"no\"><Make datatype=\"fiText\"" +
                value +
                "Ford</value></Make></Vehicle1.1>"
                "<Vehicle1.2 guid=\"\" qxIgnore=\"no\"><Make datatype=\"fiCombo\"" +
                value +
                "Audi</value></Make></Vehicle1.2>"
                "</Vehicles>"
                "<People guid=\"\" qxIgnore=\"no\">"
                "<Person guid=\"\" qxIgnore=\"no\"><Name datatype=\"fiText\"" +
                value +
                "Ann</value></Name></Person>"
                "<Person guid=\"\" qxIgnore=\"yes\"><Name datatype=\"fiText\"" +
                value +
                "Bob</value></Name></Person>"
                "</People>"
                "</AllForm></VehicleForm>");
}

TEST_F(FormRowXmlTest, SiblingRowsOfOneNameSurviveTheRoundTrip)
{
  page.drawing->SetProperty(1003, "Vehicle Form");
  Row("1", "Vehicles");
  Row("1.1", "Vehicle");
  Row("1.2", "Vehicle");
  Item<fiText>("1.1", "Make", "Ford");
  Item<fiText>("1.2", "Make", "Audi");
  XmlCursor xml;
  kBroadcastResources resources;
  page.drawing->StoreFormToXmlImplicit(xml, resources);
  // Empties the values, so that those found after loading can come from the XML alone.
  for (const auto& member : page.Entry().Qry_Shapes().Qry_Members())
    member->SetProperty(kFakeValueProperty, {});

  Load(xml);

  EXPECT_EQ(Values("Make"), (std::vector<std::pair<std::string, std::string>>{{"1.1", "Ford"}, {"1.2", "Audi"}}));
}

TEST_F(FormRowXmlTest, MoreElementsThanInstancesGrowTheRepeatingRow)
{
  Row("1", "People");
  Row("1.1", "Person", true);
  Item<fiText>("1.1", "Name");
  std::vector<std::string> newKeys;
  FormXmlServices services;
  // Makes a new row instance by copying the row and the items that carry the last instance's key,
  // and giving the copies the new key.
  services.insertRowInstance = [&](kDrawing& form, kShape& lastRow, const std::string& newKey, kParentResources&) {
    newKeys.push_back(newKey);
    kLayer& entry = *form.Qry_Layer("Form Entry");
    // The copies are collected first and added after the loop, because adding to the layer while
    // walking its members could invalidate the walk.
    std::vector<std::unique_ptr<kShape>> copies;
    for (const auto& member : entry.Qry_Shapes().Qry_Members())
      if (member->Qry_Property(FormRowXml::kPropRowKey) == lastRow.Qry_SavedProperty(FormRowXml::kPropRowKey)) {
        // The stand-in row clones as a plain item: a row copy is made as a row.
        copies.push_back(IsFormRow(*member) ? std::make_unique<fiFormRow>(SRect(0, 0, 500, 100)) : member->Clone());
        copies.back()->CopyProperties(*member);
        // CopyProperties brings the old key and value along, so the new key and the empty value
        // have to be set after it.
        copies.back()->SetProperty(FormRowXml::kPropRowKey, newKey);
        copies.back()->SetProperty(kFakeValueProperty, {});
      }
    entry.Exec_AddShapes(std::move(copies));
    return true;
  };
  // The services are shared beyond this test, so the previous ones are kept and put back after
  // loading. The lambda refers to `newKeys` on this stack and must not be called once the test has
  // ended.
  const FormXmlServices saved = SetFormXmlServices(services);
  XmlCursor xml;
  ASSERT_TRUE(
      xml.Parse("<Form><AllForm><People>"
                "<Person><Name datatype=\"fiText\"><value>Ann</value></Name></Person>"
                "<Person><Name datatype=\"fiText\"><value>Bob</value></Name></Person>"
                "<Person><Name datatype=\"fiText\"><value>Cem</value></Name></Person>"
                "</People></AllForm></Form>"));

  Load(xml);
  SetFormXmlServices(saved);

  // Three elements meet one instance: the first fills "1.1", and the other two each ask for the
  // next key.
  EXPECT_EQ(newKeys, (std::vector<std::string>{"1.2", "1.3"}));
  EXPECT_EQ(Values("Name"),
            (std::vector<std::pair<std::string, std::string>>{{"1.1", "Ann"}, {"1.2", "Bob"}, {"1.3", "Cem"}}));
  for (const auto& member : page.Entry().Qry_Shapes().Qry_Members()) {
    if (IsFormRow(*member)) {
      EXPECT_TRUE(member->Qry_StateFlag(FormRowXml::kLoadedMark)) << member->Qry_Property(FormRowXml::kPropRowKey);
    }
  }
}

TEST_F(FormRowXmlTest, AnElementBeyondTheInstancesIsSkippedWithoutRowOperations)
{
  // Here no service is put in, so Bob's element finds no instance and is passed over, with Ann
  // still loaded.
  Row("1", "People");
  Row("1.1", "Person", true);
  Item<fiText>("1.1", "Name");
  XmlCursor xml;
  ASSERT_TRUE(
      xml.Parse("<Form><AllForm><People>"
                "<Person><Name datatype=\"fiText\"><value>Ann</value></Name></Person>"
                "<Person><Name datatype=\"fiText\"><value>Bob</value></Name></Person>"
                "</People></AllForm></Form>"));

  Load(xml);

  EXPECT_EQ(Values("Name"), (std::vector<std::pair<std::string, std::string>>{{"1.1", "Ann"}}));
}

TEST_F(FormRowXmlTest, ADatatypeMismatchIsLoggedAndNotLoaded)
{
  LogCapture log;
  Item<fiText>("", "Date", "01/02/2003");
  Item<fiText>("", "Time", "10:00");
  XmlCursor xml;
  ASSERT_TRUE(
      xml.Parse("<Form><AllForm>"
                "<Date datatype=\"fiCombo\"><value>1999</value></Date>"
                "<time datatype=\"fiText\"><value>11:00</value></time>"
                "</AllForm></Form>"));

  Load(xml);

  // The mismatched field keeps its old value 01/02/2003. The element "time" in lower case still
  // reaches the item Time, so names are matched without regard to case.
  EXPECT_EQ(Values("Date"), (std::vector<std::pair<std::string, std::string>>{{"", "01/02/2003"}}));
  EXPECT_EQ(Values("Time"), (std::vector<std::pair<std::string, std::string>>{{"", "11:00"}}));
  EXPECT_NE(
      log.Text().find("Xml/Form datatype mismatch for: Date Xml datatype is: fiCombo and Form datatype is: fiText"),
      std::string::npos)
      << log.Text();
}

TEST_F(FormRowXmlTest, AllFormCarriesNoAttributesAndAFormWithoutEntryLayerWritesAnEmptyElement)
{
  page.drawing->SetProperty(1003, "Notes");
  Item<fiText>("", "Note", "x");
  XmlCursor xml;
  kBroadcastResources resources;
  page.drawing->StoreFormToXmlImplicit(xml, resources);
  EXPECT_EQ(CompactXml(xml),
            "<Notes><AllForm><Note datatype=\"fiText\" guid=\"\" qxIgnore=\"no\"><value>x</value>"
            "</Note></AllForm></Notes>");

  // This drawing has no "Form Entry" layer, so not even AllForm is written inside its element.
  kDrawing bare("Bare", kDgmScale());
  bare.SetProperty(1003, "Bare Form");
  XmlCursor empty;
  bare.StoreFormToXmlImplicit(empty, resources);
  EXPECT_EQ(CompactXml(empty), "<BareForm />");
}

TEST(FormRowXmlKeys, NextInstanceKeyRaisesTheLastComponent)
{
  // The last component is raised as a number and not as a digit, so "2.9" goes to "2.10" and not
  // to "3.0"; an empty key has nothing to raise and stays empty.
  EXPECT_EQ(FormRowXml::NextInstanceKey("1.1"), "1.2");
  EXPECT_EQ(FormRowXml::NextInstanceKey("2.9"), "2.10");
  EXPECT_EQ(FormRowXml::NextInstanceKey("7"), "8");
  EXPECT_EQ(FormRowXml::NextInstanceKey(""), "");
}

}  // namespace
