/*
 * Follows the downloads that the module's browsers start and passes them on to the browsers'
 * clients. A started download gets a small state record, which its signal handlers share: the
 * client first names the destination, then receives progress reports, and at the end one report
 * that says complete or canceled. The state holds the browser's identifier instead of a pointer,
 * and each handler looks the browser up again, because it may close while the download runs.
 */
#include "web/WebViewDownloads.h"

#include "web/CefBrowserHost.h"
#include "web/WebViewBrowsers.h"

#include <set>
#include <webkit2/webkit2.h>

namespace {
// Browsers can share a context, and a second connection would run OnDownloadStarted twice for one
// download.
std::set<WebKitWebContext*> g_watchedContexts;

// What a download's handlers know of it between the engine's signals.
struct DownloadState {
  int browser = 0;
  bool failed = false;
  std::string suggestedName;
};

DownloadState& StateOf(gpointer data)
{
  return *static_cast<DownloadState*>(data);
}

// The step as the download item shows it now.
CefDownloadItem ItemOf(WebKitDownload* download, const DownloadState& state)
{
  CefDownloadItem item;
  item.valid = true;
  item.suggestedFileName = state.suggestedName;
  item.receivedBytes = static_cast<std::int64_t>(webkit_download_get_received_data_length(download));
  WebKitURIResponse* response = webkit_download_get_response(download);
  // The total stays 0 until a response is there.
  item.totalBytes = response ? static_cast<std::int64_t>(webkit_uri_response_get_content_length(response)) : 0;
  // The engine's progress is a fraction from 0 to 1, cut to whole percents: 0.509 gives 50.
  item.percentComplete = static_cast<int>(webkit_download_get_estimated_progress(download) * 100.0);
  const double seconds = webkit_download_get_elapsed_time(download);
  // An average over the whole download, not a momentary speed: 3000 bytes in 1.5 seconds give
  // 2000. The test avoids dividing by zero at the start.
  item.currentSpeed = seconds > 0.0 ? static_cast<std::int64_t>(static_cast<double>(item.receivedBytes) / seconds) : 0;
  return item;
}

void Report(const DownloadState& state, const CefDownloadItem& item)
{
  // If the browser has gone, the step is dropped silently.
  CefClient* client = ClientOfBrowser(state.browser);
  CefBrowser* browser = CefBrowserHost::FindBrowser(state.browser);
  if (client && browser)
    client->OnDownloadUpdated(*browser, item);
}

gboolean OnDecideDestination(WebKitDownload* download, gchar* suggestedName, gpointer data)
{
  DownloadState& state = StateOf(data);
  // Kept because later signals do not carry the name, yet every item shows it.
  state.suggestedName = suggestedName ? suggestedName : "";
  CefClient* client = ClientOfBrowser(state.browser);
  CefBrowser* browser = CefBrowserHost::FindBrowser(state.browser);
  const auto file = client && browser ? client->OnBeforeDownload(*browser, state.suggestedName) : std::nullopt;
  // No browser, no answer and an empty path all cancel. Returning TRUE tells the engine that the
  // decision has been made here.
  if (!file || file->empty()) {
    webkit_download_cancel(download);
    return TRUE;
  }
  gchar* uri = g_filename_to_uri(file->c_str(), nullptr, nullptr);
  if (!uri) {
    webkit_download_cancel(download);
    return TRUE;
  }
  // The user confirmed the file in the save dialog, which asks before replacing one.
  webkit_download_set_allow_overwrite(download, TRUE);
  webkit_download_set_destination(download, uri);
  g_free(uri);
  return TRUE;
}

void OnReceivedData(WebKitDownload* download, guint64, gpointer data)
{
  CefDownloadItem item = ItemOf(download, StateOf(data));
  item.inProgress = true;
  Report(StateOf(data), item);
}

void OnFailed(WebKitDownload*, GError*, gpointer data)
{
  // Only noted here; OnFinished makes the one closing report, so the client does not hear of the
  // end twice.
  StateOf(data).failed = true;
}

void OnFinished(WebKitDownload* download, gpointer data)
{
  // A cancelled or failed download ends with this signal too.
  const DownloadState& state = StateOf(data);
  CefDownloadItem item = ItemOf(download, state);
  item.complete = !state.failed;
  item.canceled = state.failed;
  Report(state, item);
}

void OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer)
{
  const int browser = BrowserOfWebView(webkit_download_get_web_view(download));
  // Identifiers start at 1, so 0 can stand for no browser.
  if (browser == 0) {
    // Only the module's browsers download, and only where their clients say.
    webkit_download_cancel(download);
    return;
  }
  auto* state = new DownloadState{browser, false, {}};
  // The download owns the state and deletes it when it is itself destroyed, so the pointer given
  // to the handlers below stays valid for as long as they can be called.
  g_object_set_data_full(G_OBJECT(download), "quenda-download", state,
                         [](gpointer data) { delete static_cast<DownloadState*>(data); });
  g_signal_connect(download, "decide-destination", G_CALLBACK(&OnDecideDestination), state);
  g_signal_connect(download, "received-data", G_CALLBACK(&OnReceivedData), state);
  g_signal_connect(download, "failed", G_CALLBACK(&OnFailed), state);
  g_signal_connect(download, "finished", G_CALLBACK(&OnFinished), state);
}
}  // namespace

void WatchDownloads(WebKitWebContext* context)
{
  if (!context || !g_watchedContexts.insert(context).second)
    return;
  g_signal_connect(context, "download-started", G_CALLBACK(&OnDownloadStarted), nullptr);
}
