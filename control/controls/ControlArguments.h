#pragma once
// The length limits of the arguments that the control operations take from the host, checked by the
// one checker that every operation runs first (CDrawControlBase::CheckCall).

#include <cstddef>
#include <string>
#include <string_view>

enum class ControlArgument {
  FilePath,     // at most 260: 5688
  PrinterName,  // at most 260: 5688
  Url,          // at most 260: 5690
  Options,      // at most 100: 5687
  Description,  // at most 100: 5685
  Parm,         // at most 512 UTF-16 units: 5687
  CaseXml,      // at most 4096: 5687
};

struct ArgumentLimit {
  ControlArgument kind;
  std::string_view text;
};

// The length the limit counts: UTF-16 units for Parm, otherwise the bytes of the Windows-1252 text the
// host's 8-bit string holds (a character outside Windows-1252 is one '?').
std::size_t ArgumentLength(const ArgumentLimit& argument);
std::size_t ArgumentMaximum(ControlArgument kind);
// The string of the failure when the argument is longer than its maximum.
unsigned ArgumentFailure(ControlArgument kind);

// The first `count` characters of the UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t count);
