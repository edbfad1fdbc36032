#pragma once
// A test of the control implementation: the casebook surroundings of the casebook tests, the English
// language library's texts, and a loaded module object whose start-up succeeds, so that controls can
// be made; and casebooks with form pages and scenes.

#include "HostDispatch.h"
#include "casebook/tests/CasebookFixture.h"
#include "core/app/PlenwickAppX.h"
#include "core/language/LoadResString.h"

#include <locale>
#include <memory>
#include <string>
#include <vector>

class ResourceLibrary;

class ControlFixture : public CasebookFixture {
protected:
  ControlFixture();
  ~ControlFixture() override;

  // Gives the document a workbook of `pages` form pages followed by `scenes` diagrams, two document
  // properties and a document value.
  static void FillCasebook(CCasebookDoc& document, int pages, int scenes);
  // Whether two documents hold the same workbook, properties and document value.
  static bool SameCasebook(CCasebookDoc& a, CCasebookDoc& b);
  // The bytes of a casebook file written with FillCasebook(document, 1, 2).
  std::vector<std::uint8_t> StoredCasebookBytes();

  // The text of a failure of that string, module and location prefix: "Error <n> - <text>".
  static std::string ErrorStart(UINT number, const std::string& text);
  // A dispatch exception of that string number whose description starts with ErrorStart; `name` tells
  // the case.
  static void ExpectFailure(const Answer& answer, WORD code, const std::string& message, const std::string& name);
  // The location tag of module `module` up to its line number.
  static std::string LocationStart(int module);

  std::unique_ptr<PlenwickAppX> m_app;

private:
  std::locale m_locale;
  std::shared_ptr<const ResourceLibrary> m_previousLibrary;
  StringSource m_fakeStrings;
};
