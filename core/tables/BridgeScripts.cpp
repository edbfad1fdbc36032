/*
 * Builds the script texts that the native side runs in the diagram editor page. Each builder joins
 * a fixed prefix and suffix around its argument. Free text passes through EscapeScriptString,
 * while a command name or an angle stands outside quotes and is checked or replaced instead.
 */
#include "core/tables/BridgeScripts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

std::string EscapeScriptString(std::string_view text)
{
  std::string escaped;
  escaped.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
    case '\\':
      escaped += "\\\\";
      // Within the switch, continue goes on to the next character; only the default case leads to
      // the checks below it.
      continue;
    case '\'':
      escaped += "\\'";
      continue;
    case '"':
      escaped += "\\\"";
      continue;
    case '\n':
      escaped += "\\n";
      continue;
    case '\r':
      escaped += "\\r";
      continue;
    case '\t':
      escaped += "\\t";
      continue;
    case '/':
      // "</script>" must not close an enclosing script element.
      escaped += i > 0 && text[i - 1] == '<' ? "\\/" : "/";
      continue;
    default:
      break;
    }
    // U+2028 and U+2029 end a line inside older script literals.
    if (c == '\xE2' && i + 2 < text.size() && text[i + 1] == '\x80' && (text[i + 2] == '\xA8' || text[i + 2] == '\xA9'))
    {
      escaped += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
      // The character takes three UTF-8 bytes: two are skipped here and the loop steps over the
      // third.
      i += 2;
      continue;
    }
    // Plain char may be signed, and without the cast UTF-8 bytes from 0x80 up would be negative
    // and be escaped as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04X", static_cast<unsigned>(static_cast<unsigned char>(c)));
      escaped += code;
      continue;
    }
    escaped += c;
  }
  return escaped;
}

std::string BuildLoadDiagramScript(std::string_view diagramText)
{
  // The prefix ends with the opening single quote and the suffix starts with the closing one.
  return std::string(kLoadDiagramPrefix) + EscapeScriptString(diagramText) + std::string(kLoadDiagramSuffix);
}

std::string BuildStoreDiagramScript()
{
  return std::string(kStoreDiagramPrefix) + std::string(kStoreDiagramOptions) + std::string(kStoreDiagramSuffix);
}

std::string BuildPublishCommandScript(std::string_view command)
{
  const auto isNameCharacter = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
  };
  // all_of is true for an empty range, so the empty command needs its own test. "cmdCut" passes;
  // "cmd-Cut" or "2cut" gives an empty script.
  if (command.empty() || (command.front() >= '0' && command.front() <= '9') ||
      !std::all_of(command.begin(), command.end(), isNameCharacter))
    return {};
  return std::string(kPublishPrefix) + std::string(command) + std::string(kPublishSuffix);
}

std::string BuildDrawCommandScript(std::string_view toolName)
{
  return std::string(kPublishPrefix) + std::string(kDrawCommandTopic) + "\"" + EscapeScriptString(toolName) + "\"" +
         std::string(kPublishSuffix);
}

std::string BuildRotateSelectionScript(double angle)
{
  // to_chars would write "nan" or "inf", which are not numbers in the script.
  if (!std::isfinite(angle))
    angle = 0.0;
  // The shortest form of a double fits into 32 characters, so the error code is not tested.
  // to_chars ignores the locale, so 45.5 keeps its point and does not turn into two arguments.
  char number[32];
  const auto result = std::to_chars(number, number + sizeof number, angle);
  return std::string(kRotateSelectionPrefix) + std::string(number, result.ptr) + std::string(kRotateSelectionSuffix);
}
