/*
 * Exercises XmlCursor, a cursor over an XML document that holds a main position and a child
 * position below it. The tests build or parse a document, move the positions by name, by path or
 * with Enter and Leave, and compare what is read or written. Refusals are checked too: a failed
 * FindChild or RestorePosition keeps the position, a failed save keeps the old file, and a failed
 * parse leaves an empty document. Tests that write files do so in a TempFolder, and written text
 * is often parsed again to see what reads back.
 */
#include "markup/XmlCursor.h"

#include "markup/XmlCarried.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"
#include "tests/support/XmlLint.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

TEST(XmlCursor, ReportsWellFormedness)
{
  // Several top-level elements and an undefined entity still pass, as "<a/><b/>" and "&bogus;"
  // show, but text outside the elements or a text without an element is refused. Error is filled
  // exactly when the parse fails.
  struct Case {
    const char* text;
    bool wellFormed;
  } cases[] = {
      {"<a/>", true},
      {"<?xml version=\"1.0\"?>\n<a x='1'>t</a>", true},
      {"<a/><b/>", true},
      {"", false},
      {"text", false},
      {"<a>", false},
      {"<a></b>", false},
      {"<a/>junk", false},
      {"<a/>\n<!-- note -->\n", true},
      {"<a><b></a></b>", false},
      {"<\xFF\xFE", false},
      {"<a>&bogus;</a>", true},
  };
  for (const auto& c : cases) {
    XmlCursor xml;
    EXPECT_EQ(xml.Parse(c.text), c.wellFormed) << c.text;
    EXPECT_EQ(xml.IsWellFormed(), c.wellFormed) << c.text;
    EXPECT_EQ(xml.Error().empty(), c.wellFormed) << c.text;
  }
}

TEST(XmlCursor, MalformedInputLeavesAnEmptyDocument)
{
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse("<a><b/></a>"));
  // This parse replaces the good document even though it fails: nothing of the first one can be
  // found afterwards.
  EXPECT_FALSE(xml.Parse("<a><b></a>"));
  EXPECT_FALSE(xml.FindNext());
  EXPECT_EQ(xml.Text(), "");
  std::string deep;
  for (int i = 0; i < 10000; ++i)
    deep += "<d>";
  EXPECT_FALSE(xml.Parse(deep));
}

// "<d>" nested `levels` deep, the innermost holding `inner`.
std::string Chain(unsigned levels, const std::string& inner = {})
{
  std::string text;
  for (unsigned i = 0; i < levels; ++i)
    text += "<d>";
  text += inner;
  for (unsigned i = 0; i < levels; ++i)
    text += "</d>";
  return text;
}

TEST(XmlCursor, RefusesElementsNestedDeeperThanTheLimit)
{
  // Only elements count as levels. The sibling case puts children under kMaxDepth - 1 elements,
  // which lands them exactly on the limit; the "<r>" case wraps a full chain in one more element
  // and so passes it by one.
  struct Case {
    const char* name;
    std::string text;
    bool accepted;
  } cases[] = {
      {"at the limit", Chain(XmlCursor::kMaxDepth), true},
      {"text at the limit counts no level", Chain(XmlCursor::kMaxDepth, "t<!--c-->"), true},
      {"siblings at the limit", Chain(XmlCursor::kMaxDepth - 1, "<a/><b/><c>x</c>"), true},
      {"one past the limit", Chain(XmlCursor::kMaxDepth + 1), false},
      {"one past the limit after a shallow sibling", "<r><a/>" + Chain(XmlCursor::kMaxDepth) + "</r>", false},
      {"twenty thousand deep", Chain(20000, "deep"), false},
  };
  for (const auto& c : cases) {
    XmlCursor xml;
    EXPECT_EQ(xml.Parse(c.text), c.accepted) << c.name;
    EXPECT_EQ(xml.Error(), c.accepted ? "" : "elements nested deeper than 256 levels") << c.name;
    XmlCursor host;
    ASSERT_TRUE(host.Parse("<host/>"));
    EXPECT_EQ(host.AddMarkup(c.text), c.accepted) << c.name;
  }
}

