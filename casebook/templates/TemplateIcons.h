#pragma once
// The icons of the template and symbol libraries. A template folder shows as one drawing of icons,
// kept in a cache file inside the folder (one per language) and refreshed only when templates change
// or the language strings are newer; a symbol workbook gets an icon drawing of its drawings; one
// template's icon travels as Base64 text to the template library, also on its worker threads; the
// end of a template library reload is reported to the window waiting for it. Whatever is returned
// belongs to the caller.

#include <memory>
#include <optional>
#include <string>
#include <vector>

class kDrawing;
class kWrkBk;

// The entries of the folder whose extension, lower-cased and written between two dots, occurs in
// the globals' extension list, lower-cased, with "." appended; their names, in the folder's order.
std::vector<std::string> TemplateFileNames(const std::string& folder);
// The folder's icon cache of the current language: <folder>/icons-<language code>.kvi.
std::string TemplateIconCachePath(const std::string& folder);

// The icon drawing "IconDrawing" of a template folder, read from the folder's icon cache (a fresh
// one when the cache does not load), brought in line with the folder's template files and written
// back when anything changed or the language string file is newer than the cache. Null only when no
// document or drawing could be made. Each phase's time is logged at INF.
std::unique_ptr<kDrawing> GetIconDrawingForFolder(const std::string& folder);

// The symbol workbook of the file with an added icon drawing "*Icons*" (cells of [Symbols] text width
// and [Fonts] SymbolsNameHeight, labels in [Fonts] SymbolNameTypeFace at SymbolNameHeight); the
// workbook and each drawing name the file (property 8), each drawing its path (property 7). A
// workbook that has "*Icons*" already comes back as read. Null, with the loader's text in `error`,
// when the file does not load or holds no workbook.
std::unique_ptr<kWrkBk> LoadWorkbookWithIconDrawing(const std::string& path, std::string& error);

// What rendering a template file's icon gave: the icon of its first diagram as Base64 text of a BMP
// file, or why there is none (with the loader's error text when the file did not load).
struct TemplateIconRender {
  enum class Failure { kNone, kMissingFile, kNoWorkbook, kNoDiagram, kNoPicture };
  Failure failure = Failure::kNone;
  std::string base64;
  std::string loadError;
};

// Renders the icon of the template file's first diagram; logs nothing, so that each caller reports
// a failure in its own words. Safe on any thread: it renders on image surfaces only and reads
// settings and language strings.
TemplateIconRender RenderTemplateIcon(const std::string& path);

// The icon of the template file's first diagram as Base64 text; empty, with an ERR record, when the
// file is missing, does not load or has no diagram. Safe on any thread, as RenderTemplateIcon.
std::string GetIcon(const std::string& path);

// The progress callback of a template library reload: at 100 percent the parent of the active window
// is sent message 1894 (queued, so any thread may call it); other values do nothing.
void TemplateReloadProgress(int percent);

// The template paths the icon layer "IconsLayer1" of the folder's icon cache lists, in order; nothing
// when the cache does not load or its first drawing has no such icon layer.
std::optional<std::vector<std::string>> ListCachedTemplates(const std::string& folder);

// Installs the icon cache services of the core (building a folder's cache, listing its templates).
void InstallTemplateIconServices();
