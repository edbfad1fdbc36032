#pragma once
// A form item of a test with a status text, as the editor frame's idle pass reads it.

#include "core/seams/model/IFormItem.h"
#include "drawing/tests/LayerFakes.h"

#include <memory>
#include <string>

class StatusItem : public FakeMember, public IFormItem {
public:
  explicit StatusItem(std::string text) : FakeMember(SRect(0, 0, 10, 10)), m_text(std::move(text)) {}
  std::unique_ptr<kShape> Clone() const override { return std::make_unique<StatusItem>(m_text); }
  ICasebookDocument* GetDocument() const override { return nullptr; }
  IDrawing* GetDrawing() const override { return nullptr; }
  std::uint32_t Qry_Id() const override { return FakeMember::Qry_Id(); }
  std::string Qry_Property(std::uint16_t number) const override { return FakeMember::Qry_Property(number); }
  bool Exec_Validate(kParentResources&, std::string&) override { return true; }
  std::string Qry_StatusText() const override { return m_text; }

private:
  std::string m_text;
};
