#include "core/ui/SpellEditMarker.h"

#include "core/commands/SpellCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/seams/libraries/ISpellMgr.h"

#include <algorithm>
#include <boost/locale/encoding_utf.hpp>
#include <cstddef>
#include <cstdint>

namespace {

// The string numbers of the menu's texts.
constexpr UINT kAddText = 7322;
constexpr UINT kNoSuggestionsText = 7331;
constexpr UINT kSuggestionsText = 7332;
constexpr UINT kIgnoreText = 7334;
constexpr UINT kUndoText = 7371;
constexpr UINT kCutText = 7372;
constexpr UINT kCopyText = 7373;
constexpr UINT kPasteText = 7374;
constexpr UINT kSelectAllText = 7375;
constexpr UINT kSpellingText = 7380;
// The submenu holds the first ten suggestions only: ten command numbers are set aside for them.
constexpr std::size_t kMaxSuggestions = 10;

bool IsLineBreak(char32_t c)
{
  return c == U'\r' || c == U'\n';
}

bool IsBlank(char32_t c)
{
  return c == U' ' || c == U'\t' || IsLineBreak(c);
}

std::u32string Trimmed(const std::u32string& word)
{
  const auto first = std::find_if_not(word.begin(), word.end(), IsBlank);
  const auto last = std::find_if_not(word.rbegin(), word.rend(), IsBlank).base();
  return first < last ? std::u32string(first, last) : std::u32string();
}

// Reads one line and collects the tags of its misspelt words.
class LineMarker {
public:
  LineMarker(ISpellMgr& spell, const SpellEditView& view, const SpellTextMeasure& measure,
             std::vector<SpellErrorTag>& tags)
      : m_spell(spell), m_view(view), m_measure(measure), m_tags(tags), m_afterWordOnly(spell.IsCheckAfterWordOnly())
  {}

  // From the line's start to the first line break or the end of the text; a word that ends where the
  // caret is stays unmarked while the user may still be typing it.
  void CheckLine(int lineStart)
  {
    const auto& text = m_view.text;
    std::u32string word;
    int first = -1;
    auto i = static_cast<std::size_t>(lineStart);
    for (; i < text.size() && !IsLineBreak(text[i]); ++i) {
      if (m_spell.IsWordSeparator(text[i])) {
        word = Trimmed(word);
        if (!word.empty() && !IsAtCaret(i))
          CheckAndMarkWord(word, first);
        word.clear();
        first = -1;
        continue;
      }
      word += text[i];
      if (first == -1)
        first = static_cast<int>(i);
    }
    if (word.empty() || IsAtCaret(i))
      return;
    word = Trimmed(word);
    if (!word.empty())
      CheckAndMarkWord(word, first);
  }

private:
  bool IsAtCaret(std::size_t index) const
  {
    return m_afterWordOnly && static_cast<std::int64_t>(index) == m_view.caret;
  }

  void CheckAndMarkWord(const std::u32string& word, int pos)
  {
    // A single character is never a misspelling worth a mark.
    if (word.size() < 2 || pos < 0)
      return;
    const CString cut = SpellTextToUtf8(word);
    std::list<CString> suggestions;
    bool replaced = false;
    if (m_spell.CheckWord(m_spell.StripToWord(cut), suggestions, false, replaced))
      return;
    // The word is measured as it stands in the text, punctuation included, since that is what is drawn.
    const SIZE extent = m_measure.extent(cut);
    const POINT origin = m_measure.positionToCoords(pos);
    // The mark runs a tenth of the line height above the bottom of the word's box (rounded down).
    const std::int64_t height = extent.cy;
    const std::int64_t bottom = origin.y + height - height / 10;
    // The right edge from the word's start and width.
    const std::int64_t right = std::int64_t{origin.x} + extent.cx;
    SpellErrorTag tag;
    tag.rcWord = RECT{origin.x, origin.y, static_cast<LONG>(right), static_cast<LONG>(bottom)};
    tag.strWord = cut;
    tag.nPos = pos;
    m_tags.push_back(std::move(tag));
  }

  ISpellMgr& m_spell;
  const SpellEditView& m_view;
  const SpellTextMeasure& m_measure;
  std::vector<SpellErrorTag>& m_tags;
  const bool m_afterWordOnly;
};

SpellMenuRow Command(UINT textNumber, UINT id, bool enabled)
{
  SpellMenuRow row;
  row.textNumber = textNumber;
  row.id = id;
  row.enabled = enabled;
  return row;
}

SpellMenuRow Separator()
{
  SpellMenuRow row;
  row.kind = SpellMenuRow::Kind::kSeparator;
  return row;
}

}  // namespace