TEST(XmlCursor, WritesADocumentDeeperThanTheIndentedDepthWithoutIndentation)
{
  // Built element by element, since a parsed document could not be as deep.
  const auto built = [](unsigned levels) {
    XmlCursor xml;
    xml.AddElement("d");
    for (unsigned i = 1; i < levels; ++i) {
      // Enter makes the new child the main element, so each round goes one level deeper;
      // AddElement here would put a sibling beside it.
      xml.AddChild("d");
      xml.FindChild("d");
      xml.Enter();
    }
    return xml.Text();
  };
  // The innermost of kIndentedDepth elements stands behind one tab less than that number, as the
  // outermost has none.
  const std::string indented = built(XmlCursor::kIndentedDepth);
  EXPECT_NE(indented.find("\n" + std::string(XmlCursor::kIndentedDepth - 1, '\t') + "<d />"), std::string::npos);
  std::string raw;
  for (unsigned i = 0; i < XmlCursor::kIndentedDepth; ++i)
    raw += "<d>";
  raw += "<d/>";
  for (unsigned i = 0; i < XmlCursor::kIndentedDepth; ++i)
    raw += "</d>";
  // One level more switches the whole text to the raw form: no line breaks or tabs, and "<d/>"
  // without the blank of the indented form.
  EXPECT_EQ(built(XmlCursor::kIndentedDepth + 1), raw);
  // Linear: a few bytes a level, where a tab per level would give hundreds of megabytes.
  EXPECT_LT(built(20000).size(), 20000u * 10);

  const TempFolder folder("quenda-markup");
  XmlCursor deep;
  ASSERT_TRUE(deep.Parse(Chain(XmlCursor::kMaxDepth, "t")));
  EXPECT_EQ(deep.Text(), Chain(XmlCursor::kMaxDepth, "t"));
  ASSERT_TRUE(deep.Save(folder / "deep.xml"));
  // The 100 bytes leave room for what Save adds, such as a declaration. Tabs would cost far more:
  // over 256 levels, the start and end tags together would take about 65,000.
  EXPECT_LT(std::filesystem::file_size(folder / "deep.xml"), deep.Text().size() + 100);
  XmlCursor loaded;
  EXPECT_TRUE(loaded.Load(folder / "deep.xml"));
}

TEST(XmlCursor, FindsTheNextChildAfterTheLastFound)
{
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse("<root><item n='1'/><other/><item n='2'/></root>"));
  ASSERT_TRUE(xml.FindChild("item"));  // finds root first
  EXPECT_EQ(xml.Name(), "root");
  EXPECT_EQ(xml.ChildAttribute("n"), "1");
  ASSERT_TRUE(xml.FindChild("item"));
  EXPECT_EQ(xml.ChildAttribute("n"), "2");
  // A search that finds nothing keeps the child found last, so the attribute still reads "2" until
  // ResetChild lets the search begin again.
  EXPECT_FALSE(xml.FindChild("item"));
  EXPECT_EQ(xml.ChildAttribute("n"), "2");
  xml.ResetChild();
  ASSERT_TRUE(xml.FindChild());
  EXPECT_EQ(xml.ChildAttribute("n"), "1");
}

TEST(XmlCursor, EntersAndLeavesElements)
{
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse("<root><a><x>1</x><x>2</x></a><b>text &amp; more</b></root>"));
  ASSERT_TRUE(xml.FindNext("root"));
  ASSERT_TRUE(xml.FindChild("b"));
  EXPECT_EQ(xml.ChildData(), "text & more");
  // With the child position cleared, Enter stops before the first child, so Name is empty and the
  // next search can find "a". With "b" still the child, it would start past "a".
  xml.ResetChild();
  ASSERT_TRUE(xml.Enter());
  EXPECT_EQ(xml.Name(), "");
  ASSERT_TRUE(xml.FindNext("a"));
  ASSERT_TRUE(xml.Enter());
  ASSERT_TRUE(xml.FindNext("x"));
  ASSERT_TRUE(xml.FindNext("x"));
  EXPECT_EQ(xml.Data(), "2");
  // Leave makes the parent the main element and the element just left its child, which is why
  // ChildData gives "2" here and ChildName gives "b" further down.
  ASSERT_TRUE(xml.Leave());
  EXPECT_EQ(xml.Name(), "a");
  EXPECT_EQ(xml.ChildData(), "2");
  ASSERT_TRUE(xml.FindNext("b"));
  ASSERT_TRUE(xml.Leave());
  EXPECT_EQ(xml.Name(), "root");
  EXPECT_EQ(xml.ChildName(), "b");
  EXPECT_FALSE(xml.Leave());
}

