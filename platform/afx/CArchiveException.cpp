/*
 * Builds the archive error: the cause becomes readable text, and the file name is added only when
 * there is one, as in "archive error: bad index in a.dat".
 */
#include "afx/CArchiveException.h"

#include <utility>

namespace {

std::string Message(CArchiveException::Cause cause, const std::string& fileName)
{
  std::string text = std::string("archive error: ") + CArchiveException::CauseText(cause);
  if (!fileName.empty())
    text += " in " + fileName;
  return text;
}

}  // namespace

// The base is initialised first, so the message is built from fileName before it is moved into the
// member.
CArchiveException::CArchiveException(Cause cause, std::string fileName)
    : std::runtime_error(Message(cause, fileName)), m_cause(cause), m_strFileName(std::move(fileName))
{}

const char* CArchiveException::CauseText(Cause cause)
{
  switch (cause) {
  case none:
    return "no error";
  case genericException:
    return "generic";
  case readOnly:
    return "store on a loading archive";
  case endOfFile:
    return "end of file";
  case writeOnly:
    return "load from a storing archive";
  case badIndex:
    return "bad index";
  case badClass:
    return "bad class";
  case badSchema:
    return "bad schema";
  }
  return "unknown";
}
