/*
 * Answers the engine's requests for the module's scheme with files read from the program folder.
 * Registration stores the folder and installs one handler per context; the handler resolves each
 * address through ResolveProgramPage, then sends either the whole file or an error. The folder is
 * shared by all contexts, so the latest call decides what every one of them serves.
 */
#include "web/ProgramPageScheme.h"

#include "web/ProgramPages.h"

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <webkit2/webkit2.h>

namespace {
std::filesystem::path g_programFolder;
std::set<WebKitWebContext*> g_servedContexts;

void FinishWithError(WebKitURISchemeRequest* request, const char* uri)
{
  // The engine takes its own copy of the error, so this one is freed here.
  GError* error =
      g_error_new(WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST, "Not a page of the program: %s", uri);
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

void OnSchemeRequest(WebKitURISchemeRequest* request, gpointer)
{
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  const auto file = ResolveProgramPage(g_programFolder, uri ? uri : "");
  // A stream that was never opened is not in a failed state: the missing page is asked first.
  std::ifstream stream;
  if (file)
    stream.open(*file, std::ios::binary);
  if (!file || !stream.is_open()) {
    FinishWithError(request, uri ? uri : "");
    return;
  }
  std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  GBytes* data = g_bytes_new(bytes.data(), bytes.size());
  GInputStream* input = g_memory_input_stream_new_from_bytes(data);
  // The request holds its own reference to the stream, and g_bytes_new copied the bytes, so the
  // local references can be dropped even if reading comes later.
  webkit_uri_scheme_request_finish(request, input, static_cast<gint64>(bytes.size()),
                                   ProgramPageMimeType(*file).c_str());
  g_object_unref(input);
  g_bytes_unref(data);
}
}  // namespace

void ServeProgramPages(WebKitWebContext* context, const std::filesystem::path& programFolder)
{
  g_programFolder = programFolder;
  // insert reports false for a context already registered; the folder above is updated even then.
  if (!context || !g_servedContexts.insert(context).second)
    return;
  const std::string scheme(kProgramPageScheme);
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), &OnSchemeRequest, nullptr, nullptr);
}
