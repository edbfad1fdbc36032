#pragma once
// The literal terms of a formula: a quoted string (without its quotes) and a number made of digits
// and ".".

#include "forms/formulas/formulaTerm.h"

class ftLitStr : public formulaTerm {
public:
  bool Parse(const std::string& text, FormulaContext& context, std::string& message) override;
  bool Evaluate(FormulaContext& context, std::string& result) const override;
};

class ftLitNbr : public formulaTerm {
public:
  bool Parse(const std::string& text, FormulaContext& context, std::string& message) override;
  // False for an empty number.
  bool Evaluate(FormulaContext& context, std::string& result) const override;
};
