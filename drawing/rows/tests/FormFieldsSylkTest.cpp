/*
 * Checks the SYLK text made from a list of form fields, from the inside out. The escaping of one
 * cell text comes first, then the exact records of a list without rows, and last a trip through
 * LibreOffice, whose CSV output is split again and compared value by value.
 */
#include "drawing/rows/FormFieldsSylk.h"

#include "tests/support/OfficeConversion.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace form_fields_sylk_test {
namespace {

TEST(FormFieldsSylk, CellTextsCannotEndTheirStringOrBreakTheRecord)
{
  // In SYLK a semicolon separates the fields of a record and a line break ends it. So semicolons
  // are doubled, and CR, LF and escape each become one blank, which is why CR LF leaves two;
  // quotes stay single.
  const struct {
    const char* name;
    const char* text;
    const char* cell;
  } cases[] = {
      {"plain", "Main St", "Main St"},
      {"semicolons doubled", "a;b;;c", "a;;b;;;;c"},
      {"a quote followed by a field", "x\";E1+1", "x\";;E1+1"},
      {"line breaks and the escape character become blanks", "a\r\nb\x1b:c", "a  b :c"},
      {"empty", "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SylkCellText(c.text), c.cell) << c.name;
}

TEST(FormFieldsSylk, AnEmptyListGivesTheHeaderRowOnly)
{
  EXPECT_EQ(FormFieldsSylk("Quenda", {}),
            "ID;PQuenda\r\nB;Y1;X7\r\n"
            "C;Y1;X1;K\"Name\"\r\nC;Y1;X2;K\"Label\"\r\nC;Y1;X3;K\"XML Path\"\r\nC;Y1;X4;K\"Value\"\r\n"
            "C;Y1;X5;K\"Item Type\"\r\nC;Y1;X6;K\"Left\"\r\nC;Y1;X7;K\"Top\"\r\nE\r\n");
}

// The fields of one CSV line as LibreOffice writes them: comma-separated, quoted when needed, with
// doubled quotes inside quotes.
std::vector<std::string> CsvFields(const std::string& line)
{
  // Starts with one empty field, so an empty line still gives one and each unquoted comma opens
  // the next.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // Has to come before the plain quote test, which would toggle the quoting: "a""b" gives a"b.
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// A spreadsheet program reads back every value as one text cell of its own row and column.
TEST(FormFieldsSylk, LibreOfficeReadsEachValueAsOneTextCell)
{
  // The first value tries to close its string and add an expression field; "=1+1" has to come back
  // as text and not as 2.
  const std::vector<std::string> values = {"x\";E1+1", "a;b\"c\"", "=1+1", "two\nlines"};
  std::vector<FormFieldRow> rows;
  for (const std::string& value : values) {
    FormFieldRow row;
    row.name = "item";
    row.value = value;
    row.itemType = "Text";
    row.left = "1'";
    row.top = "2'";
    rows.push_back(row);
  }
  const TempFolder folder;
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // conversion reads it.
  std::ofstream(folder / "fields.slk", std::ios::binary) << FormFieldsSylk("Quenda", rows);
  const auto converted = ConvertWithOffice({folder / "fields.slk"}, "csv", folder.Path());
  std::ifstream csv(converted.at(0));
  ASSERT_TRUE(csv) << "LibreOffice converted the file";
  std::string line;
  std::vector<std::vector<std::string>> sheet;
  while (std::getline(csv, line))
    sheet.push_back(CsvFields(line));
  ASSERT_EQ(sheet.size(), values.size() + 1);
  EXPECT_EQ(sheet[0], (std::vector<std::string>{"Name", "Label", "XML Path", "Value", "Item Type", "Left", "Top"}));
  const std::vector<std::string> read = {"x\";E1+1", "a;b\"c\"", "=1+1", "two lines"};
  for (std::size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(sheet[i + 1], (std::vector<std::string>{"item", "", "", read[i], "Text", "1'", "2'"})) << values[i];
}
}  // namespace
}  // namespace form_fields_sylk_test
