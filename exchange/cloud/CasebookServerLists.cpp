// The server's lists: its inboxes (one per zeruriz) and the cases waiting in one inbox.

#include "core/base/Log.h"
#include "core/xml/XmlUtil.h"
#include "exchange/cloud/CCasebookCloud.h"

std::unique_ptr<CCasebookCloud::ZerurizList> CCasebookCloud::GetAllZerurizs()
{
  const CString url = GetURLForWebServiceOp("GetAllZerurizs");
  if (url.empty()) {
    QLOG(kLogError) << "Unable to perform GetAllZerurizs because no valid URL could be constructed";
    return std::make_unique<ZerurizList>();
  }
  if (!PerformServiceRequest(MakeServiceRequest(url, {}, ClientInfo())) || !DidHttpRequestSucceed())
    return std::make_unique<ZerurizList>();
  return ReadZerurizList();
}

std::unique_ptr<CCasebookCloud::ZerurizList> CCasebookCloud::ReadZerurizList()
{
  auto list = std::make_unique<ZerurizList>();
  m_reply.Reset();
  if (m_reply.FindNext("return")) {
    m_reply.Enter();
    if (m_reply.FindNext("ValueList")) {
      // Each read moves on to the next "item" among the list's children, skipping other elements; the
      // label is the attribute of the element just read.
      for (;;) {
        const CString value = XmlUtil::ParseXmlString(m_reply, "item", "", false);
        if (value.empty())
          break;
        list->emplace_back(m_reply.ChildAttribute("label"), value);
      }
    } else {
      QLOG(kLogError) << "XML returned did not contain expected <ValueList> node";
    }
  }
  m_reply.Reset();
  if (list->empty())
    QLOG(kLogError) << "XML contained no zeruriz names";
  return list;
}

std::unique_ptr<XmlCursor> CCasebookCloud::GetInbox(const CString& inboxId)
{
  auto inbox = std::make_unique<XmlCursor>();
  if (inboxId.empty()) {
    QLOG(kLogError) << "Unable to perform GetInbox because InboxId is empty";
    return inbox;
  }
  const CString url = GetURLForWebServiceOp("GetInbox");
  if (url.empty()) {
    QLOG(kLogError) << "Unable to perform GetInbox because no valid URL could be constructed";
    return inbox;
  }
  if (!PerformServiceRequest(MakeServiceRequest(url, {{"selectedInbox", inboxId}}, ClientInfo())) ||
      !DidHttpRequestSucceed())
    return inbox;
  inbox->Parse(m_replyBody);
  m_selectedInbox = inboxId;
  return inbox;
}
