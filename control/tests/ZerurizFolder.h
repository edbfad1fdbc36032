#pragma once
// A forms folder of a test holding a number of zeruriz files, each of which loads as an empty
// casebook, installed as the globals' zeruriz list while it lives.

#include "casebook/document/CCasebookDoc.h"
#include "core/tables/ZerurizCache.h"
#include "drawing/workbook/kWrkBk.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <memory>
#include <string>

class ZerurizFolder {
public:
  explicit ZerurizFolder(int count) : m_cache(Services()), m_previous(SetZerurizListSource([this] { return &m_cache; }))
  {
    for (int i = 0; i < count; ++i)
      std::ofstream(m_folder.Path() / ("Form " + std::to_string(i) + ".brfs")) << "zeruriz";
  }
  ~ZerurizFolder() { SetZerurizListSource(m_previous); }
  ZerurizFolder(const ZerurizFolder&) = delete;
  ZerurizFolder& operator=(const ZerurizFolder&) = delete;

private:
  ZerurizServices Services()
  {
    ZerurizServices services;
    services.formsFolder = [this] { return m_folder.Path().string(); };
    services.languageCode = [] { return std::string("EN"); };
    services.loadZerurizFromFile = [](const std::string&, int) -> std::shared_ptr<ICasebookDocument> {
      return std::make_shared<CCasebookDoc>(std::make_unique<kWrkBk>());
    };
    return services;
  }

  TempFolder m_folder;
  ZerurizCache m_cache;
  ZerurizListSource m_previous;
};
