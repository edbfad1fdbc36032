/*
 * Turns the definition text of a type library into a TypeLibraryDefinition in one forward pass.
 * NextLine cuts out a line and has it split into tokens, and the Read methods consume those
 * through a shared cursor; the readers of interfaces and classes pull further lines themselves
 * until their 'end'. Results gather in library_, against which later lines are checked, so an
 * interface must stand before the classes that name it. A fault found on the way throws through
 * Fail, so the caller gets a complete definition or none.
 */
#include "com/objects/TypeLibrary.h"

#include "afx/TextUtil.h"
#include "com/interfaces/GuidText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <set>

namespace {

// A Guid token keeps its braces; a String token has lost its quotes and escapes. Punct holds
// exactly one character.
struct Token {
  enum Kind { Word, Guid, String, Punct } kind;
  std::string text;
};

// Looked up by exact case. The array names work as single keys because Tokenize lets brackets be
// part of a word.
const std::map<std::string, VARTYPE> kTypes = {
    {"void", VT_EMPTY},
    {"short", VT_I2},
    {"long", VT_I4},
    {"float", VT_R4},
    {"double", VT_R8},
    {"bool", VT_BOOL},
    {"string", VT_BSTR},
    {"byte", VT_UI1},
    {"VARIANT", VT_VARIANT},
    {"IDispatch", VT_DISPATCH},
    {"IUnknown", VT_UNKNOWN},
    {"color", VT_UI4},
    {"byte[]", VT_ARRAY | VT_UI1},
    {"VARIANT[]", VT_ARRAY | VT_VARIANT},
};

// Good for one Run, which moves the result out. The text is only viewed, so it must outlive the
// parser.
class Parser {
public:
  explicit Parser(std::string_view text) : text_(text) {}

  TypeLibraryDefinition Run()
  {
    bool haveLibrary = false;
    while (NextLine()) {
      const std::string keyword = Word();
      if (keyword == "library") {
        if (haveLibrary)
          Fail("a second library line");
        ReadLibrary();
        haveLibrary = true;
      } else if (!haveLibrary) {
        Fail("the library line must come first");
      } else if (keyword == "dispinterface") {
        ReadInterface();
      } else if (keyword == "coclass") {
        ReadCoclass();
      } else {
        Fail("unknown keyword '" + keyword + "'");
      }
    }
    if (!haveLibrary)
      Fail("no library line");
    // A member is not moved on return by itself; without the move the whole definition would be
    // copied.
    return std::move(library_);
  }

private:
  // Reports the line NextLine took last, so a block without its 'end' is reported at the end of
  // the text. Since it never returns, callers may use the checked token right after it.
  [[noreturn]] void Fail(const std::string& what) const
  {
    throw TypeLibraryError("type library line " + std::to_string(lineNumber_) + ": " + what);
  }

  // Splits the next line that is neither blank nor a comment into tokens.
  bool NextLine()
  {
    while (pos_ < text_.size()) {
      size_t end = text_.find('\n', pos_);
      if (end == std::string_view::npos)
        end = text_.size();
      std::string_view line = text_.substr(pos_, end - pos_);
      // For a last line without a newline this steps one past the size, which the loop condition
      // absorbs: in "a\nb" the position goes 0, 2, 4 and the loop ends at size 3.
      pos_ = end + 1;
      // Counted before tokenizing, so that errors thrown by Tokenize carry the right number; blank
      // and comment lines count too.
      ++lineNumber_;
      Tokenize(line);
      if (!tokens_.empty())
        return true;
    }
    return false;
  }

