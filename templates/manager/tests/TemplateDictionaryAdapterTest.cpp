// The template catalogue behind the core's seam, as template saving changes an entry while the rescan
// may be reading the catalogue.

#include "templates/manager/TemplateDictionaryAdapter.h"

#include "templates/library/CTemplateDictionary.h"
#include "templates/library/tests/TemplateCacheFixture.h"
#include "templates/records/CTemplateInfo.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

// Fault mended: saving a template set the catalogued record's description and label one after the
// other while another thread could be copying them, so it could copy one of each.
TEST(TemplateDictionaryAdapter, AnEntryChangedThroughTheSeamIsNeverSeenHalfChanged)
{
  TemplateCacheFixture f;
  const std::string path = f.WriteTemplate("Alpha.pwdt", "Alpha");
  f.Context()->SetState(1);
  ASSERT_EQ(f.Dictionary().Initialize(f.Context(), "", 0, {}), 0);
  TemplateDictionaryAdapter adapter(f.Dictionary());
  // The two states an entry takes in turn, of lengths far apart, so that a torn copy shows.
  const std::string shortText(16, 's');
  const std::string longText(1 << 16, 'l');
  const auto save = [&](const std::string& text) {
    const std::shared_ptr<ITemplateInfo> entry = adapter.GetTemplateInfo(path);
    entry->SetDescription(text);
    entry->SetLabel(text);
    adapter.UpdateTemplate(entry);
  };
  save(shortText);

  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::atomic<int> read{0};
  std::thread reader([&] {
    while (!done.load()) {
      // Absent for a moment while the entry is replaced.
      const auto record = f.Dictionary().GetTemplate(path);
      if (!record)
        continue;
      const std::string description = record->GetDescription();
      const std::string label = record->GetLabel();
      if (description.size() != label.size())
        ++torn;
      ++read;
    }
  });
  for (int i = 0; i < 1000; ++i)
    save(i % 2 == 0 ? longText : shortText);
  done.store(true);
  reader.join();

  EXPECT_EQ(torn.load(), 0) << "of " << read.load() << " copies";
  EXPECT_GT(read.load(), 0);
  const auto last = f.Dictionary().GetTemplate(path);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->GetLabel(), shortText);
  EXPECT_EQ(last->GetDescription(), shortText);
}

}  // namespace
