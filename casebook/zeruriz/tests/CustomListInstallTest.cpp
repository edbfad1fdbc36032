/*
 * Checks what Exec_SetCustomList does with a list collection handed to a casebook document that
 * has lists, has none, or fails while merging. The recording collections write their merges into
 * one log owned by the fixture, so a test sees which collection was asked to merge which. The
 * number a merge answers comes back as the result of the call, and a thrown exception ends up as a
 * fatal log line.
 */
#include "casebook/tests/CasebookFixture.h"
#include "tests/support/LogRecords.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace custom_list_install_test {
namespace {

// Lists named by text; a merge records which collection merged which and answers `result`.
class RecordingLists : public FakeCustomLists {
public:
  RecordingLists(std::vector<std::string>* mergeLog, std::string label, std::vector<std::string> listNames)
      : log(mergeLog), name(std::move(label))
  {
    names = std::move(listNames);
  }
  int Merge(ICustomListColl& given) override
  {
    // The entry is written before the throw, so a failing merge is in the log as well. The
    // reference cast throws std::bad_cast for a collection of another class.
    log->push_back(name + "<-" + dynamic_cast<RecordingLists&>(given).name);
    if (throws)
      throw std::runtime_error("merge failed");
    return result;
  }

  std::vector<std::string>* log;
  std::string name;
  int result = 7;
  bool throws = false;
};

class CustomListInstallTest : public CasebookFixture {
protected:
  std::shared_ptr<RecordingLists> Lists(const std::string& label, std::vector<std::string> listNames)
  {
    return std::make_shared<RecordingLists>(&merges, label, std::move(listNames));
  }

  CCasebookDoc m_document;
  std::vector<std::string> merges;
};

TEST_F(CustomListInstallTest, ADocumentWithoutListsAdoptsTheGivenOnesAndMergesThem)
{
  struct AdoptCase {
    const char* name;
    bool documentHasCollection;
  };
  for (const AdoptCase& c : {AdoptCase{"no collection", false}, AdoptCase{"an empty collection", true}}) {
    SCOPED_TRACE(c.name);
    merges.clear();
    // A null pointer and a collection with no names both count as having no lists, so both cases
    // expect the same outcome.
    m_document.SetCustomLists(c.documentHasCollection ? Lists("document", {}) : nullptr);
    const auto given = Lists("given", {"Evidence"});
    EXPECT_EQ(m_document.Exec_SetCustomList(given), 7);
    EXPECT_EQ(m_document.GetCustomLists(), given);
    // The given collection becomes the document's own before the merge runs, so it is asked to
    // merge itself.
    EXPECT_EQ(merges, std::vector<std::string>{"given<-given"});
  }
}

TEST_F(CustomListInstallTest, ADocumentWithListsMergesTheGivenOnesIntoItsOwn)
{
  const auto own = Lists("document", {"Vehicles"});
  // Differs from the default 7, so the result shows which collection answered.
  own->result = 3;
  m_document.SetCustomLists(own);
  EXPECT_EQ(m_document.Exec_SetCustomList(Lists("given", {"Evidence"})), 3) << "the merge's result";
  EXPECT_EQ(m_document.GetCustomLists(), own);
  EXPECT_EQ(merges, std::vector<std::string>{"document<-given"});
}

TEST_F(CustomListInstallTest, NoGivenCollectionChangesNothing)
{
  const auto own = Lists("document", {});
  m_document.SetCustomLists(own);
  EXPECT_EQ(m_document.Exec_SetCustomList(nullptr), 0);
  EXPECT_EQ(m_document.GetCustomLists(), own);
  EXPECT_TRUE(merges.empty());
}

TEST_F(CustomListInstallTest, AFailingMergeIsLoggedAndAnswersZero)
{
  const auto own = Lists("document", {"Vehicles"});
  own->throws = true;
  m_document.SetCustomLists(own);
  const auto given = Lists("given", {"Evidence"});
  EXPECT_EQ(m_document.Exec_SetCustomList(given), 0);
  const std::vector<std::string> fatal = LogMessages(m_log.Text(), "FTL ");
  ASSERT_EQ(fatal.size(), 1u);
  // rfind from position 0 matches only a prefix; the digits after "0x" are left open.
  EXPECT_EQ(fatal[0].rfind("Exception: Unable to SetCustomList: 0x", 0), 0u) << fatal[0];
}

}  // namespace
}  // namespace custom_list_install_test
