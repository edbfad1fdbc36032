// The spell check dialog's walk over outside text: an edit control's text may come from any casebook
// file, and the replacement list the dialog takes its suggestions from from a copied profile. The
// input is the text, a NUL, the user's actions (one byte each), a NUL, then replacement pairs one a
// line. Whatever they hold, every action ends (a replacement never makes the walk go round), and while
// the dialog runs, the sentence box holds what its place in the target holds, with the word on show
// at its position.

#include "core/ui/SpellEditMarker.h"
#include "spell/CSpellMgr.h"
#include "spell/ui/SpellCheckDlgModel.h"
#include "spell/ui/tests/SpellCheckMemoryField.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what)
{
  std::fputs(what, stderr);
  std::abort();
}

std::vector<std::string_view> Split(std::string_view bytes, char at)
{
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  for (std::size_t to = bytes.find(at); to != std::string_view::npos; to = bytes.find(at, from)) {
    parts.push_back(bytes.substr(from, to - from));
    from = to + 1;
  }
  parts.push_back(bytes.substr(from));
  return parts;
}

// The user's edit of the sentence box: the byte picks a place, and an end mark, a blank or nothing is
// put there in place of one character.
void EditBox(SpellCheckMemoryField& box, std::uint8_t action)
{
  static constexpr char32_t kInserted[] = {U'.', U' ', U'x'};
  const int place = box.text.empty() ? 0 : action % static_cast<int>(box.text.size() + 1);
  box.SetSelection(place, place + (action & 1));
  if ((action & 2) != 0)
    box.ReplaceSelection(std::u32string(1, kInserted[(action >> 2) % 3]));
  else
    box.ReplaceSelection(std::u32string());
}

void CheckShown(const SpellCheckDlgModel& model, const SpellCheckMemoryField& target, const SpellCheckMemoryField& box)
{
  if (model.GetResult())
    return;
  const auto start = static_cast<std::size_t>(model.GetSentenceStart());
  if (start > target.text.size() ||
      target.text.compare(start, static_cast<std::size_t>(model.GetSentenceLength()), box.text) != 0)
    Fail("the sentence box differs from its place in the target\n");
  if (model.GetState() != SpellCheckDlgModel::State::kIdle)
    return;
  const int pos = model.GetWordPos();
  const std::u32string& word = model.GetWord();
  if (pos < 0 || static_cast<std::size_t>(pos) + word.size() > box.text.size() ||
      box.text.compare(static_cast<std::size_t>(pos), word.size(), word) != 0)
    Fail("the word on show is not at its position in the sentence box\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::vector<std::string_view> parts = Split(std::string_view(reinterpret_cast<const char*>(data), size), '\0');
  const std::string_view actions = parts.size() > 1 ? parts[1] : std::string_view();
  // Never started, the manager keeps its lists in memory; a custom word makes it ready, so every word
  // but these few is unknown, and the pairs are the suggestions.
  CSpellMgr manager;
  for (const char* known : {"the", "cat", "hello", "world"})
    manager.GetCustomDictionary().AddWord(known);
  if (parts.size() > 2)
    for (const std::string_view line : Split(parts[2], '\n'))
      manager.AddReplacement(CSpellWordPair(CString(line)));
  SpellCheckMemoryField target;
  target.text = SpellTextFromUtf8(CString(parts[0]));
  SpellCheckMemoryField box;
  SpellCheckDlgModel model(&manager, target, box);
  model.OnInitDialog();
  CheckShown(model, target, box);
  for (const char byte : actions) {
    if (model.GetResult())
      break;
    const auto action = static_cast<std::uint8_t>(byte);
    model.SelectSuggestion((action >> 4) - 1);
    switch (action % 11) {
    case 0:
      model.OnSkip();
      break;
    case 1:
      model.OnIgnoreAll();
      break;
    case 2:
      model.OnAdd();
      break;
    case 3:
      model.OnChange();
      break;
    case 4:
      model.OnChangeAll();
      break;
    case 5:
      model.OnAutoReplace();
      break;
    case 6:
      model.OnOptions();
      break;
    case 7:
      model.OnUndo();
      break;
    case 8:
      model.OnCancel();
      break;
    default:
      EditBox(box, action);
      model.OnSentenceChanged();
      break;
    }
    CheckShown(model, target, box);
  }
  return 0;
}
