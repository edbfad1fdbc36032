// Casebook server replies as a first reply line and a body: the HTTP status lines the checks pass and
// fail, the server's "return" frames with good, numeric, signed and lettered codes, an error page, XML
// that is no reply, FTP reply lines with and without a body, and the inbox lists of the server.

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"

#include <string>

namespace seeds {

namespace {

std::string Return(const std::string& children)
{
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<return>" + children + "</return>";
}

}  // namespace

void WriteCasebookReplySeeds()
{
  const std::string ok = "HTTP/1.1 200 OK\r\n";
  Put("casebook_reply", "continue", "HTTP/1.1 100 Continue\r\n");
  Put("casebook_reply", "ok-empty", ok);
  Put("casebook_reply", "not-found", "HTTP/1.1 404 Not Found\r\n");
  Put("casebook_reply", "moved", "HTTP/1.1 301 Moved Permanently\r\nLocation: https://elsewhere/\r\n");
  Put("casebook_reply", "no-status-line", "");
  Put("casebook_reply", "id", ok + Return("<code>0</code><message>ok</message><CCSSID>srv-42</CCSSID>"));
  Put("casebook_reply", "name", ok + Return("<CCSSName>Central</CCSSName>"));
  Put("casebook_reply", "code-007", ok + Return("<code>007</code><message>m</message>"));
  Put("casebook_reply", "code-signed", ok + Return("<code>-1</code><message>m</message>"));
  Put("casebook_reply", "code-lettered", ok + Return("<code>E1</code><message>m</message>"));
  Put("casebook_reply", "code-empty", ok + Return("<code></code>"));
  Put("casebook_reply", "error-page", "HTTP/1.1 500 Internal Server Error\r\n<html><body>down</body></html>");
  Put("casebook_reply", "other-xml", ok + "<foo/>");
  Put("casebook_reply", "ftp-ok", "226 Transfer complete\r\n");
  Put("casebook_reply", "ftp-refused", "300 x\r\n");
  Put("casebook_reply", "ftp-no-code", "abc\r\n");
  Put("casebook_reply", "ftp-service-code", "226 done\r\n" + Return("<code>E1</code><message>m</message>"));
  const auto inboxes = [&ok](const std::string& items) {
    return ok + Return("<code>0</code><ValueList>" + items + "</ValueList>");
  };
  Put("casebook_reply", "inboxes-two",
      inboxes("<item label=\"Alpha\">a.brfs</item><item label=\"Beta\">b.brfs</item>"));
  Put("casebook_reply", "inboxes-gap",
      inboxes("<item label=\"Alpha\">a.brfs</item><item label=\"Gap\"></item><item label=\"Beta\">b.brfs</item>"));
  Put("casebook_reply", "inboxes-no-label", inboxes("<item>c.brfs</item>"));
  Put("casebook_reply", "inboxes-others", inboxes("<note>x</note><item label=\"Alpha\">a.brfs</item><case>y</case>"));
  Put("casebook_reply", "inboxes-no-value-list", ok + Return("<code>0</code><item label=\"Alpha\">a.brfs</item>"));
  Put("casebook_reply", "inboxes-html", ok + "<html><body><item label=\"Alpha\">a.brfs</item></body></html>");
}

}  // namespace seeds
