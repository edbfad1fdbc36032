#pragma once
// The client of the casebook server: what working with the server needs (server id, credentials and
// the case at hand), one verified HTTPS or FTP-over-TLS transfer at a time through libcurl on the
// calling thread, the last reply with its codes, and a last-error text that the pages show.
//
// Every operation runs InitCurl (reply state reset, fresh handle), sets its own options, PerformCurl,
// a reply check, then reads the reply document. The reply body, header lines, codes and last-error text
// stay readable until the next InitCurl.

#include "afx/CObject.h"
#include "afx/CString.h"
#include "casebook/document/EditHistory.h"
#include "casebook/storage/CCasebookDocHdr.h"
#include "core/seams/module/ICasebookCloud.h"
#include "core/transfers/CurlTransfer.h"
#include "exchange/cloud/CasebookCloudCallbacks.h"
#include "exchange/cloud/CasebookServiceRequest.h"
#include "markup/XmlCursor.h"

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class IProgressDialog;

namespace boost::program_options {
class variables_map;
}

class CCasebookCloud : public CObject, public ICasebookCloud {
  DECLARE_DYNAMIC(CCasebookCloud)

public:
  // The server's inboxes, one per zeruriz, in the reply's order: the label shown, then the inbox id
  // (the zeruriz's file name).
  using ZerurizList = std::vector<std::pair<CString, CString>>;

  // The requested action (set by the command line of a server run).
  enum Action : std::int32_t {
    kActionNone = 0,
    kActionView = 1,
    kActionCheckOut = 2,
    kActionCancel = 3,
    kActionCheckIn = 4
  };

  // What the diagnostic run works with: a server on this machine, one of its inboxes (a zeruriz's file
  // name), a local file for the download and the upload, and the server's upload folder.
  struct DiagnosticTarget {
    CString serverId = "localhost";
    CString inboxId = "Diagnostic.brfs";
    CString localPath;
    CString uploadFolder = "Upload";
  };
  // The case the diagnostic run checks out and in.
  static constexpr const char* kDiagnosticCaseGuid = "42423999-A8B8-4676-AF84-4F4799BFD7F1";

  // The overall limit of one web-service request; file transfers have none beyond the stall limit.
  static constexpr long kRequestTimeoutSeconds = 60;
  // The connect limit of every transfer of the client, tighter than the shared one.
  static constexpr long kConnectTimeoutSeconds = 10;

  CCasebookCloud();
  ~CCasebookCloud() override;
  CCasebookCloud(const CCasebookCloud&) = delete;
  CCasebookCloud& operator=(const CCasebookCloud&) = delete;

  CString GetMachineName() const { return m_machineName; }
  CString GetServerId() const { return m_serverId; }
  // A different server must not receive the credentials the user gave another one: a change of server
  // forgets the password and the sign-in (the user id stays, for the user to sign in again).
  void SetServerId(const CString& serverId);
  CString GetName() const { return m_serverName; }
  void SetName(const CString& name) { m_serverName = name; }
  CString GetUserId() const { return m_userId; }
  void SetUserId(const CString& userId) { m_userId = userId; }
  CString GetPassword() const { return m_password; }
  void SetPassword(const CString& password) { m_password = password; }
  CString GetSelectedInbox() const { return m_selectedInbox; }
  void SetSelectedInbox(const CString& inbox) { m_selectedInbox = inbox; }
  CString GetCasebookGuid() const override { return m_casebookGuid; }
  void SetCasebookGuid(const CString& guid) { m_casebookGuid = guid; }
  CString GetCasebookFilepath() const { return m_casebookFilepath; }
  void SetCasebookFilepath(const CString& path) { m_casebookFilepath = path; }
  CString GetUploadFilepath() const { return m_uploadFilepath; }
  void SetUploadFilepath(const CString& path) { m_uploadFilepath = path; }
  CString GetIncidentName() const { return m_incidentName; }
  void SetIncidentName(const CString& name) { m_incidentName = name; }
  CString GetZerurizName() const { return m_zerurizName; }
  void SetZerurizName(const CString& name) { m_zerurizName = name; }
  bool IsAuthenticated() const { return m_authenticated; }
  void SetAuthenticated(bool authenticated) { m_authenticated = authenticated; }
  std::int32_t GetAction() const override { return m_action; }
  void SetAction(std::int32_t action) { m_action = action; }
  CString GetLastErrorText() const { return m_lastErrorText; }
  void GetHttpStatus(std::int32_t& code, CString& reason) const;

