#pragma once
// An editor instance's owner whose casebook keeps the case data that holds the document's value
// lists (street names, units, ...), for tests that fill those lists through the editor instance.

#include "core/seams/casebook/IEditorInstanceOwner.h"
#include "core/testing/ZerurizFakes.h"

#include <memory>

class CaseDataOwner : public IEditorInstanceOwner {
public:
  CaseDataOwner() { document->SetDocProperty(26, ""); }
  ICasebookDocument* GetCasebookDocument() override { return document.get(); }
  void SetCasebookDocument(std::unique_ptr<ICasebookDocument> replacement) override
  {
    document = std::move(replacement);
  }
  float PrintRectangleLeft() const override { return 0; }
  float PrintRectangleTop() const override { return 0; }
  float PrintRectangleRight() const override { return 0; }
  float PrintRectangleBottom() const override { return 0; }
  int PrintRectangleMargin() const override { return 0; }
  kResult SetCaseDataOnDocument(ICasebookDocument& target, const std::string& xml) override
  {
    target.SetDocProperty(26, xml);
    return kResult(true, 0, 0, 0);
  }
  std::unique_ptr<ICasebookDocument> document = std::make_unique<FakeDocument>();
};
