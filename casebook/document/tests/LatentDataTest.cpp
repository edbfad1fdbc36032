#include "casebook/tests/CasebookFixture.h"
#include "markup/XmlCursor.h"

#include <gtest/gtest.h>
#include <locale>
#include <optional>

namespace latent_data_test {
namespace {

using Items = std::vector<FakeDrawing::FormItem>;

// Property 1122 of a form item carries the code that decides where its value goes. In these tests
// 5 is the incident date, 10 the MGRS text, 15 the location, 20 the latitude, 25 the longitude and
// 30 the completion date.
FakeDrawing::FormItem Item(const char* code, const char* value)
{
  return {{{1122, code}}, value};
}

struct LatentCase {
  const char* name;
  const char* docType;
  std::vector<Items> forms;  // each a form page, in workbook order
  // The six children in stored order; nullopt: property 32 is not written.
  std::optional<std::vector<std::string>> stored;
  const char* latitude;   // property 34 afterwards ("" absent)
  const char* longitude;  // property 35 afterwards
};

// These strings must stand before kCases: its entries keep pointers into them, and such objects of
// one source file are initialised in the order of their definition.
const std::string kMgrs = "18SUJ2348306479";
const std::string kLatitude = "38.889463";
const std::string kLongitude = "-77.035242";
// GEOTRANS takes trailing blanks: only the length makes these invalid.
const std::string kMgrs63 = kMgrs + std::string(48, ' ');
// kMgrs has 15 characters, so 48 blanks make 63, which still converts, and 49 make 64, which does
// not.
const std::string kMgrs64 = kMgrs + std::string(49, ' ');
const std::string kMgrs200 = kMgrs + std::string(185, ' ');

// An MGRS text that does not convert still goes into the XML as typed, while the position becomes
// empty. A later form's value wins: 2024-03-02 replaces 2024-03-01, but the location found only in
// the first form stays.
const LatentCase kCases[] = {
    {"NoLatentItems", "7", {{Item("0", "x"), Item("", "y")}}, {{"", "", "", "", "", ""}}, "", ""},
    {"TheLaterFormSuppliesTheDate",
     "7",
     {{Item("5", "2024-03-01"), Item("15", "Main St")}, {Item("5", "2024-03-02"), Item("30", "2024-03-09")}},
     {{"2024-03-02", "Main St", "", "", "", "2024-03-09"}},
     "",
     ""},
    {"MgrsFillsBothCoordinates",
     "7",
     {{Item("10", kMgrs.c_str())}},
     {{"", "", kMgrs, kLatitude, kLongitude, ""}},
     kLatitude.c_str(),
     kLongitude.c_str()},
    {"AnExplicitLatitudeWins",
     "7",
     {{Item("10", kMgrs.c_str()), Item("20", "40.5")}},
     {{"", "", kMgrs, "40.5", kLongitude, ""}},
     "40.5",
     kLongitude.c_str()},
    {"AnInvalidMgrsGivesNoPosition", "7", {{Item("10", "18SUJ234")}}, {{"", "", "18SUJ234", "", "", ""}}, "", ""},
    {"AnMgrsOf63CharactersConverts",
     "7",
     {{Item("10", kMgrs63.c_str())}},
     {{"", "", kMgrs63, kLatitude, kLongitude, ""}},
     kLatitude.c_str(),
     kLongitude.c_str()},
    {"AnMgrsOf64CharactersIsInvalid", "7", {{Item("10", kMgrs64.c_str())}}, {{"", "", kMgrs64, "", "", ""}}, "", ""},
    {"AnMgrsOf200CharactersIsInvalid", "7", {{Item("10", kMgrs200.c_str())}}, {{"", "", kMgrs200, "", "", ""}}, "", ""},
    {"AZerurizChangesNothing", "1", {{Item("10", kMgrs.c_str())}}, std::nullopt, "1.0", "2.0"},
    {"ADrawingChangesNothing", "2", {{Item("10", kMgrs.c_str())}}, std::nullopt, "1.0", "2.0"},
};

class LatentDataTest : public CasebookFixture, public ::testing::WithParamInterface<LatentCase> {};

TEST_P(LatentDataTest, StoresTheLatentDataAndThePosition)
{
  const LatentCase& c = GetParam();
  auto workbook = std::make_unique<StandInWorkbook>();
  // Lacks property 82, so its item must not be read; otherwise NoLatentItems would show "not a
  // form" as its incident date.
  workbook->Add("Scene").formItems = {Item("5", "not a form")};
  for (std::size_t i = 0; i < c.forms.size(); ++i) {
    FakeDrawing& form = workbook->Add("Form " + std::to_string(i));
    form.properties = {{82, "1"}};
    form.formItems = c.forms[i];
  }
  CCasebookDoc casebook(std::move(workbook));
  casebook.SetDocProperty(CCasebookDoc::kPropDocType, c.docType);
  // Starting values tell the outcomes apart: they turn empty when a casebook of type 7 yields no
  // position, and stay 1.0 and 2.0 for types 1 and 2.
  casebook.SetDocProperty(CCasebookDoc::kPropDocLatitude, "1.0");
  casebook.SetDocProperty(CCasebookDoc::kPropDocLongitude, "2.0");

  casebook.StoreLatentData();

  EXPECT_EQ(casebook.GetDocProperty(CCasebookDoc::kPropDocLatitude), c.latitude);
  EXPECT_EQ(casebook.GetDocProperty(CCasebookDoc::kPropDocLongitude), c.longitude);
  const std::string stored = casebook.GetDocProperty(CCasebookDoc::kPropLatentData);
  // Where nothing is stored, building the XML directly must give an empty text too.
  if (!c.stored) {
    EXPECT_EQ(stored, "");
    EXPECT_EQ(casebook.BuildLatentDataXml(), "");
    return;
  }
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse(stored)) << stored;
  ASSERT_TRUE(xml.FindNext("LatentData")) << "the whole element: " << stored;
  std::vector<std::string> names;
  std::vector<std::string> texts;
  // Collects the children in stored order, so a missing, extra or swapped one fails the
  // comparison. Empty values still have their element.
  while (xml.FindChild()) {
    names.push_back(xml.ChildName());
    texts.push_back(xml.ChildData());
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{"IncidentDate", "Location", "MGRS", "Latitude", "Longitude", "CompletionDate"}));
  EXPECT_EQ(texts, *c.stored);
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LatentDataTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LatentCase>& info) { return std::string(info.param.name); });