TEST(XmlCursor, RestoresSavedPositions)
{
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse("<r><a><x/><y/></a><b/></r>"));
  ASSERT_TRUE(xml.FindPath("/r/a"));
  ASSERT_TRUE(xml.FindChild("y"));
  // A saved position holds both the main element and the child. It survives Reset, but not the
  // next Parse, which drops the document it belongs to.
  xml.SavePosition("mark");
  xml.Reset();
  ASSERT_TRUE(xml.FindPath("/r/b"));
  EXPECT_FALSE(xml.RestorePosition("unknown"));
  EXPECT_EQ(xml.Name(), "b");
  ASSERT_TRUE(xml.RestorePosition("mark"));
  EXPECT_EQ(xml.Name(), "a");
  EXPECT_EQ(xml.ChildName(), "y");
  ASSERT_TRUE(xml.FindNext());
  EXPECT_EQ(xml.Name(), "b");
  ASSERT_TRUE(xml.Parse("<r/>"));
  EXPECT_FALSE(xml.RestorePosition("mark"));
}

TEST(XmlCursor, FindsPaths)
{
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse("<A><C/><B k='1'/></A><B k='top'/>"));
  struct Case {
    const char* path;
    bool found;
    const char* k;
  } cases[] = {{"/A/B", true, "1"}, {"/B", true, "top"}, {"/A/Z", false, ""},
               {"/", false, ""},    {"A//B", false, ""}, {"A/B", true, "1"}};
  for (const auto& c : cases) {
    // Each path starts from a fresh cursor, so a failed one shows as an empty attribute and "A/B"
    // without a leading slash is resolved from the top.
    xml.Reset();
    EXPECT_EQ(xml.FindPath(c.path), c.found) << c.path;
    EXPECT_EQ(xml.Attribute("k"), c.k) << c.path;
  }
}

TEST(XmlCursor, DoubleSlashFindsTheNextElementInDocumentOrder)
{
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse("<R><V k='1'><G/><S k='s1'/></V><V k='2'><G/></V><T><S k='s2'/></T></R>"));
  // The names to look for in turn after a reset, and the "k" of each element found ("-" none).
  struct Case {
    const char* name;
    std::vector<const char*> paths;
    std::vector<const char*> found;
  } cases[] = {
      {"each match in turn", {"//V", "//V", "//V"}, {"1", "2", "-"}},
      {"descends from the document", {"//S"}, {"s1"}},
      {"the current element's subtree first", {"//V", "//S"}, {"1", "s1"}},
      {"after a subtree without a match, what follows", {"//V", "//V", "//S"}, {"1", "2", "s2"}},
      {"the current element itself is not found again", {"//S", "//S", "//S"}, {"s1", "s2", "-"}},
      {"a path with more steps is refused", {"//V/G"}, {"-"}},
      {"no name is refused", {"//"}, {"-"}},
  };
  for (const auto& c : cases) {
    xml.Reset();
    for (std::size_t i = 0; i < c.paths.size(); ++i) {
      // The search goes on from the current element in document order. After the second V, whose
      // subtree holds only G, the next S is the one in T, so "//S" gives "s2", not "s1".
      const bool found = xml.FindPath(c.paths[i]);
      EXPECT_EQ(found ? xml.Attribute("k") : "-", c.found[i]) << c.name << ", step " << i;
    }
  }
  // From a saved position inside an element, the search starts there.
  xml.Reset();
  ASSERT_TRUE(xml.FindPath("//V"));
  xml.Enter();
  ASSERT_TRUE(xml.FindNext("G"));
  // The position saved is on G inside the first V. RestorePosition brings the cursor back there
  // from T, and the S that follows G is found.
  xml.SavePosition("v");
  ASSERT_TRUE(xml.FindPath("//T"));
  ASSERT_TRUE(xml.RestorePosition("v"));
  ASSERT_TRUE(xml.FindPath("//S"));
  EXPECT_EQ(xml.Attribute("k"), "s1");
  ASSERT_TRUE(xml.Leave());
  EXPECT_EQ(xml.Attribute("k"), "1") << "the parent of the found element is the cursor's parent";
}

