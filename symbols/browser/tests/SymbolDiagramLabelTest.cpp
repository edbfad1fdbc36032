#include "symbols/browser/SymbolDiagramLabel.h"

#include "core/testing/GlobalsFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class SymbolDiagramLabelTest : public GlobalsFixture {};

// The browser's search and the editor view's layer change both tell the library this diagram, so
// they choose the symbols of the same diagram in a language whose labels differ from the type names.
TEST_F(SymbolDiagramLabelTest, TheDiagramIsTheLanguagesLabelOfTheTypeElseTheTypesName)
{
  EXPECT_EQ(SymbolDiagramLabel("Vehicle"), "Vehicle") << "no current globals";

  m_install.AddLanguage("EN", "[LayerLabel]\r\nVehicle=Fahrzeug\r\nStreets=Strassen\r\n", false);
  m_install.WriteProfile("[User]\r\nLanguage=EN\r\n");
  LoadAsCurrent();
  struct Case {
    const char* name;
    std::string type;
    std::string diagram;
  };
  const Case cases[] = {
      {"a type the language labels", "Vehicle", "Fahrzeug"},
      {"a type without a label", "Incident", "Incident"},
      {"no type", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SymbolDiagramLabel(c.type), c.diagram);
  }
}

}  // namespace