  void Tokenize(std::string_view line)
  {
    tokens_.clear();
    next_ = 0;
    size_t i = 0;
    while (i < line.size()) {
      const char c = line[i];
      if (std::isspace(static_cast<unsigned char>(c))) {
        ++i;
      } else if (c == '#') {
        // Outside a string or GUID, '#' ends the line even after other tokens.
        break;
      } else if (c == '(' || c == ')' || c == ',') {
        tokens_.push_back({Token::Punct, std::string(1, c)});
        ++i;
      } else if (c == '{') {
        const size_t close = line.find('}', i);
        if (close == std::string_view::npos)
          Fail("unterminated GUID");
        // Only the closing brace is checked here; Guid() judges the contents.
        tokens_.push_back({Token::Guid, std::string(line.substr(i, close - i + 1))});
        i = close + 1;
      } else if (c == '"') {
        std::string text;
        for (++i;; ++i) {
          if (i >= line.size())
            Fail("unterminated string");
          if (line[i] == '"')
            break;
          // A backslash takes the next character as it stands: \" gives a quote and \n the letter
          // n. One at the very end of the line is kept, and the next round reports the string as
          // unterminated.
          if (line[i] == '\\' && i + 1 < line.size())
            ++i;
          text += line[i];
        }
        tokens_.push_back({Token::String, std::move(text)});
        ++i;
      } else {
        const size_t start = i;
        // Digits, dot and minus belong to words, so "-5", "1.0" and "byte[]" each arrive as one
        // Word token and are interpreted by their reader.
        while (i < line.size() && (std::isalnum(static_cast<unsigned char>(line[i])) || line[i] == '_' ||
                                   line[i] == '.' || line[i] == '-' || line[i] == '[' || line[i] == ']'))
          ++i;
        // Nothing was consumed, as with a stray '}'; without this check the outer loop would never
        // advance.
        if (i == start)
          Fail(std::string("unexpected character '") + c + "'");
        tokens_.push_back({Token::Word, std::string(line.substr(start, i - start))});
      }
    }
  }

  bool AtEnd() const { return next_ >= tokens_.size(); }
  const Token* Peek() const { return AtEnd() ? nullptr : &tokens_[next_]; }

  std::string Word()
  {
    if (AtEnd() || tokens_[next_].kind != Token::Word)
      Fail("expected a name");
    return tokens_[next_++].text;
  }

  // Consumes the token only on a match, so the caller can go on to try something else.
  bool TakePunct(char c)
  {
    if (!AtEnd() && tokens_[next_].kind == Token::Punct && tokens_[next_].text[0] == c) {
      ++next_;
      return true;
    }
    return false;
  }

  void ExpectPunct(char c)
  {
    if (!TakePunct(c))
      Fail(std::string("expected '") + c + "'");
  }

  bool TakeWord(std::string_view word)
  {
    if (!AtEnd() && tokens_[next_].kind == Token::Word && tokens_[next_].text == word) {
      ++next_;
      return true;
    }
    return false;
  }

  GUID Guid()
  {
    if (AtEnd() || tokens_[next_].kind != Token::Guid)
      Fail("expected a GUID");
    const auto guid = GuidFromString(tokens_[next_++].text);
    if (!guid)
      Fail("malformed GUID");
    return *guid;
  }

  // An optional help string, which must end the line.
  std::string HelpAndEnd()
  {
    std::string help;
    if (!AtEnd() && tokens_[next_].kind == Token::String)
      help = tokens_[next_++].text;
    if (!AtEnd())
      Fail("unexpected '" + tokens_[next_].text + "'");
    return help;
  }

  VARTYPE Type()
  {
    const std::string name = Word();
    const auto it = kTypes.find(name);
    if (it == kTypes.end())
      Fail("unknown type '" + name + "'");
    return it->second;
  }

  MEMBERID DispId()
  {
    const std::string text = Word();
    MEMBERID id = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The end check refuses trailing characters, such as "3x"; a number too large for the type is
    // refused through ec.
    if (ec != std::errc{} || end != text.data() + text.size())
      Fail("malformed dispatch identifier '" + text + "'");
    return id;
  }

  void ReadLibrary()
  {
    library_.name = Word();
    library_.libid = Guid();
    const std::string version = Word();
    unsigned major = 0, minor = 0;
    const char* end = version.data() + version.size();
    const auto [dot, ec1] = std::from_chars(version.data(), end, major);
    // "1.10" gives major 1 and minor 10, while "1" stops at the end, which must be tested before
    // dot is read. The range limits keep the casts to WORD below from truncating.
    if (ec1 != std::errc{} || dot == end || *dot != '.' || major > 0xFFFF)
      Fail("malformed version");
    const auto [last, ec2] = std::from_chars(dot + 1, end, minor);
    if (ec2 != std::errc{} || last != end || minor > 0xFFFF)
      Fail("malformed version");
    library_.major = static_cast<WORD>(major);
    library_.minor = static_cast<WORD>(minor);
    library_.help = HelpAndEnd();
  }

  // Interfaces and classes share one set of names, compared without regard to case.
  void CheckNewTypeName(const std::string& name)
  {
    const auto same = [&](const auto& type) { return TextUtil::EqualsNoCase(type.name, name); };
    const bool taken = std::any_of(library_.interfaces.begin(), library_.interfaces.end(), same) ||
                       std::any_of(library_.coclasses.begin(), library_.coclasses.end(), same);
    if (taken)
      Fail("duplicate type name '" + name + "'");
  }

