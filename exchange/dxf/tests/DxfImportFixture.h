#pragma once
// The importer's test fixture: a file written into the test's own folder and imported into a drawing
// in feet, with a settings file of the test's own, and readers of what the import made.

#include "exchange/dxf/CDxfImporter.h"
#include "exchange/dxf/tests/DxfTestFiles.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/styles/kStyle.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dxf_test {

class DxfImportTest : public ::testing::Test {
public:
  std::unique_ptr<kRSymb> Import(const std::string& text)
  {
    const std::string path = WriteFile(folder, "drawing.dxf", text);
    CDxfImporter importer;
    return importer.Import(path, kFeetScale, showProgress, error);
  }

  // The imported symbol's members, which the symbol keeps in the file's coordinates.
  static std::vector<const kShape*> Members(const kRSymb& symbol)
  {
    std::vector<const kShape*> members;
    for (const auto& member : symbol.Qry_Members().Qry_Members())
      members.push_back(member.get());
    return members;
  }

  // The one member of the import; null (with a failure) otherwise.
  const kShape* OnlyMember(const std::string& text)
  {
    m_symbol = Import(text);
    if (!m_symbol) {
      ADD_FAILURE() << "no symbol: " << error;
      return nullptr;
    }
    const std::vector<const kShape*> members = Members(*m_symbol);
    if (members.size() != 1) {
      ADD_FAILURE() << members.size() << " members";
      return nullptr;
    }
    return members.front();
  }

  template <class Figure>
  static const Figure* OutlineOf(const kShape* shape)
  {
    const auto* line = dynamic_cast<const kLnWrap*>(shape);
    return line ? dynamic_cast<const Figure*>(line->Qry_Figure().Qry_Inner()) : nullptr;
  }

  template <class Figure>
  static const Figure* ClosedOf(const kShape* shape)
  {
    const auto* closed = dynamic_cast<const kCfWrap*>(shape);
    return closed ? dynamic_cast<const Figure*>(closed->Qry_Figure()) : nullptr;
  }

  static std::optional<COLORREF> LineColour(const kShape& shape)
  {
    viColor colour;
    if (!shape.Qry_Style().Qry_LineColor(colour))
      return std::nullopt;
    return colour.Qry_RGB();
  }

  TempProfile profile;
  int showProgress = 0;
  TempFolder folder{"quenda-dxf"};
  std::string error;

private:
  std::unique_ptr<kRSymb> m_symbol;
};

}  // namespace dxf_test
