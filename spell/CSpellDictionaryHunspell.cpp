#include "spell/CSpellDictionaryHunspell.h"

#include "core/base/Log.h"
#include "core/files/FileUtil.h"

#include <hunspell.hxx>
#include <iconv.h>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view kUtf8 = "UTF-8";

bool IsUtf8Name(const CString& encoding)
{
  return encoding == kUtf8 || encoding == "utf-8" || encoding == "UTF8";
}

// The text in another character set; nothing when a character has no form in it (a word the
// dictionary cannot hold) or the character set is unknown.
std::optional<std::string> Convert(std::string_view text, const char* to, const char* from)
{
  const iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1))
    return std::nullopt;
  std::string out(text.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char* next = out.data();
  std::size_t outLeft = out.size();
  // Four bytes of output for each byte of input are enough for every character set iconv knows.
  const std::size_t result = iconv(converter, &in, &inLeft, &next, &outLeft);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1) || inLeft != 0)
    return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace

CSpellDictionaryHunspell::CSpellDictionaryHunspell() = default;

CSpellDictionaryHunspell::~CSpellDictionaryHunspell() = default;

void CSpellDictionaryHunspell::Initialize(const CString& path)
{
  if (path.empty())
    return;
  m_path = path;
  try {
    LoadEngine();
  } catch (...) {
    m_engine.reset();
    QLOG(kLogException) << "FAILURE loading Hunspell dictionary";
    throw;
  }
}

void CSpellDictionaryHunspell::LoadEngine()
{
  const std::size_t dot = m_path.rfind('.');
  const CString affixPath = (dot == CString::npos ? CString() : m_path.substr(0, dot)) + ".aff";
  m_engine.reset();
  // The engine accepts missing files and would then reject every word: look first.
  for (const CString& file : {affixPath, m_path}) {
    if (!FileUtil::CanOpenForRead(file)) {
      QLOG(kLogWarning) << "Hunspell dictionary file missing or unreadable: " << file;
      return;
    }
  }
  m_engine = std::make_unique<Hunspell>(affixPath.c_str(), m_path.c_str());
  m_encoding = m_engine->get_dict_encoding();
}

bool CSpellDictionaryHunspell::Check(const CString& word) const
{
  if (!IsLoaded())
    return true;
  if (IsUtf8Name(m_encoding))
    return m_engine->spell(word);
  // A word with a character the dictionary's character set lacks cannot be one of its words.
  const std::optional<std::string> stored = Convert(word, m_encoding.c_str(), kUtf8.data());
  return stored && m_engine->spell(*stored);
}

void CSpellDictionaryHunspell::Suggest(CString word, std::list<CString>* suggestions) const
{
  suggestions->clear();
  if (!IsLoaded())
    return;
  const bool utf8 = IsUtf8Name(m_encoding);
  const std::optional<std::string> stored =
      utf8 ? std::optional<std::string>(word) : Convert(word, m_encoding.c_str(), kUtf8.data());
  if (!stored)
    return;
  for (const std::string& suggestion : m_engine->suggest(*stored)) {
    if (utf8) {
      suggestions->push_back(suggestion);
    } else if (const std::optional<std::string> text = Convert(suggestion, kUtf8.data(), m_encoding.c_str())) {
      suggestions->push_back(*text);
    }
  }
}