TEST(XmlCursor, AddedElementsBecomeTheMainPosition)
{
  XmlCursor xml;
  ASSERT_TRUE(xml.AddElement("first", "1"));
  ASSERT_TRUE(xml.AddElement("second", "2"));
  EXPECT_EQ(xml.Name(), "second");
  xml.ResetMain();
  ASSERT_TRUE(xml.FindNext("first"));
  // A new element goes right behind the main one, not at the end: with the cursor on "first" it
  // lands before "second".
  ASSERT_TRUE(xml.AddElement("between"));
  EXPECT_EQ(xml.Name(), "between");
  ASSERT_TRUE(xml.SetAttribute("k", "a<b\"c"));
  ASSERT_TRUE(xml.AddChild("c1", "x"));
  ASSERT_TRUE(xml.AddChild("c2"));
  ASSERT_TRUE(xml.SetChildAttribute("n", "2"));
  // An element that has children takes no data, and names with a blank or a leading digit are
  // refused.
  EXPECT_FALSE(xml.SetData("not with children"));
  EXPECT_FALSE(xml.AddElement("bad name"));
  EXPECT_FALSE(xml.SetAttribute("1x", "v"));

  XmlCursor back;
  ASSERT_TRUE(back.Parse(xml.Text()));
  const char* order[] = {"first", "between", "second"};
  for (const char* name : order) {
    ASSERT_TRUE(back.FindNext()) << name;
    EXPECT_EQ(back.Name(), name);
  }
  EXPECT_FALSE(back.FindNext());
  ASSERT_TRUE(back.FindPath("/between"));
  EXPECT_EQ(back.Attribute("k"), "a<b\"c");
  ASSERT_TRUE(back.FindChild("c2"));
  EXPECT_EQ(back.ChildAttribute("n"), "2");
}

TEST(XmlCursor, WritesDataAsCData)
{
  XmlCursor xml;
  ASSERT_TRUE(xml.AddElement("script"));
  // A CDATA section ends at the first "]]>", so this text cannot stand in one section as it is;
  // Data has to give it back in one piece all the same.
  ASSERT_TRUE(xml.SetData("if (a < b && c) { x = \"]]>\"; }", true));
  const std::string text = xml.Text();
  EXPECT_NE(text.find("<![CDATA["), std::string::npos);
  XmlCursor back;
  ASSERT_TRUE(back.Parse(text));
  ASSERT_TRUE(back.FindNext("script"));
  EXPECT_EQ(back.Data(), "if (a < b && c) { x = \"]]>\"; }");
}

TEST(XmlCursor, AddsAndReadsMarkup)
{
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse("<root><a/></root>"));
  ASSERT_TRUE(xml.FindPath("/root/a"));
  // Malformed text and text without an element are refused, and nothing of them may show up among
  // the siblings checked below.
  EXPECT_FALSE(xml.AddMarkup("<broken>"));
  EXPECT_FALSE(xml.AddMarkup("just text"));
  // The markup goes in behind "a" as siblings, and the cursor moves to the first of them. Markup
  // writes the element afresh, so the single quotes come back as double ones.
  ASSERT_TRUE(xml.AddMarkup("<b x='1'><c>t</c></b><d/>"));
  EXPECT_EQ(xml.Name(), "b");
  EXPECT_EQ(xml.Markup(), "<b x=\"1\"><c>t</c></b>");
  ASSERT_TRUE(xml.FindNext());
  EXPECT_EQ(xml.Name(), "d");
  EXPECT_FALSE(xml.FindNext());
}

TEST(XmlCursor, AddsCommentsWithoutMovingTheCursor)
{
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse("<r><a/><b/></r>"));
  ASSERT_TRUE(xml.FindPath("/r/b"));
  EXPECT_TRUE(xml.AddCommentBefore("before b"));
  EXPECT_EQ(xml.Name(), "b");
  EXPECT_TRUE(xml.AddComment("after b"));
  // The cursor is still on "b", so the new element goes directly behind it and pushes "after b"
  // one place back, as the final markup shows.
  EXPECT_TRUE(xml.AddElement("c"));
  // Without a main element, AddComment appends at the end of the parent, while AddCommentBefore
  // has nothing to refer to and fails.
  xml.ResetMain();
  EXPECT_TRUE(xml.AddComment("last"));
  EXPECT_FALSE(xml.AddCommentBefore("nothing to stand before"));
  xml.Reset();
  xml.FindNext("r");
  EXPECT_EQ(xml.Markup(), "<r><a/><!--before b--><b/><c/><!--after b--><!--last--></r>");
}

