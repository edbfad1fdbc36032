/*
 * Checks how the dictionary finds its records: by search text, group, collection, domain, path
 * prefix and spare mark. The fixture's constructor fills the dictionary with the same five records
 * before each test, so a test may add or mark records without disturbing the others. Results are
 * compared as ordered lists of names, which also pins their order to the lower-cased file paths.
 * Letter case is a recurring theme: searches and group or collection arguments ignore it, while
 * domains and path prefixes do not.
 */
#include "templates/library/CTemplateDictionary.h"
#include "templates/library/tests/TemplateDictionaryFixture.h"
#include "templates/records/CTemplateInfo.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Five templates in three collections and two groups, inserted in another order than their keys'
// (the lower-cased file paths: driveway, four way, hallway, kitchen, roundabout).
class TemplateDictionaryLookups : public TemplateDictionaryFixture, public ::testing::Test {
protected:
  // Hallway has no keywords, Roundabout has "way" only as a keyword, and Driveway has it inside
  // its name and as the second word of a keyword, so one search text reaches several weights.
  TemplateDictionaryLookups()
  {
    Add("Streets\\Incident\\Crossings\\Four way", "Four way", {"junction"});
    Add("Streets\\Incident\\Layouts\\Roundabout", "Roundabout", {"circle", "way"});
    Add("Rooms\\Plan\\Layouts\\Kitchen", "Kitchen", {"cooking"});
    Add("Rooms\\Plan\\Crossings\\Hallway", "Hallway", {});
    Add("Yards\\Site\\Layouts\\Driveway", "Driveway", {"drive way"});
  }

  // The name doubles as the file name and so decides the place in the order: "Four way" is stored
  // under "Four way.pwdt" and sorts before "Hallway.pwdt", whatever its collection.
  void Add(const std::string& templatePath, const std::string& name, const std::vector<std::string>& keywords)
  {
    m_dictionary.Insert(Record(templatePath, PathOf(name + ".pwdt"), name, keywords));
  }

  // Keeps the order of the records, so a comparison with its result fails on a wrong order as well
  // as on a wrong record.
  static std::vector<std::string> Names(const CTemplateDictionary::TemplateVector& infos)
  {
    std::vector<std::string> names;
    for (const auto& info : infos)
      names.push_back(info->GetName());
    return names;
  }
};

