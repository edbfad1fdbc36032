/*
 * Checks the rules for element names, the text form of class ids and the texts and codes of
 * statuses, without opening any storage. Name cases pass from UTF-8 through ToElementName to
 * UTF-16, and the results go on to the comparison and back to text. Most tests loop over a table
 * and add the failing case to the message, so one bad row does not hide the rest.
 */
#include "storage/ElementName.h"

#include "storage/Clsid.h"
#include "storage/Status.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace storage {
namespace {

// Returns a value, so it can use EXPECT but not ASSERT: a failed conversion is recorded and the
// test continues with whatever name holds.
std::u16string Name(const char* utf8)
{
  std::u16string name;
  EXPECT_EQ(ToElementName(utf8, name), Status::Ok) << utf8;
  return name;
}

struct OrderCase {
  const char* a;
  const char* b;
  // Only the sign counts: -1 when a sorts before b, 0 when they are equal, 1 when a sorts after.
  int expected;
};

const OrderCase kOrder[] = {
    {"Zeta", "Alpha1", -1},  // shorter first, whatever the letters
    {"abc", "ABC", 0},       // case does not count
    {"abc", "abd", -1},
    {"Contents", "CONTENTS", 0},
    {"_x", "ax", 1},  // compared upper-cased: '_' (0x5F) after 'A' (0x41)
    {"_x", "Zx", 1},
    {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", 0},  // é upper-cases to É
    {"\xCF\x89", "\xCE\xA9", 0},                    // Greek omega
    {"a", "b", -1},
};

TEST(ElementName, OrdersLengthFirstThenUpperCased)
{
  for (const OrderCase& c : kOrder) {
    const int sign = CompareElementNames(Name(c.a), Name(c.b));
    EXPECT_EQ((sign > 0) - (sign < 0), c.expected) << c.a << " vs " << c.b;
    // Swapping the arguments must flip the sign, so every row also checks that the order is
    // consistent both ways.
    const int reverse = CompareElementNames(Name(c.b), Name(c.a));
    EXPECT_EQ((reverse > 0) - (reverse < 0), -c.expected) << c.b << " vs " << c.a;
  }
}

struct ValidityCase {
  // A std::string rather than a char pointer, so the row with an embedded zero keeps all three of
  // its characters.
  std::string name;
  Status expected;
};

TEST(ElementName, ChecksLengthAndCharacters)
{
  const ValidityCase cases[] = {
      {"Contents", Status::Ok},
      {std::string(31, 'x'), Status::Ok},
      {std::string(32, 'x'), Status::InvalidName},
      {"", Status::InvalidName},
      {"a/b", Status::InvalidName},
      {"a\\b", Status::InvalidName},
      {"a:b", Status::InvalidName},
      {"a!b", Status::InvalidName},
      {"\x05SummaryInformation", Status::Ok},
      {std::string("a\0b", 3), Status::InvalidName},
      {"bad \xFF utf-8", Status::InvalidName},
  };
  for (const ValidityCase& c : cases) {
    std::u16string name;
    EXPECT_EQ(ToElementName(c.name, name), c.expected) << '"' << c.name << '"';
  }
  // The limit counts UTF-16 units: 15 astral characters take 30, so one more letter fits, two do not.
  std::string astral;
  for (int i = 0; i < 15; ++i)
    astral += "\xF0\x9F\x93\x81";
  std::u16string name;
  EXPECT_EQ(ToElementName(astral + "a", name), Status::Ok);
  EXPECT_EQ(name.size(), 31u);
  EXPECT_EQ(ToElementName(astral + "ab", name), Status::InvalidName);
}

TEST(ElementName, TextRoundTripsAndReplacesLoneSurrogates)
{
  EXPECT_EQ(ElementNameText(Name("Caf\xC3\xA9")), "Caf\xC3\xA9");
  // A lone surrogate has no UTF-8 form, so U+FFFD, the bytes EF BF BD, stands in its place.
  EXPECT_EQ(ElementNameText(u"a\xD800z"), "a\xEF\xBF\xBDz");
}

TEST(Clsid, FormatsAndParsesTheTextForm)
{
  Clsid clsid;
  // Distinct bytes 1 to 16 show the byte order: 01 02 03 04 prints reversed as 04030201, 05 06 as
  // 0605 and 07 08 as 0807, while the last eight stay in order.
  for (int i = 0; i < 16; ++i)
    clsid.bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i + 1);
  EXPECT_EQ(clsid.ToString(), "{04030201-0605-0807-090A-0B0C0D0E0F10}");
  EXPECT_EQ(Clsid::Parse("{04030201-0605-0807-090a-0b0c0d0e0f10}"), clsid);
  EXPECT_EQ(Clsid::Parse("04030201-0605-0807-090A-0B0C0D0E0F10"), clsid);
  EXPECT_TRUE(Clsid().IsNull());
  EXPECT_FALSE(clsid.IsNull());
  // In turn: nothing at all, one digit short, a plus for the last hyphen, a G among the hex
  // digits, and an opening brace that is not closed.
  for (const char* bad : {"", "{04030201-0605-0807-090A-0B0C0D0E0F1}", "{04030201-0605-0807-090A+0B0C0D0E0F10}",
                          "{0403020G-0605-0807-090A-0B0C0D0E0F10}", "{04030201-0605-0807-090A-0B0C0D0E0F10"})
    EXPECT_FALSE(Clsid::Parse(bad).has_value()) << bad;
}

TEST(Status, EveryStatusHasItsOwnText)
{
  const Status all[] = {Status::Ok,
                        Status::InvalidFunction,
                        Status::FileNotFound,
                        Status::PathNotFound,
                        Status::AccessDenied,
                        Status::InsufficientMemory,
                        Status::WriteFault,
                        Status::ReadFault,
                        Status::ShareViolation,
                        Status::LockViolation,
                        Status::FileAlreadyExists,
                        Status::InvalidParameter,
                        Status::MediumFull,
                        Status::DiskFull,
                        Status::InvalidHeader,
                        Status::InvalidName,
                        Status::Reverted,
                        Status::CorruptFile,
                        Status::FileTooLarge,
                        Status::FileSizeLimit};
  std::set<std::string> texts;
  // insert gives false for a text already in the set, so two listed statuses that share a text
  // fail here.
  for (const Status status : all)
    EXPECT_TRUE(texts.insert(StatusText(status)).second) << StatusText(status);
  // The cast is needed because 0x80030020 exceeds the largest int32_t; the code is the negative
  // number with the same bits.
  EXPECT_EQ(StatusCode(Status::ShareViolation), static_cast<std::int32_t>(0x80030020));
  EXPECT_EQ(StatusCode(Status::FileNotFound), static_cast<std::int32_t>(0x80030002));
}

}  // namespace
}  // namespace storage