  // The reply state of the last transfer, as the operations and the pages read it.
  const std::string& GetReplyBody() const { return m_replyBody; }
  // The write record that collects a transfer's data as the reply body.
  CurlStringSink ReplyBodySink() { return {this, &m_replyBody}; }
  const std::vector<CString>& GetHeaderLines() const { return m_headerLines; }
  std::int32_t GetServiceCode() const { return m_serviceCode; }
  CString GetServiceMessage() const { return m_serviceMessage; }
  std::uint32_t GetFtpReplyCode() const { return m_ftpReplyCode; }
  CString GetFtpReplyText() const { return m_ftpReplyText; }
  std::uint32_t GetFtpServiceCode() const { return m_ftpServiceCode; }
  CString GetFtpServiceMessage() const { return m_ftpServiceMessage; }
  double GetLastPercentage() const { return m_lastPercentage; }
  // The reply document the checks loaded the body into; its position is at its start after a check.
  XmlCursor& GetReplyDocument() { return m_reply; }
  // Tests only: where the diagnostic run goes.
  void SetDiagnosticTargetForTests(DiagnosticTarget target) { m_diagnosticTarget = std::move(target); }
  // Tests only: the overall limit of each later web-service request.
  void SetRequestTimeoutForTests(long seconds) { m_requestTimeoutSeconds = seconds; }

  // "https://<server id>/Services/BILL"; empty (and logged) without a server id.
  CString GetBaseURLForServer() const;
  // The base URL + "/ClientExplorer.asmx/" + the operation; empty when either part is missing.
  CString GetURLForWebServiceOp(const CString& operationName) const;

  // Empties the reply state and makes a fresh transfer handle; false (logged) when none can be made.
  bool InitCurl();
  // The transfer handle of the operation under way, for its own options; null between operations.
  CURL* GetCurlHandle() const { return m_curl.get(); }
  // File transfers: progress reports drive the progress dialog, whose Cancel aborts the transfer.
  void InstallProgressCallback();
  // Sets the options every transfer shares and runs the transfer with the wait cursor; releases the
  // handle when `cleanup` is true (file transfers release it after their own checks with
  // ReleaseCurl). Closes the progress dialog in every case. True when the transfer itself completed,
  // whatever the server answered.
  bool PerformCurl(bool cleanup);
  void ReleaseCurl() { m_curl.reset(); }

  // The reply checks: the status line (or first FTP reply line) and any XML body. The reply document
  // is back at its start afterwards.
  bool DidHttpRequestSucceed();
  bool DidFtpRequestSucceed();
  void ParseHttpStatusLine();
  void ParseFtpReplyLine();

  // One received header line, kept with its line end as received; returns the bytes taken.
  std::size_t AppendHeaderLine(const void* data, std::size_t size, std::size_t count);
  // Opens the progress dialog when a total first becomes known and steps it per whole percent.
  void OnTransferProgress(double downloadTotal, double downloaded, double uploadTotal, double uploaded);
  // Whether the open progress dialog's Cancel was pressed since the last look (false without one).
  bool IsTransferCancelled();

  // The server's identifier for the stored credentials ("CCSSID"); empty on any failure.
  CString GetId();
  // The server's own name ("CCSSName"); empty on any failure. Stores nothing.
  virtual CString GetNameFromServer();
  // Signs the user in; on success the credentials become the client's. `message` gets the text for the
  // user, and stays unchanged when the transfer itself failed.
  virtual bool AuthenticateUser(const CString& userId, const CString& password, CString& message);

  // Checks that the file is a casebook this module reads and records its upload (event 3) in the
  // file's own edit history, holding the file exclusively meanwhile. False, with the last-error text
  // saying why, when it is not; a failed history write is only logged.
  bool PrepareFileForUpload(const CString& path);
  // Appends an event of `type` naming the client's server, user and machine to the edit history of
  // the open casebook storage, which the caller opens read-write and releases. A history that does
  // not read is left as it is (true, with a warning); false when writing fails. `errorText` gets the
  // storage layer's text of either failure.
  bool UpdateEditHistory(storage::Storage& storage, EditEventType type, CString& errorText);

  // The case operations. A check-out answers the server path of the casebook's file, empty when it was
  // refused; check-in and cancel answer true only when the server accepted, since the caller then
  // deletes the user's local copy. GetCheckOutUserId names the holder of a refused check-out.
  virtual CString CheckOutCasebook(const CString& caseGuid);
  virtual CString GetCheckOutUserId(const CString& caseGuid);
  virtual bool CheckInCasebook(const CString& caseGuid, const CString& casebookFilename);
  virtual bool CancelCasebookCheckOut(const CString& caseGuid);

  // The server's inboxes; never null, empty when the request failed or the reply listed none.
  virtual std::unique_ptr<ZerurizList> GetAllZerurizs();
  // The inboxes the reply document lists (a "return" holding a "ValueList" of "item" elements whose
  // text is the id and whose "label" attribute is the label); an item without an id ends the list.
  std::unique_ptr<ZerurizList> ReadZerurizList();
  // The cases of one inbox: the whole reply, which becomes the selected inbox. Never null; an empty
  // document (and the selected inbox unchanged) when the request failed.
  virtual std::unique_ptr<XmlCursor> GetInbox(const CString& inboxId);
  // Fetches the server's file at `remotePath` into `localPath` over HTTPS, checks that it is a casebook
  // this module reads and records the download (event 4) in its edit history. False, with the
  // last-error text saying why where there is a reason to show; a transfer that broke off leaves no
  // partial file, a file the server answered with otherwise stays for the user to look at.
  virtual bool DownloadFileGET(const CString& localPath, const CString& remotePath);
  // Prepares the casebook at `localPath` for upload and stores it as `remotePath` on the server by FTP
  // with TLS on the control and data connections, in active mode (passive where the running libcurl
  // would send an active data connection in clear), under the upload account of the settings. No
  // remote folder is created.
  virtual bool UploadFileFTP(const CString& localPath, const CString& remotePath);

