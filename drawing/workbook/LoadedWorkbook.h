#pragma once
// A casebook file loaded for the drawings of its workbook (templates, the links library, files a
// workbook appends from), through the casebook file loader the casebook subsystem installs.

#include <memory>
#include <string>

class ICasebookDocument;
class kWrkBk;

// The loaded document owns the workbook; both are null when the file does not load, no loader is
// installed or the document holds no workbook of drawings.
struct LoadedWorkbook {
  std::shared_ptr<ICasebookDocument> document;
  kWrkBk* workbook = nullptr;
};

LoadedWorkbook LoadWorkbookFile(const std::string& path);
