/*
 * Each override ignores its arguments and answers with zero, false, a null pointer or empty text,
 * so a derived fake has defined results for the calls it leaves alone.
 */
#pragma once
// A template dictionary that holds nothing and does nothing; fakes override what their test watches.

#include "core/seams/libraries/ITemplateDictionary.h"

class InertTemplateDictionary : public ITemplateDictionary {
public:
  void StopUpdateThread() override {}
  // The callback is never called; a test that waits for it needs its own override.
  long Reload(const std::function<void(int)>&) override { return 0; }
  bool IsTemplateFolder(const std::string&) const override { return false; }
  std::shared_ptr<ITemplateInfo> GetTemplateInfo(const std::string&) const override { return nullptr; }
  std::shared_ptr<ITemplateInfo> GetTemplate(const std::string&) const override { return nullptr; }
  std::shared_ptr<ITemplateInfo> AddTemplate(const std::string&) override { return nullptr; }
  void ResetStopFlag() override {}
  void SetFolders(const std::vector<std::string>&) override {}
  void UpdateTemplate(const std::shared_ptr<ITemplateInfo>&) override {}
  // The output vector stays as the caller passed it, neither cleared nor filled.
  void ParseTemplateMetadata(const std::string&, std::vector<std::string>&) const override {}
  std::string BuildTemplateMetadata(const std::vector<std::string>&) const override { return {}; }
};
