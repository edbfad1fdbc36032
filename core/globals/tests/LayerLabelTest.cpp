#include "core/globals/CurrentGlobals.h"
#include "core/testing/GlobalsFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class LayerLabelTest : public GlobalsFixture {};

// Tabs, the template properties and the symbol browser's search and layer change all label through
// this, so that they agree in a language whose labels differ from the names.
TEST_F(LayerLabelTest, TheLabelIsTheLanguagesTextForTheNameElseTheNameItself)
{
  EXPECT_EQ(LayerLabel("Vehicle"), "Vehicle") << "no current globals";

  m_install.AddLanguage("EN", "[LayerLabel]\r\nVehicle=Fahrzeug\r\nStreets=Strassen\r\n", false);
  m_install.WriteProfile("[User]\r\nLanguage=EN\r\n");
  LoadAsCurrent();
  struct Case {
    const char* name;
    std::string key;
    std::string label;
  };
  const Case cases[] = {
      {"a diagram type the language labels", "Vehicle", "Fahrzeug"},
      {"a layer the language labels", "Streets", "Strassen"},
      {"a name without a label", "Incident", "Incident"},
      {"no name", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LayerLabel(c.key), c.label);
  }
}

}  // namespace