TEST(XmlCursor, SavesAndLoadsFiles)
{
  const TempFolder folder("quenda-markup");
  const auto file = folder / "cursor.xml";
  XmlCursor xml;
  ASSERT_TRUE(xml.AddElement("r", "\xC3\xA9t\xC3\xA9"));
  ASSERT_TRUE(xml.Save(file));
  XmlCursor back;
  ASSERT_TRUE(back.Load(file));
  ASSERT_TRUE(back.FindNext("r"));
  EXPECT_EQ(back.Data(), "\xC3\xA9t\xC3\xA9");
  std::filesystem::remove(file);
  EXPECT_FALSE(back.Load(file));
  EXPECT_FALSE(back.IsWellFormed());
}

TEST(XmlCursor, CreatesADocumentWithItsDeclarationAndSavesItWithCrLf)
{
  const TempFolder folder("quenda-markup");
  const auto file = folder / "lines.xml";
  XmlCursor xml;
  ASSERT_TRUE(xml.Create(R"(<?xml version="1.0" encoding="UTF-8"?>)"));
  ASSERT_TRUE(xml.AddElement("Root"));
  // The line feed in the data must survive the CR LF form: XML parsers read CR LF as one line
  // feed, so the value comes back with a plain one.
  ASSERT_TRUE(xml.AddChild("Item", "one\ntwo"));
  ASSERT_TRUE(xml.Save(file, XmlCursor::LineBreak::kCrLf));

  const std::string bytes = ReadWholeFile(file);
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Root>\r\n", 0), 0u) << bytes;
  EXPECT_EQ(bytes.find("\r\r"), std::string::npos);
  XmlCursor back;
  ASSERT_TRUE(back.Load(file));
  ASSERT_TRUE(back.FindPath("/Root/Item"));
  EXPECT_EQ(back.Data(), "one\ntwo");
  EXPECT_EQ(FilesIn(folder.Path()).size(), 1u);
}

TEST(XmlCursor, RefusesADeclarationThatIsNone)
{
  // Create takes one complete declaration and nothing else: an empty text, an element, a
  // declaration followed by an element and one cut short each fail and leave no text.
  for (const char* text : {"", "<Root/>", "<?xml version=\"1.0\"?><Root/>", "<?xml version="}) {
    XmlCursor xml;
    EXPECT_FALSE(xml.Create(text)) << text;
    EXPECT_EQ(xml.Text(), "") << text;
  }
}