// Formats numbers with a decimal comma.
struct CommaNumbers : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST_F(CasebookFixture, TheDerivedPositionIgnoresTheUsersNumberFormat)
{
  // The locale takes ownership of the facet, so nothing deletes it here. A stream made under this
  // locale would write 38,889463.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
  auto workbook = std::make_unique<StandInWorkbook>();
  FakeDrawing& form = workbook->Add("Form");
  form.properties = {{82, "1"}};
  form.formItems = {Item("10", kMgrs.c_str())};
  CCasebookDoc casebook(std::move(workbook));
  casebook.SetDocProperty(CCasebookDoc::kPropDocType, "7");
  casebook.StoreLatentData();
  // The global locale belongs to the whole process, so it is restored before the checks; the
  // values are already stored by then.
  std::locale::global(previous);
  EXPECT_EQ(casebook.GetDocProperty(CCasebookDoc::kPropDocLatitude), kLatitude);
  EXPECT_NE(casebook.GetDocProperty(CCasebookDoc::kPropLatentData).find("<Latitude>" + kLatitude + "</Latitude>"),
            std::string::npos);
}

TEST_F(CasebookFixture, UpdatingThePositionStoresOnlyItsTwoProperties)
{
  auto workbook = std::make_unique<StandInWorkbook>();
  FakeDrawing& form = workbook->Add("Form");
  form.properties = {{82, "1"}};
  form.formItems = {Item("10", kMgrs.c_str()), Item("25", "-104.5")};
  CCasebookDoc casebook(std::move(workbook));
  casebook.SetDocProperty(CCasebookDoc::kPropDocType, "7");
  casebook.UpdateLatLonProperties();
  // The latitude comes from the MGRS text, whose own longitude, -77.035242, gives way to the
  // explicit item.
  EXPECT_EQ(casebook.GetDocProperty(CCasebookDoc::kPropDocLatitude), kLatitude);
  EXPECT_EQ(casebook.GetDocProperty(CCasebookDoc::kPropDocLongitude), "-104.5");
  EXPECT_EQ(casebook.GetDocProperty(CCasebookDoc::kPropLatentData), "");
}

}  // namespace
}  // namespace latent_data_test