TEST_F(TemplateDictionaryLookups, Searches)
{
  // The rank is the smaller of the label's and the keywords' weight. For "way", Driveway's name
  // only contains the text and weighs 18, but its keyword "drive way" has it as second word and
  // weighs 2, so the rank is 2. Roundabout's name does not match at all, yet its keyword "way" is
  // equal and gives 0.
  struct Case {
    const char* name;
    const char* text;
    const char* collection;
    const char* group;  // null: the search without a group
    bool matchCase;
    std::vector<std::pair<std::string, int>> expected;  // name and search rank
  };
  // Weights: 0 equal, 2 a later word equal, 18 a one-word name containing the text.
  const Case cases[] = {
      {"an empty collection searches them all", "way", "", "layouts", false, {{"Driveway", 2}, {"Roundabout", 0}}},
      {"collection and group ignore case", "way", "STREETS", "crossings", false, {{"Four way", 2}}},
      {"the smaller of label and keyword weight", "way", "rooms", "Crossings", false, {{"Hallway", 18}}},
      {"without a group every group", "way", "Streets", nullptr, false, {{"Four way", 2}, {"Roundabout", 0}}},
      {"without a group or collection",
       "way",
       "",
       nullptr,
       false,
       {{"Driveway", 2}, {"Four way", 2}, {"Hallway", 18}, {"Roundabout", 0}}},
      {"keywords match alone", "Cook", "", nullptr, false, {{"Kitchen", 9}}},
      {"matching case keeps the text as typed", "WAY", "", nullptr, true, {}},
      {"matching case finds the same letters", "way", "Streets", "Layouts", true, {{"Roundabout", 0}}},
      {"no match in any collection", "zebra", "", nullptr, false, {}},
      {"no match in a group", "zebra", "Streets", "Crossings", false, {}},
      {"a collection without the group", "way", "Yards", "Crossings", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A null group selects the overload without that argument; it must not reach the other one,
    // where it would have to become a string.
    const CTemplateDictionary::TemplateVector found =
        c.group ? m_dictionary.SearchTemplates(c.text, c.collection, c.group, c.matchCase)
                : m_dictionary.SearchTemplates(c.text, c.collection, c.matchCase);
    std::vector<std::pair<std::string, int>> got;
    for (const auto& info : found)
      got.emplace_back(info->GetName(), info->GetSearchRank());
    // The hits come in key order and are not sorted by rank: Hallway with 18 stands before
    // Roundabout with 0. A caller who wants the best hit first has to sort.
    EXPECT_EQ(got, c.expected);
  }
}

TEST_F(TemplateDictionaryLookups, RecordsByGroupCollectionDomainAndPath)
{
  CTemplateDictionary::TemplateVector out;
  m_dictionary.GetTemplatesOfGroup("CROSSINGS", out);
  EXPECT_EQ(Names(out), (std::vector<std::string>{"Four way", "Hallway"}));
  // The same vector is passed on without being emptied, so the two names from the first call stay
  // in front and only Kitchen is new.
  m_dictionary.GetTemplatesOfGroupAndCollection("layouts", "rooms", out);
  EXPECT_EQ(Names(out), (std::vector<std::string>{"Four way", "Hallway", "Kitchen"})) << "appended";

  struct DomainCase {
    const char* name;
    const char* domain;
    std::vector<std::string> expected;
  };
  // A domain is written as collection, diagram and group. ALL in the last place stands for any
  // group, and the first place has no effect: "Other" still finds the Plan records of Rooms.
  const DomainCase domains[] = {
      {"diagram and group", "Streets\\Incident\\Crossings", {"Four way"}},
      {"every group of a diagram", "Streets\\Incident\\ALL", {"Four way", "Roundabout"}},
      {"the collection is not compared", "Other\\Plan\\ALL", {"Hallway", "Kitchen"}},
      {"letter case counts", "Streets\\incident\\Crossings", {}},
  };
  for (const DomainCase& c : domains) {
    // A new vector for each row, so that no row can see the records of the one before.
    CTemplateDictionary::TemplateVector inDomain;
    m_dictionary.GetTemplatesInDomain(c.domain, inDomain);
    EXPECT_EQ(Names(inDomain), c.expected) << c.name;
  }

  struct PathCase {
    const char* name;
    const char* path;
    std::size_t depth;
    std::vector<std::string> expected;
  };
  // The depth is the index of the last path level compared, counted from 0. Depth 1 compares
  // collection and diagram, so "Whatever" at level 2 is ignored; depth 3 reaches the template's
  // own name. A path or record without a level at that index matches nothing.
  const PathCase paths[] = {
      {"collection and diagram", "Streets\\Incident\\Whatever", 1, {"Four way", "Roundabout"}},
      {"the whole path", "Rooms\\Plan\\Layouts\\Kitchen", 3, {"Kitchen"}},
      {"letter case counts", "streets\\Incident", 1, {}},
      {"deeper than any record", "Rooms\\Plan\\Layouts\\Kitchen\\More", 4, {}},
      {"a path shorter than the depth", "Rooms", 1, {}},
  };
  for (const PathCase& c : paths)
    EXPECT_EQ(Names(*m_dictionary.GetTemplatesUnderPath(c.path, c.depth)), c.expected) << c.name;

  EXPECT_EQ(Names(*m_dictionary.GetTemplates()),
            (std::vector<std::string>{"Driveway", "Four way", "Hallway", "Kitchen", "Roundabout"}));
}

TEST_F(TemplateDictionaryLookups, NameSets)
{
  EXPECT_EQ(*m_dictionary.GetCollectionSet(), (std::set<std::string>{"Rooms", "Streets", "Yards"}));
  EXPECT_EQ(m_dictionary.GetDiagramSet(), (std::set<std::string>{"Incident", "Plan", "Site"}));
  EXPECT_EQ(m_dictionary.GetGroups(), (std::set<std::string>{"Crossings", "Layouts"}));
  // The argument is compared without letter case, yet the names returned keep their stored
  // spelling.
  EXPECT_EQ(m_dictionary.GetGroupsOfCollection("rooms"), (std::set<std::string>{"Crossings", "Layouts"}));
  EXPECT_EQ(m_dictionary.GetGroupsOfCollection("Yards"), std::set<std::string>{"Layouts"});
  EXPECT_EQ(m_dictionary.GetGroupsOfCollection("Nowhere"), std::set<std::string>{});

  // A group met in another spelling is offered as the groups set spells it.
  Add("Yards\\Site\\CROSSINGS\\Gate", "Gate", {});
  // The set now holds both "CROSSINGS" and "Crossings". The one Gate record matches either, so
  // Yards is offered both, although its own template uses just one spelling.
  EXPECT_EQ(m_dictionary.GetGroupsOfCollection("Yards"), (std::set<std::string>{"CROSSINGS", "Crossings", "Layouts"}));
}

TEST_F(TemplateDictionaryLookups, PrefixesAndSpareMarks)
{
  // The prefix is compared as plain text and may end in the middle of a level. An empty prefix
  // fits any record, while a full path with one more backslash is longer than the record and
  // fails.
  EXPECT_TRUE(m_dictionary.HasTemplateUnder("Streets\\Inc"));
  EXPECT_TRUE(m_dictionary.HasTemplateUnder(""));
  EXPECT_FALSE(m_dictionary.HasTemplateUnder("streets")) << "letter case counts";
  EXPECT_FALSE(m_dictionary.HasTemplateUnder("Streets\\Incident\\Crossings\\Four way\\"));

  EXPECT_FALSE(m_dictionary.HasSpareMarks());
  EXPECT_TRUE(m_dictionary.GetSpareMarkedFileNames().empty());
  // The mark is set on the record handed out, with no further call to the dictionary, which shows
  // that both share one object. The set then lists bare file names without the folder.
  m_dictionary.GetTemplate(PathOf("Kitchen.pwdt"))->SetSpareMark();
  m_dictionary.GetTemplate(PathOf("Hallway.pwdt"))->SetSpareMark();
  EXPECT_TRUE(m_dictionary.HasSpareMarks());
  EXPECT_EQ(m_dictionary.GetSpareMarkedFileNames(), (std::set<std::string>{"Hallway.pwdt", "Kitchen.pwdt"}));
}

}  // namespace