TEST(XmlCursor, AFailedSaveKeepsTheOldFileAndSaysWhy)
{
  const TempFolder folder("quenda-markup");
  const auto file = folder / "kept.xml";
  WriteWholeFile(file, "<Old/>");
  // Permission bits do not hold back a privileged user such as root, so the check runs without
  // those rights. Reading stays allowed, as the lambda itself reads the file and lists the folder.
  RunUnprivileged({folder.Path()}, [&] {
    // Neither a file beside it nor the file itself can be written.
    std::filesystem::permissions(folder.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    XmlCursor xml;
    ASSERT_TRUE(xml.AddElement("New"));
    EXPECT_FALSE(xml.Save(file));
    EXPECT_NE(xml.Error(), "");
    EXPECT_EQ(ReadWholeFile(file), "<Old/>");
    EXPECT_EQ(FilesIn(folder.Path()).size(), 1u);
  });
}

TEST(XmlCursor, TextsReadBackAsTheyWereWrittenOrWithTheCharactersXmlCannotCarryReplaced)
{
  const std::string replacement = "\xEF\xBF\xBD";
  struct Case {
    const char* name;
    std::string text;
    std::string readBack;
    std::size_t replaced;
  };
  // Invalid UTF-8 is counted by bytes: the lone surrogate ED A0 80 gives three replacements, and
  // in C3 28 FF the "(" survives between two. U+FFFE and U+FFFF are well encoded but no XML
  // characters, so each counts once.
  const Case cases[] = {
      {"a CR alone", "a\rb", "a\rb", 0},
      {"CR LF, a line break", "a\r\nb", "a\nb", 0},
      {"a CR after CR LF", "a\r\n\rb\r", "a\n\rb\r", 0},
      {"blanks alone", "  \t ", "  \t ", 0},
      {"a line break alone", "\n", "\n", 0},
      {"a control character", std::string("a\x01z"), "a" + replacement + "z", 1},
      {"an escape character; DEL is a character", std::string("\x1B[0m\x7F"), replacement + "[0m\x7F", 1},
      {"U+FFFE and U+FFFF", "\xEF\xBF\xBE\xEF\xBF\xBF", replacement + replacement, 2},
      {"a surrogate encoded on its own", "x\xED\xA0\x80", "x" + replacement + replacement + replacement, 3},
      {"bytes that are no UTF-8", "\xC3(\xFF", replacement + "(" + replacement, 2},
      {"the references' own text stays text", "&#01; &#13;", "&#01; &#13;", 0},
      {"the references' own text beside a CR", "&#01;\r&#13;", "&#01;\r&#13;", 0},
      {"characters past the basic plane", "\xF0\x9F\x9A\x97", "\xF0\x9F\x9A\x97", 0},
  };
  const TempFolder folder("quenda-markup");
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Only replaced characters matter here: CR LF counts as carried although an element reads it
    // back as a line feed. XmlCarried leaves line breaks alone too, so a text without replacements
    // is compared with itself, not with readBack.
    EXPECT_EQ(XmlCursor::Carries(test.text), test.replaced == 0);
    EXPECT_EQ(markup::XmlCarried(test.text), test.replaced == 0 ? test.text : test.readBack);
    // Character references are not recognised inside CDATA, so a lone CR cannot be written as one
    // within a section; both forms must still read back alike.
    for (const bool asCData : {false, true}) {
      SCOPED_TRACE(asCData ? "as CDATA" : "as text");
      const auto file = folder / "texts.xml";
      XmlCursor xml;
      ASSERT_TRUE(xml.Create(R"(<?xml version="1.0" encoding="UTF-8"?>)"));
      ASSERT_TRUE(xml.AddElement("Root"));
      ASSERT_TRUE(xml.SetAttribute("value", test.text));
      ASSERT_TRUE(xml.Enter());
      ASSERT_TRUE(xml.AddElement("Item"));
      ASSERT_TRUE(xml.SetData(test.text, asCData));
      ASSERT_TRUE(xml.Save(file, XmlCursor::LineBreak::kCrLf));
      EXPECT_EQ(xml.ReplacedCharacters(), 2 * test.replaced) << "the attribute's and the element's";
      EXPECT_EQ(XmlLintComplaints(file), "");

      XmlCursor back;
      ASSERT_TRUE(back.Load(file));
      ASSERT_TRUE(back.FindPath("/Root"));
      // An attribute's CR and LF are written as references: it reads back whole, but for what XML
      // cannot carry.
      EXPECT_EQ(back.Attribute("value"), test.replaced != 0 ? test.readBack : test.text);
      ASSERT_TRUE(back.FindPath("/Root/Item"));
      EXPECT_EQ(back.Data(), test.readBack);
      // Text writes what Save does.
      XmlCursor parsed;
      ASSERT_TRUE(parsed.Parse(xml.Text()));
      ASSERT_TRUE(parsed.FindPath("/Root/Item"));
      EXPECT_EQ(parsed.Data(), test.readBack);
    }
  }
}

TEST(XmlCursor, BlanksBetweenElementsAreLayoutNotText)
{
  XmlCursor xml;
  ASSERT_TRUE(xml.Parse("<Root>\n\t<Item> </Item>\n\t<Empty></Empty>\n</Root>"));
  ASSERT_TRUE(xml.FindPath("/Root"));
  // The breaks and tabs around the child elements are not data of Root, but the single blank in
  // Item is its whole content and is kept.
  EXPECT_EQ(xml.Data(), "");
  ASSERT_TRUE(xml.FindPath("/Root/Item"));
  EXPECT_EQ(xml.Data(), " ");
  EXPECT_EQ(xml.Text(), "<Root>\n\t<Item> </Item>\n\t<Empty />\n</Root>\n");
}

