#pragma once
// The fakes the options sheet's tests share: stand-in pages with a plain window, a store that records
// every write over a test's app.ini, an environment that counts its side effects and a template
// dictionary that records what a rescan asks of it.

#include "attributes/ui/options/OptionPageFactory.h"
#include "attributes/ui/options/OptionsEnvironment.h"
#include "attributes/ui/options/OptionsStore.h"
#include "core/testing/InertTemplateDictionary.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A page of the sheet standing in for the real one: a plain window, and a count of the times the
// sheet asked it to store its controls.
class FakeOptionPage : public COptionPage {
public:
  using COptionPage::COptionPage;
  void StoreControls() override { ++stores; }
  bool OnKillActive() override { return !refuseToLeave; }

  int stores = 0;
  bool refuseToLeave = false;
};

// Makes every page a FakeOptionPage while it lives.
class FakeOptionPages {
public:
  FakeOptionPages()
      : m_previous(SetOptionPageFactory([](UINT templateId) { return std::make_unique<FakeOptionPage>(templateId); }))
  {}
  ~FakeOptionPages() { SetOptionPageFactory(m_previous); }
  FakeOptionPages(const FakeOptionPages&) = delete;
  FakeOptionPages& operator=(const FakeOptionPages&) = delete;

private:
  OptionPageFactory m_previous;
};

// The application profile, with each write recorded as "Section/Key=value".
class RecordingOptionsStore : public ProfileOptionsStore {
public:
  void Write(std::string_view section, std::string_view key, std::string_view text) override
  {
    writes.push_back(std::string(section) + "/" + std::string(key) + "=" + std::string(text));
    ProfileOptionsStore::Write(section, key, text);
  }
  void Remove(std::string_view section, std::string_view key) override
  {
    removes.push_back(std::string(section) + "/" + std::string(key));
    ProfileOptionsStore::Remove(section, key);
  }
  // Whether a key was written at all.
  bool Wrote(std::string_view sectionAndKey) const
  {
    for (const std::string& write : writes)
      if (write.compare(0, sectionAndKey.size() + 1, std::string(sectionAndKey) + "=") == 0)
        return true;
    return false;
  }

  std::vector<std::string> writes;
  std::vector<std::string> removes;  // "Section/Key" of each removal
};

// What the environment was asked to do.
struct OptionsEffects {
  int zerurizs = 1;
  int languages = 1;
  bool metric = false;
  bool messageDisplay = true;
  bool touch = false;
  int radius = 3;
  int freed = 0;
  int uncached = 0;
  int answer = 0;
  std::vector<std::string> boxes;
  std::vector<UINT> boxTypes;
  std::string hostName = "Quenda";
  // The language file's texts by "Section/Key".
  std::map<std::string, std::string> langStrings;
  std::vector<std::string> exportFormats = {"Windows Bitmap (*.bmp)", "PNG Image (*.png)", "JPEG Image (*.jpg)"};
  std::vector<UINT> posted;
  CEditorInstance* editor = nullptr;
  ITemplateDictionary* dictionary = nullptr;
  std::string programFolder;
  std::vector<std::string> languageCodes = {"EN"};
  std::vector<std::string> collections;
  CSymbolFilterDictionary* collectionFilter = nullptr;
  std::string defaultCollectionFilterPath;
  std::vector<std::shared_ptr<ICasebookDocument>> zerurizDocuments;
  ZerurizTextPlaces textPlaces;
};

// An environment over the record: every answer read from it, every effect counted in it.
inline OptionsEnvironment FakeOptionsEnvironment(OptionsEffects& effects)
{
  OptionsEnvironment environment;
  environment.isMetric = [&effects] { return effects.metric; };
  environment.worldResolution = [] { return 762; };
  environment.rightToLeft = [] { return false; };
  environment.productShortName = [] { return std::string("Moravel"); };
  environment.languageCount = [&effects] { return effects.languages; };
  environment.messageDisplay = [&effects] { return effects.messageDisplay; };
  environment.showTouchScreenPage = [&effects] { return effects.touch; };
  environment.zerurizCount = [&effects] { return effects.zerurizs; };
  environment.freeZerurizs = [&effects] { ++effects.freed; };
  environment.handleRadius = [&effects] { return effects.radius; };
  environment.setHandleRadius = [&effects](int radius) { effects.radius = radius; };
  environment.editorInstance = [&effects] { return effects.editor; };
  environment.templateDictionary = [&effects] { return effects.dictionary; };
  environment.uncacheImages = [&effects] { ++effects.uncached; };
  environment.messageBox = [&effects](const std::string& text, UINT type) {
    effects.boxes.push_back(text);
    effects.boxTypes.push_back(type);
    return effects.answer;
  };
  environment.postToParent = [&effects](UINT message) { effects.posted.push_back(message); };
  environment.setMetric = [&effects](bool metric) { effects.metric = metric; };
  environment.langString = [&effects](const std::string& section, const std::string& key, const std::string& fallback) {
    const auto found = effects.langStrings.find(section + "/" + key);
    return found != effects.langStrings.end() ? found->second : fallback;
  };
  environment.hostName = [&effects] { return effects.hostName; };
  environment.imageExportFormats = [&effects] { return effects.exportFormats; };
  environment.productName = [] { return std::string("Moravel Studio"); };
  environment.programFolder = [&effects] { return effects.programFolder; };
  environment.languageCodes = [&effects] { return effects.languageCodes; };
  environment.symbolCollections = [&effects] { return effects.collections; };
  environment.collectionFilter = [&effects] { return effects.collectionFilter; };
  environment.defaultCollectionFilterPath = [&effects] { return effects.defaultCollectionFilterPath; };
  environment.zerurizDocuments = [&effects] { return effects.zerurizDocuments; };
  environment.zerurizTextPlaces = [&effects] { return effects.textPlaces; };
  return environment;
}

// A dictionary that records the calls of a rescan in order.
class RescanRecordingDictionary : public InertTemplateDictionary {
public:
  void ResetStopFlag() override { calls.push_back("ResetStopFlag"); }
  void SetFolders(const std::vector<std::string>& list) override
  {
    calls.push_back("SetFolders");
    folders = list;
  }
  long Reload(const std::function<void(int)>&) override
  {
    calls.push_back("Reload");
    return 0;
  }

  std::vector<std::string> calls;
  std::vector<std::string> folders;
};

// The category captions of the pages, the sheet's title and the messages of its save.
template <class Strings>
void SetOptionStrings(Strings& strings)
{
  const std::map<UINT, std::string> texts = {
      {222, "General"},
      {1040, "Output"},
      {1041, "Drawing"},
      {1042, "Drawing"},
      {1043, "Drawing"},
      {1044, "Drawing"},
      {1045, "Drawing"},
      {1046, "General"},
      {1047, "General"},
      {1048, "General"},
      {1049, "General"},
      {1050, "Drawing"},
      {2427, "Output"},
      {2428, "Output"},
      {2429, "Output"},
      {2431, "Output"},
      {2433, "Output"},
      {2439, "Drawing"},
      {2443, "Regional"},
      {40526, "General"},
      {5417, "%1 Options"},
      {5501, "The language selection change will take effect when %1 is restarted."},
      {40836, "The template list needs to update due to a change in the template folders."}};
  for (const auto& [number, text] : texts)
    strings.Set(number, text);
}
