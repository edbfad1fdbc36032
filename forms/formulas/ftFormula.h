#pragma once
// A compiled formula: an operation and its terms, with the "prop(…)" or "flag(…)" target of a
// top-level formula. The text "prop(Label)=concat(A,\" \",B)" compiles into a concat of a reference, a
// string and a reference with the target "prop(Label)".

#include "forms/formulas/FormulaOperations.h"
#include "forms/formulas/formulaTerm.h"

#include <memory>
#include <string>
#include <vector>

class ftFormula : public formulaTerm {
public:
  // The whole grammar; true when no message was set. The first message ends the parse.
  bool Parse(const std::string& text, FormulaContext& context, std::string& message) override;
  // Every term in order, then the operation; a failing term empties the result and fails.
  bool Evaluate(FormulaContext& context, std::string& result) const override;
  // Every reference, nested ones too, resolved again with the context: one message per reference that
  // names no item now; true when all do.
  bool Qry_CheckTerms(FormulaContext& context, std::vector<std::string>& messages) const;
  // Every term in order.
  void RegisterDependencies(FormulaContext& context, DWORD dependentId) const override;

  FormulaOp Op() const { return m_op; }
  const std::string& Target() const { return m_target; }
  const std::vector<std::unique_ptr<formulaTerm>>& Terms() const { return m_terms; }

private:
  bool ExpandWildcards(std::string& body, FormulaContext& context, std::string& message) const;
  void ParseSingleTerm(const std::string& body, FormulaContext& context, std::string& message);
  void ParseArguments(const std::string& arguments, FormulaContext& context, std::string& message);

  int m_depth = 0;  // how deep inside other formulas this one sits
  FormulaOp m_op = kOpNone;
  std::string m_keyword;
  std::string m_target;
  std::vector<std::unique_ptr<formulaTerm>> m_terms;
};
