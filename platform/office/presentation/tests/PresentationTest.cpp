/*
 * Opens presentations from altered copies of the two-slide fixture and checks what the model
 * accepts, rejects or drops. Each test unzips the fixture into entries, lets an edit change them,
 * zips them again and reads the result. Three outcomes are covered: macros removed on saving,
 * damage that makes opening throw, and faults that open but are listed by the structure check. Two
 * parameterized suites hold the damage and the faults as tables of edits with the text the message
 * must contain.
 */
#include "office/presentation/Presentation.h"

#include "office/package/PackageError.h"
#include "office/package/ZipEntries.h"
#include "office/presentation/PresentationCheck.h"
#include "office/presentation/Slide.h"
#include "office/presentation/tests/OfficeFixtures.h"
#include "tests/support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>

namespace office {
namespace {

// Serves both as the text the edits look for in the content types and as the type expected after a
// save, so it must match the fixture exactly.
const std::string kPresentationMain =
    "application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml";

// The fixture's entries with `edit` applied to them.
std::vector<std::uint8_t> EditedFixture(const std::function<void(std::vector<ZipEntry>&)>& edit)
{
  auto entries = ReadZipEntries(testing::ZippedFixture("two-slides"));
  edit(entries);
  return WriteZipEntries(entries);
}

// The reference points into the vector, so it must not be kept across an edit that adds or erases
// entries. A missing name throws, so an edit cannot miss its entry unnoticed.
ZipEntry& Entry(std::vector<ZipEntry>& entries, const std::string& name)
{
  for (auto& entry : entries)
    if (entry.name == name)
      return entry;
  throw std::runtime_error("no entry " + name);
}

// Changes the first occurrence and no later one. When the text is absent, the assertion marks the
// test failed and leaves this function alone, so the caller carries on with the text unchanged.
void Replace(std::string& text, const std::string& from, const std::string& to)
{
  const auto at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// The fixture as a macro-enabled template with a project part.
void MakeMacroTemplate(std::vector<ZipEntry>& entries)
{
  // The main part's content type is what marks the package as a macro-enabled template; the part
  // keeps its name.
  Replace(Entry(entries, "[Content_Types].xml").bytes, kPresentationMain,
          "application/vnd.ms-powerpoint.template.macroEnabled.main+xml");
  // The new part has the extension "bin", so it needs this default to have a content type at all.
  Replace(Entry(entries, "[Content_Types].xml").bytes, "</Types>",
          R"(<Default Extension="bin" ContentType="application/vnd.ms-office.vbaProject"/></Types>)");
  // The target is relative to the folder of the presentation part, so it resolves to
  // /ppt/vbaProject.bin.
  Replace(Entry(entries, "ppt/_rels/presentation.xml.rels").bytes, "</Relationships>",
          R"(<Relationship Id="rId9" Type="http://schemas.microsoft.com/office/2006/relationships/vbaProject" )"
          R"(Target="vbaProject.bin"/></Relationships>)");
  // Zip entry names have no leading slash, while the part names asked for in the tests do.
  entries.push_back({"ppt/vbaProject.bin", "MACROS"});
}

TEST(Presentation, AMacroTemplateSavesAsAPresentationWithoutMacros)
{
  TempFolder folder;
  const auto bytes = EditedFixture(MakeMacroTemplate);
  const auto opened = Presentation::Read(Package::Read(bytes));
  // Without this check the later one for a missing project part would also pass on a fixture that
  // never had it.
  ASSERT_TRUE(opened->ToPackage().Has("/ppt/vbaProject.bin")) << "the fixture holds macros";
  // The template extension does not choose the content type: the copy is still written as a plain
  // presentation.
  opened->SaveCopyAs(folder / "saved.potx");
  EXPECT_EQ(opened->Path(), "") << "a copy leaves the presentation untitled";

  // Read back as a bare package, so that the checks see the stored parts, types and relationships
  // and not the model's view of them.
  const auto saved = Package::Load(folder / "saved.potx");
  EXPECT_EQ(saved.Types().TypeOf("/ppt/presentation.xml"), kPresentationMain);
  EXPECT_FALSE(saved.Has("/ppt/vbaProject.bin"));
  // The relationship must go together with its part, or it would point at nothing.
  EXPECT_EQ(saved.RelationshipsOf("/ppt/presentation.xml")
                .FirstOfType("http://schemas.microsoft.com/office/2006/relationships/vbaProject"),
            nullptr);
  EXPECT_TRUE(saved.Problems().empty());
}

// One way to damage the fixture: the label becomes the test's name, and `named` is text the error
// message must contain.
struct DamagedCase {
  const char* label;
  std::function<void(std::vector<ZipEntry>&)> damage;
  const char* named;
};

class DamagedPresentations : public ::testing::TestWithParam<DamagedCase> {};

// Goes through a real file because the message must name the path as well as the part. An
// exception of another type is not caught here and fails the test.
TEST_P(DamagedPresentations, ThrowNamingThePartAndLeaveTheFile)
{
  TempFolder folder;
  const auto bytes = EditedFixture(GetParam().damage);
  const auto file = folder / "damaged.pptx";
  WriteWholeFile(file, std::string(bytes.begin(), bytes.end()));
  try {
    Presentation::Open(file);
    // Returns from the test at once, so the byte comparison below runs just when opening threw.
    FAIL() << "opened";
  } catch (const PackageError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find(GetParam().named), std::string::npos) << message;
    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
  }
  EXPECT_EQ(ReadWholeFile(file), std::string(bytes.begin(), bytes.end()));
}

// A missing slide is reported against the presentation part, which refers to it. Changing id 257
// to 256 repeats the first slide's id, and 12 lies below 256, the lowest id the format allows for
// a slide. The labels become parts of test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Presentation, DamagedPresentations,
    ::testing::Values(
        DamagedCase{"SlideNotXml",
                    [](auto& entries) { Entry(entries, "ppt/slides/slide2.xml").bytes = "<p:sld><p:cSld>"; },
                    "/ppt/slides/slide2.xml"},
        DamagedCase{
            "SlideMissing",
            [](auto& entries) { std::erase_if(entries, [](auto& e) { return e.name == "ppt/slides/slide1.xml"; }); },
            "/ppt/presentation.xml"},
        DamagedCase{
            "SlideIdTwice",
            [](auto& entries) { Replace(Entry(entries, "ppt/presentation.xml").bytes, R"(id="257")", R"(id="256")"); },
            "/ppt/presentation.xml"},
        DamagedCase{
            "SlideIdReserved",
            [](auto& entries) { Replace(Entry(entries, "ppt/presentation.xml").bytes, R"(id="257")", R"(id="12")"); },
            "/ppt/presentation.xml"},
        DamagedCase{"NoPresentation",
                    [](auto& entries) {
                      // The part stays in place under its usual name but is declared a word
                      // processing document, so the content type decides and not the name.
                      Replace(Entry(entries, "[Content_Types].xml").bytes, kPresentationMain,
                              "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
                    },
                    "/ppt/presentation.xml"},
        DamagedCase{
            "NoContentTypes",
            [](auto& entries) { std::erase_if(entries, [](auto& e) { return e.name == "[Content_Types].xml"; }); },
            "[Content_Types].xml"}),
    [](const auto& info) { return std::string(info.param.label); });

// Unlike the damage cases, these faults must get through reading, since the check runs on the
// opened presentation.
struct CheckCase {
  const char* label;
  std::function<void(std::vector<ZipEntry>&)> fault;
  const char* named;
};

class StructureChecks : public ::testing::TestWithParam<CheckCase> {};

// The unedited fixture must give no problems first, so whatever is found afterwards comes from the
// edit. The list must not be empty, because the loop would pass without looking at anything.
TEST_P(StructureChecks, NameTheFault)
{
  const auto sound = Presentation::Read(Package::Read(testing::ZippedFixture("two-slides")));
  EXPECT_EQ(PresentationProblems(*sound), std::vector<std::string>{});
  const auto faulty = Presentation::Read(Package::Read(EditedFixture(GetParam().fault)));
  const auto problems = PresentationProblems(*faulty);
  ASSERT_FALSE(problems.empty());
  for (const auto& problem : problems)
    EXPECT_NE(problem.find(GetParam().named), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Presentation, StructureChecks,
    ::testing::Values(CheckCase{"ShapeIdTwice",
                                [](auto& entries) {
                                  // The shape with id 4 takes id 1, which the slide already uses.
                                  Replace(Entry(entries, "ppt/slides/slide2.xml").bytes, R"(id="4")", R"(id="1")");
                                },
                                "/ppt/slides/slide2.xml"},
                      CheckCase{"LayoutIdInTheSlideRange",
                                [](auto& entries) {
                                  // Slide ids run from 256 to below 2147483648 and layout ids
                                  // start there, so 300 falls among the slides' ids.
                                  Replace(Entry(entries, "ppt/slideMasters/slideMaster1.xml").bytes,
                                          R"(id="2147483649")", R"(id="300")");
                                },
                                "/ppt/slideMasters/slideMaster1.xml"},
                      CheckCase{"MissingTarget",
                                [](auto& entries) {
                                  // Removes the part but leaves the relationships that lead to it.
                                  std::erase_if(entries, [](auto& e) { return e.name == "ppt/theme/theme1.xml"; });
                                },
                                "theme1.xml"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace office
