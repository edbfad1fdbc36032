#include "markup/XslTransform.h"

#include "markup/XmlEncoding.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <libexslt/exslt.h>
#include <libxml/parser.h>
#include <libxml/uri.h>
#include <libxml/xmlerror.h>
#include <libxslt/documents.h>
#include <libxslt/extensions.h>
#include <libxslt/extra.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

namespace markup {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMsxslNamespace = "urn:schemas-microsoft-com:xslt";
// Every document the engine reads: no network, no external DTD, external entities left unexpanded.
constexpr int kSafeParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA;

// The folder that reads during the current transformation on this thread must stay inside.
thread_local const fs::path* t_readableFolder = nullptr;
// The messages of the engine on this thread while a transformation runs.
thread_local std::string* t_messages = nullptr;

void CollectMessage(void*, const char* format, ...)
{
  if (!t_messages)
    return;
  va_list args;
  va_start(args, format);
  char buffer[1024];
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (length > 0)
    t_messages->append(buffer, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof buffer - 1));
}

// The messages as one line each, joined by blanks.
std::string OneLine(std::string_view text)
{
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos)
      end = text.size();
    std::string_view part = text.substr(start, end - start);
    while (!part.empty() && (part.front() == ' ' || part.front() == '\r'))
      part.remove_prefix(1);
    while (!part.empty() && (part.back() == ' ' || part.back() == '\r'))
      part.remove_suffix(1);
    if (!part.empty()) {
      if (!line.empty())
        line += ' ';
      line += part;
    }
    start = end + 1;
  }
  return line;
}

// Routes the engine's messages on this thread into `messages` for the life of the object.
class MessageScope {
public:
  explicit MessageScope(std::string& messages)
      : m_previousFunction(xmlGenericError), m_previousContext(xmlGenericErrorContext)
  {
    t_messages = &messages;
    xmlSetGenericErrorFunc(nullptr, CollectMessage);
  }
  ~MessageScope()
  {
    xmlSetGenericErrorFunc(m_previousContext, m_previousFunction);
    t_messages = nullptr;
  }
  MessageScope(const MessageScope&) = delete;
  MessageScope& operator=(const MessageScope&) = delete;

private:
  xmlGenericErrorFunc m_previousFunction;
  void* m_previousContext;
};

// Frees what the library allocated (its allocator is a per-thread function pointer, not a function).
struct XmlFree {
  void operator()(void* memory) const { xmlFree(memory); }
};

bool IsInside(const fs::path& folder, const fs::path& path)
{
  if (!path.is_absolute())
    return false;
  std::error_code error;
  const fs::path resolved = fs::weakly_canonical(path, error);
  if (error)
    return false;
  const fs::path relative = resolved.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != ".." && !relative.is_absolute();
}

// Whether the engine may read the file a URI or path names. The file layer also tries a name with
// its %-escapes undone, so the name as given and the unescaped name must both lie inside the folder.
bool MayRead(const char* uriOrPath)
{
  if (!t_readableFolder || !uriOrPath)
    return false;
  std::string path = uriOrPath;
  if (const std::unique_ptr<xmlURI, decltype(&xmlFreeURI)> uri(xmlParseURI(uriOrPath), xmlFreeURI); uri) {
    if (uri->scheme && std::string_view(uri->scheme) != "file")
      return false;
    if (uri->scheme) {
      if (!uri->path)
        return false;
      path = uri->path;
    }
  }
  const std::unique_ptr<char, XmlFree> unescaped(xmlURIUnescapeString(path.c_str(), 0, nullptr));
  return IsInside(*t_readableFolder, path) && unescaped && IsInside(*t_readableFolder, unescaped.get());
}

int ReadCheck(xsltSecurityPrefsPtr, xsltTransformContextPtr, const char* value)
{
  return MayRead(value) ? 1 : 0;
}

xsltDocLoaderFunc g_engineLoader = nullptr;

// Loads documents for `document()` and stylesheets for imports and includes: only from inside the
// readable folder, and parsed the safe way whatever options the engine asks for.
xmlDocPtr ConfinedLoader(const xmlChar* uri, xmlDictPtr dict, int, void* context, xsltLoadType type)
{
  if (!MayRead(reinterpret_cast<const char*>(uri))) {
    CollectMessage(nullptr, "Reading %s is not allowed\n", reinterpret_cast<const char*>(uri));
    return nullptr;
  }
  return g_engineLoader(uri, dict, kSafeParseOptions, context, type);
}

void SetUpEngine()
{
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    exsltRegisterAll();
    xsltRegisterExtModuleFunction(BAD_CAST "node-set", BAD_CAST kMsxslNamespace, xsltFunctionNodeSet);
    g_engineLoader = xsltDocDefaultLoader;
    xsltSetLoaderFunc(ConfinedLoader);
    // Stylesheet compile errors have no transformation context to report to.
    xsltSetGenericErrorFunc(nullptr, CollectMessage);
  });
}

using Document = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// The whole file; false with the system's reason when it cannot be read.
bool ReadFile(const std::string& path, std::string& bytes, std::string& reason)
{
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    reason = "Unable to read " + path + ": " + std::strerror(errno);
    return false;
  }
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error || size > static_cast<std::uintmax_t>(std::numeric_limits<int>::max())) {
    reason = "Unable to read " + path + ": " + (error ? error.message() : std::string("the file is too large"));
    return false;
  }
  bytes.resize(static_cast<std::size_t>(size));
  if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    reason = "Unable to read " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

