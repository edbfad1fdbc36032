// The casebook save's library update on real template records.

#include "casebook/templates/TemplateSaving.h"
#include "core/app/CAppCommon.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/testing/DictionaryTemplateMgr.h"
#include "core/testing/InertTemplateDictionary.h"
#include "core/testing/TempGlobals.h"
#include "templates/records/CTemplateInfo.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A library of real records by path, whose metadata is fields separated by '|'.
class RecordLibrary : public InertTemplateDictionary {
public:
  // An unknown path gives a null pointer. A known one gives the stored record itself, so changes
  // made through the result are visible to the test.
  std::shared_ptr<ITemplateInfo> GetTemplateInfo(const std::string& path) const override
  {
    const auto found = records.find(path);
    return found == records.end() ? nullptr : found->second;
  }
  void UpdateTemplate(const std::shared_ptr<ITemplateInfo>& info) override { updated.push_back(info); }
  // Splits at every bar and always adds the rest after the last one, so n bars give n + 1 fields
  // and an empty text gives one empty field.
  void ParseTemplateMetadata(const std::string& metadata, std::vector<std::string>& fields) const override
  {
    fields.clear();
    std::size_t start = 0;
    for (std::size_t bar = metadata.find('|'); bar != std::string::npos; bar = metadata.find('|', start)) {
      fields.push_back(metadata.substr(start, bar - start));
      start = bar + 1;
    }
    fields.push_back(metadata.substr(start));
  }

  std::map<std::string, std::shared_ptr<CTemplateInfo>> records;
  std::vector<std::shared_ptr<ITemplateInfo>> updated;
};

// The eight fields are read as collection, diagram, group, file name, description, label and then
// keywords from the seventh on. Collection and diagram equal the record's own, so the test shows
// nothing about changes to them.
TEST(TemplateLibraryEntry, TheSaveUpdatesARealRecord)
{
  TempProfile profile;
  TempGlobals globals;
  RecordLibrary library;
  ModuleHooks hooks;
  // The hook holds the library by reference; the library is declared before the app and is
  // therefore destroyed after it.
  hooks.makeTemplateMgr = [&library] { return std::make_unique<DictionaryTemplateMgr>(library); };
  CAppCommon app{hooks};

  const std::string path = "/no/such/folder/Known.pwdt";
  auto record = std::make_shared<CTemplateInfo>("Police\\Site\\Old\\Old label");
  // This puts the stem "Known" in level 3 in place of "Old label". The update's label then has to
  // replace it for the path to end in "Crash".
  record->SetFilepath(path);
  record->AddKeyword("old");
  library.records[path] = record;

  UpdateTemplateLibraryEntry(path, "Police|Site|Crashes|Known.pwdt|Two cars|Crash|night|rain");
  EXPECT_EQ(record->GetDescription(), "Two cars");
  EXPECT_EQ(record->GetGroup(), "Crashes");
  EXPECT_EQ(record->GetLabel(), "Crash");
  EXPECT_EQ(record->GetTemplatePath(), "Police\\Site\\Crashes\\Crash");
  // "old" is gone: the update replaces the keywords and doesn't add to them.
  EXPECT_EQ(record->GetKeywords(), (std::set<std::string>{"night", "rain"}));
  ASSERT_EQ(library.updated.size(), 1u);
  // The library must be handed the same record object it gave out, not a copy.
  EXPECT_EQ(library.updated[0], record);
}

}  // namespace
