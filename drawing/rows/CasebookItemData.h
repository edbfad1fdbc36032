#pragma once
// One entry of a script's selection: the caller's form context and one item of a form page (a shape on
// that page, or the page itself).

#include <memory>
#include <vector>

class kShape;
struct kParentResources;

struct CasebookItemData {
  std::shared_ptr<kParentResources> context;
  kShape* item = nullptr;
};

using CasebookSelection = std::vector<std::shared_ptr<CasebookItemData>>;
