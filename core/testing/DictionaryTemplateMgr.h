#pragma once
// A template manager that only serves the dictionary the test hands it.

#include "core/seams/libraries/ITemplateMgr.h"

class DictionaryTemplateMgr : public ITemplateMgr {
public:
  explicit DictionaryTemplateMgr(ITemplateDictionary& dictionary) : m_dictionary(dictionary) {}
  void MarkLoading() override {}
  std::int32_t Initialize(const std::vector<std::string>&, const std::string&, const std::string&, const std::string&,
                          const std::string&, int, const IconCallback&) override
  {
    return 0;
  }
  ITemplateDictionary* GetDictionary() override { return &m_dictionary; }

private:
  ITemplateDictionary& m_dictionary;
};