// The parsed file, or null with the reader's or the parser's reason. The bytes become text by the
// program's one rule for XML files (a file without declaration that is not UTF-8 is Windows-1252);
// the path stays the base for relative references.
Document ParseFile(const std::string& path, std::string& reason)
{
  std::string bytes;
  if (!ReadFile(path, bytes, reason))
    return Document(nullptr, xmlFreeDoc);
  const std::optional<std::string> text = XmlBytesToUtf8(bytes);
  const std::string& input = text ? *text : bytes;
  const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser(xmlNewParserCtxt(), xmlFreeParserCtxt);
  if (!parser) {
    reason = "Out of memory";
    return Document(nullptr, xmlFreeDoc);
  }
  Document document(xmlCtxtReadMemory(parser.get(), input.data(), static_cast<int>(input.size()), path.c_str(),
                                      text ? "UTF-8" : nullptr, kSafeParseOptions),
                    xmlFreeDoc);
  if (!document || !parser->wellFormed) {
    const xmlError* error = xmlCtxtGetLastError(parser.get());
    reason = OneLine(error && error->message ? error->message : "The file is not well-formed XML: " + path);
    return Document(nullptr, xmlFreeDoc);
  }
  return document;
}

// Whether the stylesheet's top level holds a script block of the other engine.
bool HasScriptBlock(xmlDocPtr stylesheet)
{
  const xmlNode* root = xmlDocGetRootElement(stylesheet);
  for (const xmlNode* node = root ? root->children : nullptr; node; node = node->next)
    if (node->type == XML_ELEMENT_NODE && node->ns && node->ns->href &&
        std::string_view(reinterpret_cast<const char*>(node->ns->href)) == kMsxslNamespace &&
        std::string_view(reinterpret_cast<const char*>(node->name)) == "script")
      return true;
  return false;
}

void ForbidOutsideAccess(xsltTransformContextPtr context, xsltSecurityPrefsPtr prefs)
{
  xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
  xsltSetSecurityPrefs(prefs, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
  xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
  xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
  xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_FILE, ReadCheck);
  xsltSetCtxtSecurityPrefs(prefs, context);
}

XslTransformResult Failure(std::string reason)
{
  XslTransformResult result;
  result.reason = std::move(reason);
  return result;
}

XslTransformResult Transform(xmlDocPtr source, xsltStylesheetPtr stylesheet, std::string& messages)
{
  // The result is serialised as UTF-8 whatever the stylesheet declares, and its declaration says so.
  xmlFree(const_cast<xmlChar*>(stylesheet->encoding));
  stylesheet->encoding = xmlStrdup(BAD_CAST "UTF-8");

  const std::unique_ptr<xsltTransformContext, decltype(&xsltFreeTransformContext)> context(
      xsltNewTransformContext(stylesheet, source), xsltFreeTransformContext);
  const std::unique_ptr<xsltSecurityPrefs, decltype(&xsltFreeSecurityPrefs)> prefs(xsltNewSecurityPrefs(),
                                                                                   xsltFreeSecurityPrefs);
  if (!context || !prefs)
    return Failure("Out of memory");
  ForbidOutsideAccess(context.get(), prefs.get());
  xsltSetTransformErrorFunc(context.get(), nullptr, CollectMessage);

  const Document output(xsltApplyStylesheetUser(stylesheet, source, nullptr, nullptr, nullptr, context.get()),
                        xmlFreeDoc);
  if (!output || context->state != XSLT_STATE_OK)
    return Failure(messages.empty() ? std::string("The transformation failed") : OneLine(messages));

  xmlChar* text = nullptr;
  int length = 0;
  if (xsltSaveResultToString(&text, &length, output.get(), stylesheet) != 0)
    return Failure("The transformation result cannot be written as text");
  XslTransformResult result;
  result.ok = true;
  if (text)
    result.text.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
  xmlFree(text);
  return result;
}

}  // namespace

XslTransformResult TransformXmlFile(const std::string& sourcePath, const std::string& xslPath,
                                    const std::string& readableFolder)
{
  SetUpEngine();
  std::string messages;
  const MessageScope scope(messages);
  std::error_code error;
  const fs::path folder = readableFolder.empty() ? fs::path() : fs::weakly_canonical(readableFolder, error);
  t_readableFolder = folder.empty() || error ? nullptr : &folder;
  struct FolderReset {
    ~FolderReset() { t_readableFolder = nullptr; }
  } folderReset;

  std::string reason;
  const Document source = ParseFile(sourcePath, reason);
  if (!source)
    return Failure(reason);
  Document stylesheetDocument = ParseFile(xslPath, reason);
  if (!stylesheetDocument)
    return Failure(reason);
  if (HasScriptBlock(stylesheetDocument.get()))
    return Failure("Script blocks (msxsl:script) in transform files are not supported");

  messages.clear();
  // The compiled stylesheet owns its document from here on, also when compiling fails.
  const std::unique_ptr<xsltStylesheet, decltype(&xsltFreeStylesheet)> stylesheet(
      xsltParseStylesheetDoc(stylesheetDocument.get()), xsltFreeStylesheet);
  if (!stylesheet || stylesheet->errors != 0) {
    if (!stylesheet)
      stylesheetDocument.reset();
    else
      stylesheetDocument.release();
    return Failure(messages.empty() ? std::string("The transform file is not a valid stylesheet") : OneLine(messages));
  }
  stylesheetDocument.release();
  messages.clear();
  return Transform(source.get(), stylesheet.get(), messages);
}

}  // namespace markup
