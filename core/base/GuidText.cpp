/*
 * Makes new GUIDs through GlobalUtil and checks the shape of GUID texts character by character,
 * without parsing them.
 */
#include "core/base/GuidText.h"

#include "core/base/GlobalUtil.h"

#include <cctype>
#include <utility>

std::string CreateGuidString()
{
  return GlobalUtil::NewUuidString();
}

bool CreateGuidValue(GUID& guid, std::string& text)
{
  // Both results go to locals first, so a failed call cannot leave the caller with half a pair.
  GUID made;
  std::string madeText;
  if (!GlobalUtil::CreateUuid(made, madeText))
    return false;
  guid = made;
  text = std::move(madeText);
  return true;
}

bool IsGuidText(std::string_view text)
{
  // A text with one brace is 37 characters long, keeps it and fails the length test below.
  if (text.size() == 38 && text.front() == '{' && text.back() == '}')
    text = text.substr(1, 36);
  if (text.size() != 36)
    return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i])))
      return false;
  }
  return true;
}
