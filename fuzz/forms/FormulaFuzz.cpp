// Formula texts: any bytes compiled as a form item's formula against a casebook in which every
// reference that starts with a letter names an item, "[*]" terms expand to three instances, and edit
// tables answer their key; what compiles is evaluated, also as its own value format.

#include "forms/formulas/FormulaContext.h"
#include "forms/formulas/ValueFormat.h"
#include "forms/formulas/ftFormula.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {
class AnyItemContext : public FormulaContext {
public:
  bool ResolveReference(const std::string& reference, DWORD& drawingId, DWORD& itemId) override
  {
    if (reference.empty() || std::isalpha(static_cast<unsigned char>(reference[0])) == 0)
      return false;
    drawingId = 1;
    itemId = static_cast<DWORD>(reference.size());
    return true;
  }
  bool ZeroInstanceExists(const std::string& reference) override { return reference.size() % 2 == 0; }
  std::string ExpandWildcardTerm(const std::string& term) override
  {
    std::string stem = term.substr(0, term.find("[*]"));
    return stem + "[0]," + stem + "[1]," + stem + "[2]";
  }
  bool ReferencedValue(DWORD, DWORD itemId, const std::string& member, std::string& value) override
  {
    value = std::to_string(itemId) + member;
    return true;
  }
  void AddDependent(DWORD, DWORD, DWORD) override {}
  std::string LookupEditTable(const std::string&, EditTableColumn, const std::string& key, EditTableColumn) override
  {
    return key;
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string text(reinterpret_cast<const char*>(data), size);
  AnyItemContext context;
  ftFormula formula;
  std::string message;
  if (!formula.Parse(text, context, message))
    return 0;
  std::string result;
  formula.Evaluate(context, result);
  formula.RegisterDependencies(context, 1);
  FormatItemValue(text, result);
  return 0;
}
