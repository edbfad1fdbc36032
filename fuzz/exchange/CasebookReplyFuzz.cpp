// A casebook server's reply: the bytes up to the first line end are the first reply line (an HTTP
// status line, or an FTP server's first reply), the rest is the body. Both reply checks judge it the
// way a transfer leaves it. Whatever it holds, a check that passes had a passing code, a failed one
// leaves a failure text, the reply document is back at its start, and nothing but the reply state
// changes. The inbox list read from the reply is never null, lists no inbox without an id and no more
// inboxes than the body names items, and leaves the document at its start too.

#include "core/language/LoadResString.h"
#include "exchange/cloud/CCasebookCloud.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what)
{
  std::fputs(what, stderr);
  std::abort();
}

bool Prepare()
{
  SetStringSource([](UINT number) { return "string " + std::to_string(number); });
  return true;
}

// Whether a search for "return" from where the check left the document finds what one from its start
// finds: a document left on its "return" would not find it again.
bool IsAtItsStart(XmlCursor& reply)
{
  const bool fromHere = reply.FindNext("return");
  reply.Reset();
  return fromHere == reply.FindNext("return");
}

// How often `word` occurs in `text`.
std::size_t Occurrences(std::string_view text, std::string_view word)
{
  std::size_t count = 0;
  for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1))
    ++count;
  return count;
}

void CheckZerurizList(CCasebookCloud& cloud, std::string_view body)
{
  const std::unique_ptr<CCasebookCloud::ZerurizList> list = cloud.ReadZerurizList();
  if (!list)
    Fail("the inbox list is null\n");
  for (const auto& [label, id] : *list)
    if (id.empty())
      Fail("the inbox list holds an inbox without an id\n");
  if (list->size() > Occurrences(body, "item"))
    Fail("the inbox list holds more inboxes than the reply names items\n");
  if (!IsAtItsStart(cloud.GetReplyDocument()))
    Fail("reading the inbox list leaves the reply document away from its start\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  [[maybe_unused]] static const bool prepared = Prepare();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t lineEnd = input.find('\n');
  const std::string_view line = lineEnd == std::string_view::npos ? input : input.substr(0, lineEnd + 1);
  const std::string_view body = lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);

  for (const bool ftp : {false, true}) {
    CCasebookCloud cloud;
    cloud.SetServerId("server");
    cloud.SetUserId("user");
    cloud.SetPassword("secret");
    cloud.SetAuthenticated(true);
    if (!cloud.InitCurl())
      return 0;
    cloud.ReleaseCurl();
    if (!line.empty())
      cloud.AppendHeaderLine(line.data(), 1, line.size());
    CurlStringSink sink = cloud.ReplyBodySink();
    std::string bytes(body);
    WriteToStringCallback(bytes.data(), 1, bytes.size(), &sink);

    const bool succeeded = ftp ? cloud.DidFtpRequestSucceed() : cloud.DidHttpRequestSucceed();
    if (ftp) {
      const std::uint32_t code = cloud.GetFtpReplyCode();
      if (succeeded && (code < 200 || code > 299))
        Fail("an FTP reply passes with a code outside 200 to 299\n");
      if (cloud.GetLastErrorText().find(':') == std::string::npos)
        Fail("an FTP reply leaves a last-error text without its colon\n");
    } else {
      std::int32_t status = 0;
      CString reason;
      cloud.GetHttpStatus(status, reason);
      if (succeeded && status != 100 && status != 200)
        Fail("an HTTP reply passes with a status other than 100 or 200\n");
      if (!succeeded && cloud.GetLastErrorText().empty())
        Fail("a failed HTTP reply leaves no last-error text\n");
    }
    if (!IsAtItsStart(cloud.GetReplyDocument()))
      Fail("a check leaves the reply document away from its start\n");
    if (!ftp)
      CheckZerurizList(cloud, body);
    if (cloud.GetServerId() != "server" || cloud.GetUserId() != "user" || cloud.GetPassword() != "secret" ||
        !cloud.IsAuthenticated())
      Fail("a reply check changes the client's server or credentials\n");
  }
  return 0;
}
