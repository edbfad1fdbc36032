/*
 * Builds the complete message when a failure is constructed, then fills in its placeholders by
 * editing that text in place. The argument setters return the object, so calls can be chained.
 */
#include "core/base/kResult.h"

#include "afx/CFileException.h"
#include "core/base/ProductIdentity.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"

#include <boost/algorithm/string/replace.hpp>

namespace {

constexpr UINT kErrorPrefixString = 6786;    // "Error %1 - "
constexpr UINT kFileOpenErrorString = 5195;  // "File open error: %1, %2"
constexpr std::size_t kMaxExceptionMessage = 254;

}  // namespace

kResult::kResult(bool ok, UINT messageNumber, int module, int line) : m_ok(ok), m_msgNumber(ok ? 0 : messageNumber)
{
  if (ok)
    return;
  std::string loaded;
  if (m_msgNumber != 0) {
    // The number goes into the prefix before the string's own text is added, so a %1 in that text
    // stays free for Arg1.
    m_msgText = FormatNumberedMessage(kErrorPrefixString, {std::to_string(m_msgNumber)});
    loaded = LoadResString(m_msgNumber);
  }
  m_msgText += loaded + " [" + kControlName + kFullVersionText + "@" + std::to_string(module) + "-" +
               std::to_string(line) + "] ";
}

// The delegated constructor has to finish first, since it loads the text whose placeholders are
// filled here.
kResult::kResult(const CFileException& exception) : kResult(false, kFileOpenErrorString, 24, 630)
{
  Arg1Int(exception.m_cause);
  Arg2Int(exception.m_lOsError);
  // Appended after both arguments, so a %1 or %2 inside the exception's message is not replaced by
  // them.
  m_msgText += std::string(exception.what()).substr(0, kMaxExceptionMessage);
}

kResult& kResult::Arg(const char* placeholder, const std::string& value)
{
  // A value without a placeholder still reaches the reader, at the end after the location tag.
  if (m_msgText.find(placeholder) != std::string::npos)
    boost::algorithm::replace_all(m_msgText, placeholder, value);
  else
    m_msgText += " " + value;
  return *this;
}

kResult& kResult::Arg1(const std::string& value)
{
  return Arg("%1", value);
}

kResult& kResult::Arg2(const std::string& value)
{
  return Arg("%2", value);
}

kResult& kResult::Arg3(const std::string& value)
{
  return Arg("%3", value);
}

kResult& kResult::Arg1Int(int value)
{
  return Arg1(std::to_string(value));
}

kResult& kResult::Arg2Int(int value)
{
  return Arg2(std::to_string(value));
}
