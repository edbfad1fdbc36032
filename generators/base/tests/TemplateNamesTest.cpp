// Template names from form values: bare file names inside the template folder only, found without
// regard to case, with the OOXML sibling of a binary name.

#include "generators/base/TemplateNames.h"

#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace template_names_test {
namespace {

// One row of the table: a form value and the file it should lead to.
struct TemplateCase {
  const char* name;
  const char* value;
  const char* found;  // the file found, relative to the folder; empty for none
};

// Builds the same template folder afresh for each row, so that the rows differ in the asked name
// alone.
class TemplateNamesTest : public ::testing::TestWithParam<TemplateCase> {
protected:
  TemplateNamesTest()
  {
    std::filesystem::create_directories(templates / "sub");
    WriteWholeFile(templates / "Crash.pptx", "");
    WriteWholeFile(templates / "Legacy.potx", "");
    WriteWholeFile(templates / "sub" / "Inner.pptx", "");
    // This file lies beside the template folder, as the target for the parent path and for the
    // link.
    WriteWholeFile(folder / "outside.pptx", "");
    // The link's own name is bare and lies in the folder, but it leads outside, so a check of the
    // name alone would let it through.
    std::filesystem::create_symlink(folder / "outside.pptx", templates / "Link.pptx");
    // The word processor's templates, converted; the binary "Old.doc" beside its converted file.
    WriteWholeFile(templates / "photo.docx", "");
    WriteWholeFile(templates / "Report.dotx", "");
    WriteWholeFile(templates / "drawing.dotx", "");
    WriteWholeFile(templates / "Old.doc", "");
    // Legacy.potx exists too, yet "Legacy.ppt" finds nothing: for presentations .ppt does not fall
    // back to .potx, whereas .doc may lead to .dotx.
    WriteWholeFile(templates / "Legacy.ppt", "");
    // With both files present, "Both.dot" must give the .dotx, the name with an x appended, before
    // the other word processor format is tried.
    WriteWholeFile(templates / "Both.docx", "");
    WriteWholeFile(templates / "Both.dotx", "");
  }
  TempFolder folder{"quenda-templates"};
  // Declared after the folder it is derived from; both are ready when the constructor body fills
  // them.
  const std::filesystem::path templates = folder / "templates";
};

TEST_P(TemplateNamesTest, FindsOnlyBareNamesInsideTheFolder)
{
  const std::string found = generators::FindTemplateFile(templates.string(), GetParam().value);
  // An empty expectation must stay an empty text; joined to the folder it would turn into the
  // folder's own path.
  const std::string expected = *GetParam().found ? (templates / GetParam().found).string() : std::string();
  EXPECT_EQ(found, expected);
}

// The last argument makes the row's name part of the test's name, so the names must be unique and
// consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, TemplateNamesTest,
    ::testing::Values(
        TemplateCase{"Exact", "Crash.pptx", "Crash.pptx"}, TemplateCase{"OtherCase", "CRASH.PPTX", "Crash.pptx"},
        TemplateCase{"BinarySibling", "legacy.POT", "Legacy.potx"}, TemplateCase{"Missing", "None.pptx", ""},
        TemplateCase{"Empty", "", ""}, TemplateCase{"ParentFolder", "../outside.pptx", ""},
        TemplateCase{"Dots", "..", ""}, TemplateCase{"AbsolutePath", "/etc/passwd", ""},
        TemplateCase{"SubFolder", "sub/Inner.pptx", ""}, TemplateCase{"BackslashFolder", "sub\\Inner.pptx", ""},
        TemplateCase{"Folder", "sub", ""}, TemplateCase{"LinkLeavingTheFolder", "Link.pptx", ""},
        TemplateCase{"DocumentAsDocx", "photo.doc", "photo.docx"},
        TemplateCase{"TemplateAsDotx", "Report.dot", "Report.dotx"},
        TemplateCase{"DocumentAsDotx", "drawing.doc", "drawing.dotx"},
        TemplateCase{"TemplateAsDocx", "PHOTO.DOT", "photo.docx"},
        TemplateCase{"AppendedXFirst", "Both.dot", "Both.dotx"}, TemplateCase{"NeverTheBinaryDocument", "Old.doc", ""},
        TemplateCase{"NeverTheBinaryPresentation", "Legacy.ppt", ""},
        TemplateCase{"BackslashDocument", "a\\b.docx", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TemplateFolderTest, WithoutAFolderEveryNameIsRefused)
{
  TempFolder folder{"quenda-templates"};
  WriteWholeFile(folder / "photo.docx", "");
  const std::filesystem::path previous = std::filesystem::current_path();
  // The file lies in the current directory on purpose: an empty folder taken as a relative path
  // would find it there.
  std::filesystem::current_path(folder.Path());
  EXPECT_EQ(generators::FindTemplateFile("", "photo.docx"), "");
  EXPECT_EQ(generators::FindTemplateFile("", "photo.doc"), "");
  // The current directory belongs to the whole process, so it is put back before the temporary
  // folder goes away.
  std::filesystem::current_path(previous);
}

TEST(TemplatePathTest, JoinsFolderAndName)
{
  EXPECT_EQ(generators::TemplatePath("/t", "C.pptx"), "/t/C.pptx");
}

}  // namespace
}  // namespace template_names_test
