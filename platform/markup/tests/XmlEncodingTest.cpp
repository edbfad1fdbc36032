/*
 * Checks how raw XML bytes become UTF-8. A table of byte strings goes straight through
 * XmlBytesToUtf8, and one file on disk goes through XmlCursor::Load, so the same treatment of
 * undeclared bytes is seen from the function and from the reader.
 */
#include "markup/XmlEncoding.h"

#include "markup/XmlCursor.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

TEST(XmlEncoding, DecidesByMarkDeclarationAndBytes)
{
  // nullopt stands for bytes the function declines to convert, which is not the same as an empty
  // text. In the overlong case C0 AF is read as two Windows-1252 characters, giving C3 80 and C2
  // AF.
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<std::string> text;
  } cases[] = {
      {"plain ASCII", "<a>x</a>", "<a>x</a>"},
      {"valid UTF-8 without declaration", "<a>caf\xC3\xA9</a>", "<a>caf\xC3\xA9</a>"},
      {"other bytes are Windows-1252", "<a>caf\xE9 \x80</a>", "<a>caf\xC3\xA9 \xE2\x82\xAC</a>"},
      {"overlong form is not UTF-8", "<a>\xC0\xAF</a>", "<a>\xC3\x80\xC2\xAF</a>"},
      {"UTF-8 mark removed", "\xEF\xBB\xBF<a>\xC3\xA9</a>", "<a>\xC3\xA9</a>"},
      {"declared Windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\xE9</a>",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA9</a>"},
      {"declared UTF-8 is kept as it is", "<?xml version='1.0' encoding='utf-8'?><a>\xE9</a>",
       "<?xml version='1.0' encoding='utf-8'?><a>\xE9</a>"},
      {"UTF-16 mark left to the parser", std::string("\xFF\xFE<\0a\0/\0>\0", 10), std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(markup::XmlBytesToUtf8(c.bytes), c.text) << c.name;
}

TEST(XmlEncoding, LoadReadsAWindows1252FileWithoutDeclaration)
{
  TempFolder folder;
  const auto path = folder / "cp1252.xml";
  // The literal is split because a hex escape takes in every hex digit after it, and the next
  // letter is an e.
  std::ofstream(path, std::ios::binary) << "<CASEBOOK><CaseName>Stra\xDF"
                                           "e \x93quoted\x94</CaseName></CASEBOOK>";
  XmlCursor xml;
  ASSERT_TRUE(xml.Load(path));
  ASSERT_TRUE(xml.FindPath("/CASEBOOK/CaseName"));
  EXPECT_EQ(xml.Data(),
            "Stra\xC3\x9F"
            "e \xE2\x80\x9Cquoted\xE2\x80\x9D");
}

}  // namespace