  void ReadInterface()
  {
    TypeInterface iface;
    iface.name = Word();
    CheckNewTypeName(iface.name);
    iface.iid = Guid();
    iface.help = HelpAndEnd();
    std::set<std::string> names;  // member names in lower case
    std::set<MEMBERID> ids;
    for (;;) {
      if (!NextLine())
        Fail("dispinterface " + iface.name + " lacks its 'end'");
      const std::string keyword = Word();
      if (keyword == "end") {
        // Called for its check that nothing but a help string follows; the string is dropped.
        HelpAndEnd();
        break;
      }
      TypeMember member;
      member.dispid = DispId();
      member.name = Word();
      // Checked once per source line, because a writable property later adds two members with the
      // same name and identifier. Both sets belong to this interface, so others may reuse its
      // identifiers.
      if (!names.insert(TextUtil::ToLower(member.name)).second || !ids.insert(member.dispid).second)
        Fail("duplicate member name or dispatch identifier in " + iface.name);
      if (keyword == "method") {
        ReadParams(member);
        // A word here can only be the result type, as help is a String token. Without one the
        // result stays VT_EMPTY, the same as "void".
        if (!AtEnd() && Peek()->kind == Token::Word)
          member.result = Type();
        member.help = HelpAndEnd();
        iface.members.push_back(std::move(member));
      } else if (keyword == "property") {
        const VARTYPE vt = Type();
        const bool readOnly = TakeWord("readonly");
        member.help = HelpAndEnd();
        member.kind = INVOKE_PROPERTYGET;
        member.result = vt;
        // Copied, not moved, because the put below reuses the name, identifier and help. "property
        // 3 Count long" thus yields a get returning VT_I4 and a put taking one VT_I4.
        iface.members.push_back(member);
        if (!readOnly) {
          member.kind = INVOKE_PROPERTYPUT;
          member.result = VT_EMPTY;
          member.params = {TypeParam{"value", vt, false}};
          iface.members.push_back(std::move(member));
        }
      } else {
        Fail("unknown member keyword '" + keyword + "'");
      }
    }
    library_.interfaces.push_back(std::move(iface));
  }

  void ReadParams(TypeMember& member)
  {
    ExpectPunct('(');
    if (TakePunct(')'))
      return;
    do {
      TypeParam param;
      param.optional = TakeWord("optional");
      param.vt = Type();
      if (param.vt == VT_EMPTY)
        Fail("a parameter cannot be void");
      param.name = Word();
      // Looking at the previous parameter is enough: once one is optional, each later one has to
      // be as well.
      if (!param.optional && !member.params.empty() && member.params.back().optional)
        Fail("a required parameter after an optional one");
      member.params.push_back(std::move(param));
    } while (TakePunct(','));
    ExpectPunct(')');
  }

  void ReadCoclass()
  {
    TypeCoclass coclass;
    coclass.name = Word();
    CheckNewTypeName(coclass.name);
    coclass.clsid = Guid();
    coclass.help = HelpAndEnd();
    for (;;) {
      if (!NextLine())
        Fail("coclass " + coclass.name + " lacks its 'end'");
      const std::string keyword = Word();
      if (keyword == "end") {
        HelpAndEnd();
        break;
      }
      if (keyword != "interface")
        Fail("unknown coclass keyword '" + keyword + "'");
      TypeImplementation impl;
      impl.interfaceName = Word();
      // Unlike the duplicate check, this match is by exact case.
      if (std::none_of(library_.interfaces.begin(), library_.interfaces.end(),
                       [&](const auto& i) { return i.name == impl.interfaceName; }))
        Fail("unknown interface '" + impl.interfaceName + "'");
      // Flags may come in either order and combine, so "default source" sets both bits.
      while (!AtEnd()) {
        const std::string flag = Word();
        if (flag == "default")
          impl.flags |= IMPLTYPEFLAG_FDEFAULT;
        else if (flag == "source")
          impl.flags |= IMPLTYPEFLAG_FSOURCE;
        else
          Fail("unknown interface flag '" + flag + "'");
      }
      coclass.interfaces.push_back(std::move(impl));
    }
    library_.coclasses.push_back(std::move(coclass));
  }

  std::string_view text_;
  size_t pos_ = 0;
  int lineNumber_ = 0;
  std::vector<Token> tokens_;
  size_t next_ = 0;
  TypeLibraryDefinition library_;
};

}  // namespace

TypeLibraryDefinition ParseTypeLibrary(std::string_view text)
{
  return Parser(text).Run();
}
