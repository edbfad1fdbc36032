#include "web/WebViewScripts.h"

#include <memory>
#include <utility>
#include <webkit2/webkit2.h>

namespace {
// One run from its start to its result. It owns a reference to the cancellable, so that the question
// "is the browser still there" can be asked after the browser itself has gone.
struct ScriptRun {
  GCancellable* cancellable;
  std::function<void(bool ok, const std::string& result)> done;

  ~ScriptRun() { g_object_unref(cancellable); }
};

std::string TakeText(char* text)
{
  std::string taken(text ? text : "");
  g_free(text);
  return taken;
}

std::string TextOf(JSCValue* value)
{
  if (jsc_value_is_array(value) || (jsc_value_is_object(value) && !jsc_value_is_function(value)))
    return TakeText(jsc_value_to_json(value, 0));
  return TakeText(jsc_value_to_string(value));
}

void OnScriptFinished(GObject* source, GAsyncResult* result, gpointer data)
{
  const std::unique_ptr<ScriptRun> run(static_cast<ScriptRun*>(data));
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
  const bool ok = value != nullptr;
  const std::string text = ok ? TextOf(value) : std::string();
  if (value)
    g_object_unref(value);
  if (error)
    g_error_free(error);
  // Checked after the engine's answer, not before: the browser may have gone while the script ran.
  if (!g_cancellable_is_cancelled(run->cancellable))
    run->done(ok, text);
}
}  // namespace

void RunScriptInPage(WebKitWebView* webView, GCancellable* cancellable, const std::string& code,
                     const std::string& sourceUri, std::function<void(bool ok, const std::string& result)> done)
{
  const char* source = sourceUri.empty() ? nullptr : sourceUri.c_str();
  if (!done) {
    webkit_web_view_evaluate_javascript(webView, code.data(), static_cast<gssize>(code.size()), nullptr, source,
                                        cancellable, nullptr, nullptr);
    return;
  }
  auto* run = new ScriptRun{G_CANCELLABLE(g_object_ref(cancellable)), std::move(done)};
  webkit_web_view_evaluate_javascript(webView, code.data(), static_cast<gssize>(code.size()), nullptr, source,
                                      cancellable, &OnScriptFinished, run);
}
