// The catalogue shared by threads: these tests mean most in the sanitizer builds, where a data race or
// a use after free ends the run.

#include "templates/library/CTemplateDictionary.h"
#include "templates/library/tests/TemplateDictionaryFixture.h"
#include "templates/records/CTemplateInfo.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

class TemplateDictionaryThreads : public TemplateDictionaryFixture, public ::testing::Test {};

constexpr int kRounds = 3000;

std::string Name(int index)
{
  return "Template " + std::to_string(index % 50);
}

TEST_F(TemplateDictionaryThreads, ChangesAndSearchesRunSideBySide)
{
  std::atomic<bool> writing{true};
  std::thread writer([&] {
    for (int round = 0; round < kRounds; ++round) {
      const std::string group = round % 2 == 0 ? "Crossings" : "Layouts";
      const std::string path = PathOf(Name(round) + ".pwdt");
      m_dictionary.Insert(Record("Streets\\Incident\\" + group + "\\" + Name(round), path, Name(round), {"way"}));
      m_dictionary.AddFavorite(path);
      if (round % 3 == 0)
        m_dictionary.RemoveEntry(PathOf(Name(round + 25) + ".pwdt"));
    }
    writing = false;
  });

  std::size_t reads = 0;
  std::size_t found = 0;
  while (writing || reads < kRounds) {
    for (const auto& info : m_dictionary.SearchTemplates("way", "streets", "crossings", false))
      found += info->GetSearchRank() == 2 && info->GetGroup() == "Crossings" ? 1 : 0;
    found += m_dictionary.SearchTemplates("template", "", false).size();
    reads += m_dictionary.GetGroups().size();
    CTemplateDictionary::TemplateVector ofGroup;
    m_dictionary.GetTemplatesOfGroup("Layouts", ofGroup);
    found += ofGroup.size() + m_dictionary.GetTemplates()->size() +
             m_dictionary.GetTemplatesUnderPath("Streets\\Incident", 1)->size();
  }
  writer.join();

  EXPECT_GT(found, 0u);
  EXPECT_LE(m_dictionary.GetCount(), 50u);
  const auto all = m_dictionary.GetTemplates();
  for (const auto& info : *all)
    EXPECT_TRUE(info->IsFavorite()) << info->GetName();
  EXPECT_EQ(m_dictionary.GetGroups(), (std::set<std::string>{"Crossings", "Layouts"}));
}

TEST_F(TemplateDictionaryThreads, AnotherThreadClearsTheUpdateRunningFlag)
{
  for (int index = 0; index < 50; ++index)
    m_dictionary.Insert(Record("Streets\\Incident\\Crossings\\" + Name(index), PathOf(Name(index) + ".pwdt")));
  m_dictionary.SetUpdateRunning();
  ASSERT_TRUE(m_dictionary.IsUpdateRunning());

  // A walk in the manner of a rescan: over a copy of the records, testing the flag after each one,
  // round after round until the flag is cleared.
  std::atomic<int> visited{0};
  std::thread walker([&] {
    while (m_dictionary.IsUpdateRunning()) {
      const auto copy = m_dictionary.GetTemplates();
      for (const auto& info : *copy) {
        static_cast<void>(info->GetFilepath());
        ++visited;
        if (!m_dictionary.IsUpdateRunning())
          break;
      }
    }
  });
  while (visited < 100)
    std::this_thread::yield();
  m_dictionary.ResetStopFlag();
  walker.join();
  EXPECT_FALSE(m_dictionary.IsUpdateRunning());
}

// A scan that notes each file it reads, reads none, and holds still after its first file until the test
// lets it go on.
class PausingDictionary : public CTemplateDictionary {
public:
  TemplateInfoPtr LoadTemplateFromFile(const std::string& filePath) override
  {
    {
      const std::lock_guard lock(m_mutex);
      m_read.push_back(std::filesystem::path(filePath).parent_path().filename().string());
      if (m_read.size() > 1)
        return nullptr;
    }
    m_paused.set_value();
    m_resume.wait_for(std::chrono::seconds(10));
    return nullptr;
  }

  std::vector<std::string> Read() const
  {
    const std::lock_guard lock(m_mutex);
    return m_read;
  }

  std::promise<void> m_paused;
  std::shared_future<void> m_resume;

private:
  mutable std::mutex m_mutex;
  std::vector<std::string> m_read;
};

TEST_F(TemplateDictionaryThreads, NewFoldersWaitForTheNextScan)
{
  // The options sheet hands over new folders on the user-interface thread and stops the rescan only
  // afterwards: the scan under way keeps to the folders it started with.
  std::vector<std::string> before;
  std::vector<std::string> after;
  for (const std::string name : {"A1", "A2", "B1", "B2"}) {
    std::filesystem::create_directories(m_folder / name);
    WriteWholeFile(m_folder / name / "t.pwdt", "template");
    (name[0] == 'A' ? before : after).push_back((m_folder / name).string());
  }
  m_context->SetTemplateFolders(before);
  PausingDictionary dictionary;
  dictionary.SetContext(m_context);
  std::promise<void> resume;
  dictionary.m_resume = resume.get_future().share();
  std::future<void> paused = dictionary.m_paused.get_future();

  std::thread scan([&] { dictionary.LoadFromFileSystem(); });
  EXPECT_EQ(paused.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  dictionary.SetTemplateFolders(after);
  resume.set_value();
  scan.join();

  EXPECT_EQ(dictionary.Read(), (std::vector<std::string>{"A1", "A2"}));
  EXPECT_EQ(m_context->GetTemplateFolders(), after);
}

TEST_F(TemplateDictionaryThreads, AnEditedRecordTakesItsEntrysPlaceWithoutTheEntryEverGoing)
{
  const std::string path = MakeFile("Edited.pwdt", 1000);
  m_dictionary.Insert(Record("Streets\\Incident\\Crossings\\Edited", path, "Edited 0"));
  constexpr int kEdits = 300;
  std::atomic<bool> editing{true};
  // As the properties dialog edits a template: a copy changed and handed back.
  std::thread editor([&] {
    for (int round = 1; round <= kEdits; ++round) {
      const auto copy = m_dictionary.CopyTemplate(path);
      copy->SetLabel("Edited " + std::to_string(round));
      m_dictionary.UpdateTemplate(copy);
    }
    editing = false;
  });
  int looks = 0;
  int missing = 0;
  while (editing) {
    ++looks;
    missing += m_dictionary.GetTemplate(path) ? 0 : 1;
  }
  editor.join();

  EXPECT_EQ(missing, 0) << "of " << looks << " looks up while the record was edited";
  ASSERT_NE(m_dictionary.GetTemplate(path), nullptr);
  EXPECT_EQ(m_dictionary.GetTemplate(path)->GetLabel(), "Edited " + std::to_string(kEdits));
  EXPECT_EQ(m_dictionary.GetCount(), 1u);
}

}  // namespace
