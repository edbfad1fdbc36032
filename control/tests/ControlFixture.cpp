/*
 * Swaps in the global state that controls need, namely the resource library, the string source and
 * the module object, and puts it back after each test. The constructor keeps what it replaces and
 * the destructor restores it in reverse order. The remaining helpers fill, store and compare small
 * casebooks and check the wording of dispatch errors.
 */
#include "ControlFixture.h"

#include "casebook/tests/CasebookTestParts.h"
#include "control/tests/CasebookFileWriter.h"
#include "core/base/ProductIdentity.h"
#include "core/testing/StartupGlobalsStub.h"
#include "reslib/CurrentResourceLibrary.h"
#include "reslib/ResourceLibrary.h"

#include <boost/filesystem/path.hpp>
#include <cstdlib>

namespace {

std::filesystem::path EnglishLibrary()
{
  // Without QUENDA_BUILD_DIR the library is looked up below the current directory.
  const char* build = std::getenv("QUENDA_BUILD_DIR");
  return std::filesystem::path(build ? build : ".") / "Lang" / "EN" / "libTavlex.so";
}

}  // namespace

// Members are initialised in declaration order, so m_locale has already copied the global locale
// before the library, the string source and the module object are set up.
ControlFixture::ControlFixture()
    : m_previousLibrary(SetCurrentResourceLibrary(ResourceLibrary::Open(EnglishLibrary()))),
      m_fakeStrings(SetStringSource({}))
{
  ModuleHooks hooks;
  hooks.globals = std::make_shared<StartupGlobalsStub>(true);
  m_app = std::make_unique<PlenwickAppX>(std::move(hooks));
}

ControlFixture::~ControlFixture()
{
  // The module object goes first, while the library and string source it was made under are still
  // installed.
  m_app.reset();
  SetStringSource(m_fakeStrings);
  SetCurrentResourceLibrary(m_previousLibrary);
  std::locale::global(m_locale);
  boost::filesystem::path::imbue(m_locale);
}

void ControlFixture::FillCasebook(CCasebookDoc& document, int pages, int scenes)
{
  document.DeleteContents();
  auto* workbook = dynamic_cast<StandInWorkbook*>(document.GetWrkBk());
  // A failed assertion leaves only this function; the caller goes on with an unfilled document.
  ASSERT_NE(workbook, nullptr);
  for (int i = 1; i <= pages; ++i)
    workbook->Add("Page " + std::to_string(i)).properties = {{82, "1"}};
  for (int i = 1; i <= scenes; ++i)
    workbook->Add("Scene " + std::to_string(i)).properties = {{82, "3"}, {3, "Title " + std::to_string(i)}};
  document.SetDocProperty(CCasebookDoc::kPropDocType, "7");
  document.SetDocProperty(26, "<DOCPROP/>");
  document.SetDocValue(4711);
}

bool ControlFixture::SameCasebook(CCasebookDoc& a, CCasebookDoc& b)
{
  // A workbook of another type gives null here, and the documents then count as different.
  const auto* first = dynamic_cast<const StandInWorkbook*>(a.GetWorkbookObject());
  const auto* second = dynamic_cast<const StandInWorkbook*>(b.GetWorkbookObject());
  // The written properties gain the version texts 23 and 24: the reread document is compared on both.
  return first && second && SameWorkbook(*first, *second) && a.GetDocValue() == b.GetDocValue() &&
         a.GetDocProperty(22) == b.GetDocProperty(22) && a.GetDocProperty(26) == b.GetDocProperty(26);
}

std::vector<std::uint8_t> ControlFixture::StoredCasebookBytes()
{
  CCasebookDoc document;
  FillCasebook(document, 1, 2);
  return StoredContentsBytes(document);
}

std::string ControlFixture::ErrorStart(UINT number, const std::string& text)
{
  return "Error " + std::to_string(number) + " - " + text;
}

void ControlFixture::ExpectFailure(const Answer& answer, WORD code, const std::string& message, const std::string& name)
{
  EXPECT_EQ(answer.hr, DISP_E_EXCEPTION) << name;
  EXPECT_EQ(answer.code, code) << name << ": " << answer.description;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test and
  // text after the message is ignored.
  EXPECT_EQ(answer.description.rfind(ErrorStart(code, message), 0), 0u) << name << ": " << answer.description;
}

std::string ControlFixture::LocationStart(int module)
{
  return std::string("[") + kControlName + kFullVersionText + "@" + std::to_string(module) + "-";
}