std::vector<SpellErrorTag> MarkVisibleLines(ISpellMgr& spell, const SpellEditView& view,
                                            const SpellTextMeasure& measure)
{
  std::vector<SpellErrorTag> tags;
  if (!spell.IsReady())
    return tags;
  LineMarker marker(spell, view, measure, tags);
  for (std::size_t n = 0; n < view.lines.size(); ++n) {
    const auto& line = view.lines[n];
    // The first visible line is always read; a later one only while it starts inside the client area.
    if (n > 0 && line.y > view.clientHeight)
      break;
    if (line.start >= 0 && static_cast<std::size_t>(line.start) <= view.text.size())
      marker.CheckLine(line.start);
  }
  return tags;
}

const SpellErrorTag* FindErrorTagAt(const std::vector<SpellErrorTag>& tags, int x, int y)
{
  for (const auto& tag : tags) {
    const RECT& r = tag.rcWord;
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
      return &tag;
  }
  return nullptr;
}

std::optional<SpellAutoReplacement> FindAutoReplacement(ISpellMgr& spell, const std::u32string& text, int end)
{
  const auto length = static_cast<std::int64_t>(text.size());
  std::int64_t i = std::min<std::int64_t>(end, length) - 1;
  // Separators typed after the word come first, walking back.
  while (i >= 0 && spell.IsWordSeparator(text[static_cast<std::size_t>(i)]))
    --i;
  const std::int64_t wordEnd = i + 1;
  while (i >= 0 && !spell.IsWordSeparator(text[static_cast<std::size_t>(i)]))
    --i;
  // i is the separator before the word, or -1 at the start of the text.
  const std::int64_t wordStart = i + 1;
  if (wordStart >= wordEnd)
    return std::nullopt;
  const std::u32string word(text.begin() + wordStart, text.begin() + wordEnd);
  std::list<CString> suggestions;
  bool replaced = false;
  if (spell.CheckWord(spell.StripToWord(SpellTextToUtf8(word)), suggestions, false, replaced) || !replaced ||
      suggestions.empty() || suggestions.front().empty())
    return std::nullopt;
  SpellAutoReplacement result;
  result.from = static_cast<int>(wordStart);
  result.to = static_cast<int>(wordStart + static_cast<std::int64_t>(word.size()));
  result.replacement = SpellTextFromUtf8(suggestions.front());
  // The caret keeps its place after the separator, moved by the change in the word's length.
  result.caret = static_cast<int>(std::int64_t{end} + static_cast<std::int64_t>(result.replacement.size()) -
                                  static_cast<std::int64_t>(word.size()));
  return result;
}

std::vector<SpellMenuRow> BuildSpellMenu(const std::list<CString>& suggestions, const SpellMenuState& state)
{
  std::vector<SpellMenuRow> rows;
  if (suggestions.empty()) {
    rows.push_back(Command(kNoSuggestionsText, 0, false));
  } else {
    SpellMenuRow submenu;
    submenu.kind = SpellMenuRow::Kind::kSubmenu;
    submenu.textNumber = kSuggestionsText;
    UINT id = Commands::kSpellSuggestionFirst;
    for (const auto& suggestion : suggestions) {
      if (submenu.children.size() == kMaxSuggestions)
        break;
      SpellMenuRow row = Command(0, id++, true);
      row.text = suggestion;
      submenu.children.push_back(std::move(row));
    }
    rows.push_back(std::move(submenu));
  }
  rows.push_back(Separator());
  rows.push_back(Command(kAddText, Commands::kSpellAddWord, true));
  rows.push_back(Command(kIgnoreText, Commands::kSpellIgnoreWord, true));
  rows.push_back(Separator());
  rows.push_back(Command(kSpellingText, Commands::kSpellDialog, true));
  rows.push_back(Separator());
  rows.push_back(Command(kUndoText, Commands::kEditUndo, state.canUndo));
  rows.push_back(Separator());
  rows.push_back(Command(kCutText, Commands::kEditCut, state.hasSelection));
  rows.push_back(Command(kCopyText, Commands::kEditCopy, state.hasSelection));
  rows.push_back(Command(kPasteText, Commands::kEditPaste, state.clipboardHasText));
  rows.push_back(Separator());
  rows.push_back(Command(kSelectAllText, Commands::kEditSelectAll, true));
  return rows;
}

CString SpellTextToUtf8(const std::u32string& text)
{
  return boost::locale::conv::utf_to_utf<char>(text);
}

std::u32string SpellTextFromUtf8(const CString& text)
{
  return boost::locale::conv::utf_to_utf<char32_t>(text);
}
