#pragma once
// Casebook files for tests of what loads drawings from other files (templates, the links library):
// documents holding a workbook of drawings, answered by a file loader installed for one test.

#include "core/seams/casebook/CasebookFileLoader.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/workbook/kWrkBk.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A casebook document of the document type whose workbook holds drawings.
class WorkbookDocument : public FakeDocument {
public:
  explicit WorkbookDocument(int docType = 0) : FakeDocument({}, docType) {}
  IWorkbook* GetWrkBk() override { return &drawings; }

  kWrkBk drawings;
};

// While it lives, the casebook file loader answers a new document made by `files` for a path listed
// there and nothing for any other; every path asked for is noted in `loads`.
class ScopedFileLoader {
public:
  using Maker = std::function<std::shared_ptr<WorkbookDocument>()>;

  ScopedFileLoader()
      : m_previous(InstallCasebookFileLoaderService({[this](const std::filesystem::path& file) {
          loads.push_back(file.string());
          const auto found = files.find(file.string());
          return found != files.end() ? std::shared_ptr<ICasebookDocument>(found->second()) : nullptr;
        }}))
  {}
  ~ScopedFileLoader() { InstallCasebookFileLoaderService(m_previous); }
  ScopedFileLoader(const ScopedFileLoader&) = delete;
  ScopedFileLoader& operator=(const ScopedFileLoader&) = delete;

  std::map<std::string, Maker> files;
  std::vector<std::string> loads;

private:
  CasebookFileLoader m_previous;
};
