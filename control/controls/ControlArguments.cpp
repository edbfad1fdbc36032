#include "control/controls/ControlArguments.h"

#include "afx/Codepage.h"
#include "com/variants/Bstr.h"

namespace {

constexpr unsigned kPathTooLong = 5688;         // "Length of file path (%1) exceeds defined limits"
constexpr unsigned kUrlTooLong = 5690;          // "Length of URL (%1) exceeds defined limits"
constexpr unsigned kParameterTooLong = 5687;    // "Length of parameter (%1) exceeds defined limits"
constexpr unsigned kDescriptionTooLong = 5685;  // "Length of duzurovov description (%1) exceeds ..."

}  // namespace

std::size_t ArgumentLength(const ArgumentLimit& argument)
{
  if (argument.kind == ControlArgument::Parm)
    return Utf16FromUtf8(argument.text).size();
  return Utf8ToCp1252(argument.text).size();
}

std::size_t ArgumentMaximum(ControlArgument kind)
{
  switch (kind) {
  case ControlArgument::FilePath:
  case ControlArgument::PrinterName:
  case ControlArgument::Url:
    return 260;
  case ControlArgument::Options:
  case ControlArgument::Description:
    return 100;
  case ControlArgument::Parm:
    return 512;
  case ControlArgument::CaseXml:
    return 4096;
  }
  return 0;
}

unsigned ArgumentFailure(ControlArgument kind)
{
  switch (kind) {
  case ControlArgument::FilePath:
  case ControlArgument::PrinterName:
    return kPathTooLong;
  case ControlArgument::Url:
    return kUrlTooLong;
  case ControlArgument::Description:
    return kDescriptionTooLong;
  case ControlArgument::Options:
  case ControlArgument::Parm:
  case ControlArgument::CaseXml:
    return kParameterTooLong;
  }
  return kParameterTooLong;
}

std::string FirstCharacters(const std::string& text, std::size_t count)
{
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A byte that continues a character (10xxxxxx) belongs to the one before it.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
      continue;
    if (characters == count)
      return text.substr(0, i);
    ++characters;
  }
  return text;
}