TEST(XmlCursor, SavingKeepsTheFilesPermissionsAndItsLink)
{
  namespace fs = std::filesystem;
  const TempFolder folder("quenda-markup");
  fs::create_directory(folder / "real");
  const auto target = folder / "real" / "settings.xml";
  WriteWholeFile(target, "<Old/>");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A relative link from another folder.
  fs::create_directory(folder / "links");
  const auto link = folder / "links" / "settings.xml";
  // A relative link is resolved from the folder it stands in, here "links", not from the working
  // directory. With the second link in front, Save has to follow two steps to reach the real file.
  fs::create_symlink("../real/settings.xml", link);
  const auto chained = folder / "chained.xml";
  fs::create_symlink(link, chained);

  XmlCursor xml;
  ASSERT_TRUE(xml.AddElement("New"));
  ASSERT_TRUE(xml.Save(chained));
  EXPECT_TRUE(fs::is_symlink(chained));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), "../real/settings.xml");
  EXPECT_EQ(ReadWholeFile(target), "<?xml version=\"1.0\"?>\n<New />\n");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(FilesIn(folder / "real").size(), 1u) << "no part file left";

  // A new file gets the permissions new files get.
  const auto fresh = folder / "fresh.xml";
  ASSERT_TRUE(xml.Save(fresh));
  // The mask can be read only by setting one, so it is put back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // New files start from 0666 less the mask: 022 gives 0644.
  EXPECT_EQ(static_cast<mode_t>(fs::status(fresh).permissions()), 0666 & ~mask);
}

}  // namespace

TEST(XmlCursor, TextWritesTheCreatedDeclarationAndTheLineBreaksAsked)
{
  XmlCursor xml;
  ASSERT_TRUE(xml.Create(R"(<?xml version="1.0" encoding="UTF-8"?>)"));
  ASSERT_TRUE(xml.AddElement("Template"));
  ASSERT_TRUE(xml.AddChild("Label", "a&b"));
  // The kind of line break is chosen per call: the second call gets plain line feeds from the same
  // document, so the first left no mark on it.
  EXPECT_EQ(xml.Text(XmlCursor::LineBreak::kCrLf),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Template>\r\n\t<Label>a&amp;b</Label>\r\n</Template>\r\n");
  EXPECT_EQ(xml.Text(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Template>\n\t<Label>a&amp;b</Label>\n</Template>\n");
}

TEST(XmlCursor, ADocumentOpenForReadingStaysOpenUntilReplaced)
{
  const TempFolder folder("quenda-markup");
  const auto file = folder / "translations.xml";
  WriteWholeFile(file, "<Root><T path=\"a\"/><T path=\"b\"/></Root>");
  XmlCursor xml;
  EXPECT_FALSE(xml.IsOpenForReading());
  EXPECT_FALSE(xml.OpenForReading(folder / "missing.xml"));
  EXPECT_FALSE(xml.IsOpenForReading());
  ASSERT_TRUE(xml.OpenForReading(file));
  EXPECT_TRUE(xml.IsOpenForReading());
  // Read to the end, then back to the start: the document is still there.
  ASSERT_TRUE(xml.FindNext("Root"));
  ASSERT_TRUE(xml.FindChild("T"));
  ASSERT_TRUE(xml.FindChild("T"));
  EXPECT_EQ(xml.ChildAttribute("path"), "b");
  xml.Reset();
  ASSERT_TRUE(xml.FindNext("Root"));
  ASSERT_TRUE(xml.FindChild("T"));
  EXPECT_EQ(xml.ChildAttribute("path"), "a");
  EXPECT_TRUE(xml.IsOpenForReading());
  // Removing the file does not take the open document with it.
  std::filesystem::remove(file);
  xml.Reset();
  EXPECT_TRUE(xml.FindNext("Root"));
  // Parse puts another document in place and so ends the reading state; Clear does the same below.
  ASSERT_TRUE(xml.Parse("<Other/>"));
  EXPECT_FALSE(xml.IsOpenForReading());
  WriteWholeFile(file, "<Root/>");
  ASSERT_TRUE(xml.OpenForReading(file));
  xml.Clear();
  EXPECT_FALSE(xml.IsOpenForReading());
}
