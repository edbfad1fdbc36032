/*
 * Checks the text form of the registry in both directions: ParseRegText turns text into a RegTree,
 * and FormatRegText turns a tree back into text. Most cases parse a short body through Parse(),
 * which puts the header in front, and look a value up with ValueAt(). A round trip then compares
 * whole trees, and the malformed cases check the error code and the line number in the message.
 */
#include "registry/RegText.h"

#include "registry/RegError.h"

#include <gtest/gtest.h>

namespace {

const char* const kHeader = "Windows Registry Editor Version 5.00\n\n";

RegTree Parse(const std::string& body)
{
  return ParseRegText(kHeader + body, "test.reg");
}

// Returns null when either the key or the value is missing. The pointer leads into the tree, which
// has to outlive it. Each map entry holds the spelling and the value as a pair, hence
// second.second.
const RegValue* ValueAt(const RegTree& tree, HKEY root, const char* path, const char* name)
{
  const RegKeyNode* key = tree.Find(root, path);
  if (!key)
    return nullptr;
  const auto it = key->values.find(name);
  return it == key->values.end() ? nullptr : &it->second.second;
}

// One body to parse, and the value expected under one key and name in it.
struct ReadCase {
  const char* body;
  HKEY root;
  const char* key;
  const char* name;
  RegValue expected;
};

TEST(RegTextTest, ReadsEachValueForm)
{
  // The less obvious rows: a backslash at the end of a hex line continues it on the next; hex(1)
  // holds text as two-byte characters with a closing zero, so 61,00,0a,00,62,00,00,00 reads as
  // "a", a line break and "b"; hex(7) stays binary and keeps its type number; and of "A" and "a"
  // in one key the later value wins.
  const ReadCase cases[] = {
      {"[HKEY_CLASSES_ROOT\\A.B.1]\n@=\"Thing\"\n", HKEY_CLASSES_ROOT, "A.B.1", "", RegValue::String("Thing")},
      {"[HKCU\\Software\\X]\n\"Path\"=\"C:\\\\dir \\\"q\\\"\"\n", HKEY_CURRENT_USER, "software\\x", "path",
       RegValue::String("C:\\dir \"q\"")},
      {"[HKEY_LOCAL_MACHINE\\K]\n\"N\"=dword:0000000a\n", HKEY_LOCAL_MACHINE, "K", "N", RegValue::Dword(10)},
      {"[HKEY_LOCAL_MACHINE\\K]\n\"N\"=dword:ffffffff\n", HKEY_LOCAL_MACHINE, "K", "N", RegValue::Dword(0xFFFFFFFF)},
      {"[HKEY_CURRENT_USER\\K]\n\"Pair\"=hex:01,00,00,00,\\\n  ff,ff,ff,ff\n", HKEY_CURRENT_USER, "K", "Pair",
       RegValue::Binary({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})},
      {"[HKEY_CURRENT_USER\\K]\n\"Two\"=hex(1):61,00,0a,00,62,00,00,00\n", HKEY_CURRENT_USER, "K", "Two",
       RegValue::String("a\nb")},
      {"[HKEY_CURRENT_USER\\K]\n\"Odd\"=hex(7):01,02\n", HKEY_CURRENT_USER, "K", "Odd", RegValue::Binary({1, 2}, 7)},
      {"; a comment\r\n[HKEY_CURRENT_USER\\K]\r\n\"A\"=\"1\"\r\n\"a\"=\"2\"\r\n", HKEY_CURRENT_USER, "K", "A",
       RegValue::String("2")},
      {"[HKEY_CURRENT_USER\\K]\n\"U\"=\"Stra\xC3\x9F"
       "e\"\n",
       HKEY_CURRENT_USER, "K", "U",
       RegValue::String("Stra\xC3\x9F"
                        "e")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const RegTree tree = Parse(c.body);
    const RegValue* value = ValueAt(tree, c.root, c.key, c.name);
    // Has to end the test on null, because the next line dereferences the pointer.
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, c.expected);
  }
}

TEST(RegTextTest, WrittenTextReadsBackToTheSameTree)
{
  RegTree tree;
  tree.Create(HKEY_CLASSES_ROOT, "Empty\\Key");
  RegKeyNode& key = tree.Create(HKEY_CURRENT_USER, "Software\\Mixed Case");
  // Filled in directly, so the name is given twice: once as the map key and once as the spelling
  // stored beside the value.
  key.values.insert_or_assign("", std::make_pair(std::string(), RegValue::String("default")));
  key.values.insert_or_assign("Quote\"Name", std::make_pair(std::string("Quote\"Name"), RegValue::String("a\\b\"c")));
  // Line breaks and a tab inside a value must not break up the line-based text.
  key.values.insert_or_assign("Lines", std::make_pair(std::string("Lines"), RegValue::String("one\r\ntwo\ttab")));
  key.values.insert_or_assign("Expand",
                              std::make_pair(std::string("Expand"), RegValue::String("%HOME%", REG_EXPAND_SZ)));
  key.values.insert_or_assign("D", std::make_pair(std::string("D"), RegValue::Dword(0x80000001)));
  key.values.insert_or_assign("B", std::make_pair(std::string("B"), RegValue::Binary({})));
  key.values.insert_or_assign("Multi", std::make_pair(std::string("Multi"), RegValue::Binary({0x61, 0, 0, 0}, 7)));
  tree.Root(HKEY_LOCAL_MACHINE).values.insert_or_assign("R", std::make_pair(std::string("R"), RegValue::Dword(1)));

  const std::string text = FormatRegText(tree);
  EXPECT_EQ(ParseRegText(text, "round trip"), tree) << text;
  // The fixed fragments catch a writer and a reader that are wrong in the same way, which the
  // round trip alone would pass. This one also shows that a key without values gets its own line.
  EXPECT_NE(text.find("[HKEY_CLASSES_ROOT\\Empty\\Key]"), std::string::npos);
  EXPECT_NE(text.find("\"D\"=dword:80000001"), std::string::npos);
  // The bytes are the start of "%HOME%" in two-byte characters: 25,00 is "%" and 48,00 is "H".
  EXPECT_NE(text.find("\"Expand\"=hex(2):25,00,48,00"), std::string::npos);
  EXPECT_NE(text.find("\"Multi\"=hex(7):61,00,00,00"), std::string::npos);
}

TEST(RegTextTest, KeysMatchWithoutCaseAndKeepTheirFirstSpelling)
{
  // The short and the long root name, in either case, lead to the same root, so the second line
  // adds beta below the existing Alpha.
  const RegTree tree = Parse("[HKCR\\Alpha]\n[hkey_classes_root\\ALPHA\\beta]\n\"x\"=\"1\"\n");
  const RegKeyNode* alpha = tree.Find(HKEY_CLASSES_ROOT, "alpha");
  ASSERT_NE(alpha, nullptr);
  EXPECT_EQ(alpha->name, "Alpha");
  EXPECT_EQ(alpha->subkeys.size(), 1u);
  // Leading, doubled and trailing backslashes in a path are ignored.
  EXPECT_NE(ValueAt(tree, HKEY_CLASSES_ROOT, "\\Alpha\\\\Beta\\", "X"), nullptr);
}

TEST(RegTextTest, AValueSetAgainUnderAnotherSpellingKeepsItsFirstSpelling)
{
  // The two names differ only in the case of the "u", so they are one value: the second line
  // replaces the number 1 with 2 but not the spelling.
  const RegTree tree = Parse("[HKCR\\A]\n\"CoRUnt\"=dword:1\n\"CoRunt\"=dword:2\n");
  const RegKeyNode* key = tree.Find(HKEY_CLASSES_ROOT, "A");
  ASSERT_NE(key, nullptr);
  ASSERT_EQ(key->values.size(), 1u);
  const auto& [spelling, value] = key->values.begin()->second;
  EXPECT_EQ(key->values.begin()->first, "CoRUnt");
  EXPECT_EQ(spelling, "CoRUnt");
  EXPECT_EQ(value, RegValue::Dword(2));
  // Written out and read again, the tree is the same.
  EXPECT_EQ(ParseRegText(FormatRegText(tree), "again"), tree);
}

TEST(RegTextTest, AByteOrderMarkBeforeTheHeaderIsSkipped)
{
  const RegTree tree = ParseRegText(
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n"
      "@=\"x\"\r\n",
      "bom.reg");
  ASSERT_NE(tree.Find(HKEY_CURRENT_USER, "A"), nullptr);
  // Only before the header: elsewhere the mark is text like any other.
  EXPECT_THROW(ParseRegText("Windows Registry Editor Version 5.00\n\xEF\xBB\xBF[HKEY_CURRENT_USER\\A]\n", "x.reg"),
               RegistryError);
}

TEST(RegTextTest, EmptyTextIsAnEmptyRegistry)
{
  // Text of length zero needs no header, while other text without one is refused, as "garbage" is
  // below.
  EXPECT_EQ(ParseRegText("", "empty"), RegTree());
}

TEST(RegTextTest, MalformedTextNamesTheLine)
{
  struct BadCase {
    const char* text;
    int line;
  };
  // Some rows sit just past a limit: a dword with nine digits or none, and a hex(1) value of one
  // byte, which is half a character.
  const BadCase cases[] = {
      {"garbage\n", 1},
      {"Windows Registry Editor Version 5.00\n\"x\"=\"no key\"\n", 2},
      {"Windows Registry Editor Version 5.00\n[HKEY_NOWHERE\\A]\n", 2},
      {"Windows Registry Editor Version 5.00\n[HKCU\\A\n", 2},
      {"Windows Registry Editor Version 5.00\n[-HKCU\\A]\n", 2},
      {"Windows Registry Editor Version 5.00\n[HKCU\\A]\n\"x\"=\"open\n", 3},
      {"Windows Registry Editor Version 5.00\n[HKCU\\A]\n\"x\"=dword:123456789\n", 3},
      {"Windows Registry Editor Version 5.00\n[HKCU\\A]\n\"x\"=dword:\n", 3},
      {"Windows Registry Editor Version 5.00\n[HKCU\\A]\n\"x\"=hex:1,zz\n", 3},
      {"Windows Registry Editor Version 5.00\n[HKCU\\A]\n\"x\"=hex(1):61\n", 3},
      {"Windows Registry Editor Version 5.00\n[HKCU\\A]\n\"x\"=\"a\" trailing\n", 3},
      {"Windows Registry Editor Version 5.00\n[HKCU\\A]\n\"x\"=\"bad \\q escape\"\n", 3},
      {"Windows Registry Editor Version 5.00\n[HKCU\\A]\nx=1\n", 3},
      {"Windows Registry Editor Version 5.00\n[HKCU\\A]\n\"x\"=qword:1\n", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseRegText(c.text, "bad.reg");
      // Records the failure without leaving the test, so the remaining rows still run.
      ADD_FAILURE() << "accepted";
    } catch (const RegistryError& e) {
      EXPECT_EQ(e.Code(), ERROR_BADDB);
      EXPECT_NE(std::string(e.what()).find("bad.reg:" + std::to_string(c.line) + ":"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
