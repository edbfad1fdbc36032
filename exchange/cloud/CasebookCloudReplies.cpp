// The client's reply checks: the HTTP status line or first FTP reply line, then the XML "return"
// frame of the body, with the codes, their texts and the last-error text they leave.

#include "core/base/Log.h"
#include "core/language/LoadResString.h"
#include "core/xml/XmlUtil.h"
#include "exchange/cloud/CCasebookCloud.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace {

constexpr UINT kStrUnknownError = 10036;  // "Unknown error"
constexpr std::string_view kLineTrim = " \t\r\n";
constexpr std::uint32_t kNonNumericFtpCode = std::numeric_limits<std::uint32_t>::max();

bool IsDecimalDigit(char c)
{
  return c >= '0' && c <= '9';
}

// Decimal digits and nothing else; the empty text counts as such.
bool IsDigitsOnly(std::string_view text)
{
  return std::all_of(text.begin(), text.end(), IsDecimalDigit);
}

std::string_view Trimmed(std::string_view text)
{
  const std::size_t first = text.find_first_not_of(kLineTrim);
  if (first == std::string_view::npos)
    return {};
  return text.substr(first, text.find_last_not_of(kLineTrim) - first + 1);
}

// The length of the run of digits at the start of `text`.
std::size_t DigitRun(std::string_view text)
{
  return static_cast<std::size_t>(std::find_if_not(text.begin(), text.end(), IsDecimalDigit) - text.begin());
}

// A run of digits as an unsigned 32-bit value; beyond that range the largest (0 when empty).
std::uint32_t UnsignedDigitsValue(std::string_view digits)
{
  std::uint64_t value = 0;
  for (const char c : digits) {
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > kNonNumericFtpCode)
      return kNonNumericFtpCode;
  }
  return static_cast<std::uint32_t>(value);
}

}  // namespace

void CCasebookCloud::ParseHttpStatusLine()
{
  std::string_view codeText;
  m_httpReason.clear();
  if (!m_headerLines.empty()) {
    // "HTTP/1.1 200 OK": the code follows the first blank, the reason follows the code.
    const std::string_view line = m_headerLines.front();
    const std::size_t blank = line.find(' ');
    if (blank != std::string_view::npos) {
      const std::string_view rest = line.substr(blank + 1);
      codeText = rest.substr(0, DigitRun(rest));
      m_httpReason = Trimmed(rest.substr(codeText.size()));
    }
  }
  m_httpStatusCode = XmlUtil::LeadingInt(std::string(codeText));
  m_lastErrorText = codeText.empty() ? CString("Unknown Error") : std::string(codeText) + ": " + m_httpReason;
}

bool CCasebookCloud::CheckHttpReturnCode()
{
  CString code = XmlUtil::ParseXmlString(m_reply, "code", "", true);
  CString message = XmlUtil::ParseXmlString(m_reply, "message", "", true);
  if (code.empty())
    code = "0";
  if (message.empty())
    message = "Unknown - No message provided";
  m_serviceMessage = message;
  if (IsDigitsOnly(code)) {
    m_serviceCode = XmlUtil::LeadingInt(code);
    m_lastErrorText = code + ": " + message;
    if (m_serviceCode == 0)
      return true;
  } else {
    // A sign, letters or blanks: no code the client can compare, so the message says it all.
    m_serviceCode = -1;
    m_lastErrorText = message;
  }
  QLOG(kLogError) << "Request failed with response: " << m_lastErrorText;
  return false;
}

bool CCasebookCloud::LoadReplyDocument()
{
  // An empty body leaves an empty document, so no earlier reply can answer for this one.
  if (m_replyBody.empty()) {
    m_reply.Clear();
    return false;
  }
  m_reply.Parse(m_replyBody);
  m_reply.Reset();
  return true;
}

bool CCasebookCloud::DidHttpRequestSucceed()
{
  ParseHttpStatusLine();
  bool succeeded = m_httpStatusCode == 100 || m_httpStatusCode == 200;
  if (!succeeded)
    QLOG(kLogError) << "Request failed with response: " << m_lastErrorText;
  if (!LoadReplyDocument())
    return succeeded;
  if (m_reply.FindNext("return")) {
    if (!CheckHttpReturnCode())
      succeeded = false;
  } else if (!m_reply.FindNext("html") && succeeded) {
    // A web server's error page keeps the status line's text; anything else is no reply at all.
    succeeded = false;
    m_lastErrorText = LoadResString(kStrUnknownError);
    QLOG(kLogError) << "No web service response available";
  }
  m_reply.Reset();
  return succeeded;
}

void CCasebookCloud::ParseFtpReplyLine()
{
  std::string_view codeText;
  m_ftpReplyText.clear();
  if (!m_headerLines.empty()) {
    // "226 Transfer complete": the code starts the line.
    const std::string_view line = m_headerLines.front();
    codeText = line.substr(0, DigitRun(line));
    m_ftpReplyText = Trimmed(line.substr(codeText.size()));
  }
  m_ftpReplyCode = UnsignedDigitsValue(codeText);
  m_lastErrorText = std::string(codeText) + ":" + m_ftpReplyText;
}

bool CCasebookCloud::DidFtpRequestSucceed()
{
  ParseFtpReplyLine();
  bool succeeded = m_ftpReplyCode >= 200 && m_ftpReplyCode <= 299;
  if (!succeeded)
    QLOG(kLogError) << "Request failed with response code: " << m_ftpReplyCode << " - " << m_ftpReplyText;
  if (!LoadReplyDocument())
    return succeeded;
  if (m_reply.FindNext("return")) {
    // Empty values stay empty here; the last-error text keeps what the reply line made it.
    const CString code = XmlUtil::ParseXmlString(m_reply, "code", "", true);
    const CString message = XmlUtil::ParseXmlString(m_reply, "message", "", true);
    m_ftpServiceMessage = message;
    if (IsDigitsOnly(code)) {
      m_ftpServiceCode = UnsignedDigitsValue(code);
      if (m_ftpServiceCode != 0) {
        succeeded = false;
        QLOG(kLogError) << "Web service request failed with code: " << code << " - " << message;
      }
    } else {
      m_ftpServiceCode = kNonNumericFtpCode;
      succeeded = false;
      QLOG(kLogError) << "Web service request failed with (non-numeric) code: " << code << "(substituting "
                      << m_ftpServiceCode << ") - " << message;
    }
  } else {
    succeeded = false;
    QLOG(kLogError) << "No web service response available";
  }
  m_reply.Reset();
  return succeeded;
}