  // Takes the action, server, credentials and case from the options a host parsed off a casebook server
  // command line (each held as text), in a fixed order; every value missing or empty is appended to
  // `errors` and leaves its field as it was. The upload path is read only for a check-in. Always true;
  // a value held as another type lets boost::bad_any_cast out.
  bool ParseCloudToDesktopCmdLine(std::list<CString>& errors, const boost::program_options::variables_map& options);

  // A diagnostic for an installation: runs every server operation once against the diagnostic target,
  // from naming the server to checking a case out, downloading, uploading and checking it in, logging
  // each step's outcome; a failing step does not stop the later ones. The check-in's result.
  bool Test();

protected:
  // A stand-in client of the tests, which answers the server operations itself, leaves its text here.
  void SetLastErrorText(const CString& text) { m_lastErrorText = text; }

private:
  // The diagnostic run's local file, in the temporary folder.
  static CString DefaultDiagnosticPath();
  // Makes `text` the last-error text and logs it; false, for the caller to return.
  bool FailWith(const CString& text);
  // Logs the request as the log may show it, then runs it into the reply body within the request
  // time-out; false when the transfer failed.
  bool PerformServiceRequest(const ServiceRequest& request);
  // The text of the child `name` of the reply's top-level "return"; empty when either is missing.
  std::string ReadReturnChild(std::string_view name);
  // Loads the reply body into the reply document, at its start; false (the document emptied) for an
  // empty body.
  bool LoadReplyDocument();
  // The service code of the XML "return" reply, checked for HTTP: whether the result stands.
  bool CheckHttpReturnCode();
  // The "clientInfo" of the stored credentials.
  ServiceClientInfo ClientInfo() const { return {m_userId, m_password}; }
  // Sends the request of a case operation and checks the reply; false at the first failing step.
  bool PerformCaseRequest(const CString& url, const std::vector<ServiceQueryPair>& pairs);
  // Opens the casebook file read-write and exclusively into `root` and judges its "Contents" with the
  // running product's capabilities; `message` gets the readability text when a header was read.
  // Anything but FR_Readable when the file does not open.
  static E_FileReadable CheckCasebookFile(const CString& path, std::unique_ptr<storage::Storage>& root,
                                          std::string& message);
  // Records a transfer event in the open casebook's edit history and commits it to the file; false,
  // logged with the path and the storage's text, when either fails.
  bool RecordTransferEvent(storage::Storage& root, const CString& path, EditEventType type);
  // The download's body into the file at `writePath` (the part file of `localPath`, which messages
  // name); whether the transfer completed, and in `answered` whether the server's status said yes.
  bool ReceiveFile(const CString& writePath, const CString& localPath, const CString& remotePath, bool& answered);
  // The checks after a completed download: a compound file, readable by this product, with the download
  // recorded.
  bool AcceptDownloadedFile(const CString& localPath);

  CurlEasy m_curl;
  // libcurl's code of the last PerformCurl (CURLE_OK when the transfer completed).
  CURLcode m_transferCode = CURLE_OK;
  std::array<char, CURL_ERROR_SIZE> m_curlErrorText{};
  CurlHeaderSink m_headerSink{this};
  CString m_machineName;
  CString m_serverId;
  CString m_serverName;
  CString m_userId;
  CString m_password;
  CString m_selectedInbox;
  CString m_casebookGuid;
  CString m_casebookFilepath;
  CString m_uploadFilepath;
  CString m_incidentName;
  CString m_zerurizName;
  bool m_authenticated = false;
  std::int32_t m_action = kActionNone;
  std::string m_replyBody;
  XmlCursor m_reply;
  std::vector<CString> m_headerLines;
  std::int32_t m_httpStatusCode = 0;
  CString m_httpReason;
  std::int32_t m_serviceCode = 0;
  CString m_serviceMessage;
  std::uint32_t m_ftpReplyCode = 0;
  CString m_ftpReplyText;
  std::uint32_t m_ftpServiceCode = 0;
  CString m_ftpServiceMessage;
  double m_downloadTotal = 0;
  double m_downloaded = 0;
  double m_uploadTotal = 0;
  double m_uploaded = 0;
  CString m_lastErrorText;
  std::unique_ptr<IProgressDialog> m_progressDialog;
  double m_lastPercentage = 0;
  long m_requestTimeoutSeconds = kRequestTimeoutSeconds;
  DiagnosticTarget m_diagnosticTarget{.localPath = DefaultDiagnosticPath()};
};
