#pragma once
// A term of a compiled formula: a literal, an item reference or a nested formula. Each term keeps its
// source text, parses it against a context and evaluates to a text.

#include "afx/WinTypes.h"

#include <string>

class FormulaContext;

class formulaTerm {
public:
  virtual ~formulaTerm() = default;
  // Whether the text parsed; a failure leaves its reason in `message` (or none for a reference to an
  // instance that does not exist yet).
  virtual bool Parse(const std::string& text, FormulaContext& context, std::string& message) = 0;
  // Whether the term has a value; `result` is the value.
  virtual bool Evaluate(FormulaContext& context, std::string& result) const = 0;
  // Records the dependent on every item the term reads; literals read none.
  virtual void RegisterDependencies(FormulaContext& /*context*/, DWORD /*dependentId*/) const {}

  const std::string& Text() const { return m_text; }

protected:
  std::string m_text;
};
