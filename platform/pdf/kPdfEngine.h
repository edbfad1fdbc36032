#pragma once
// The document side of the PDF output: one file written page by page, each page in its own size, with
// an outline of bookmarks and named destinations that links inside the file land on. The engine opens
// the target itself under an exclusive lock, so a file another open holds is refused, not overwritten.

#include "gdi/dc/CDC.h"

#include <optional>
#include <set>
#include <string>

class kPdfEngine {
public:
  // How opening the target went.
  enum class Open { Opened, Locked, Failed };

  kPdfEngine();
  // Finalizes: an unfinished document is finished and its file closed.
  ~kPdfEngine();
  kPdfEngine(const kPdfEngine&) = delete;
  kPdfEngine& operator=(const kPdfEngine&) = delete;

  // Creates or truncates the file at `path` once its exclusive lock is held.
  Open BeginDoc(const std::string& path);
  // Starts a page of the size in inches; its points are the size times 72, truncated.
  bool StartPageEx(double widthInches, double heightInches);
  // The document's device context on the current page; null outside a page.
  CDC* DC();
  // A bookmark to the current page: level 0 at the top, 1 under the last level-0 entry; -1 closes a
  // level-1 run and adds nothing. The caption is cut to 259 characters.
  bool Outline(int level, const std::string& caption);
  // A named destination at the current page's top left corner. A name is given once per document:
  // the first page keeps it and a repeat adds nothing (false). The writer would list a repeat as a
  // second entry of the same name, which a name tree must not hold and viewers resolve either way.
  bool AddDestination(const std::string& name);
  bool EndPage();
  // Finishes the document; true when every byte reached the file.
  bool EndDoc();
  // Finishes the document and removes its file.
  void AbortDoc();
  // The number of pages ended.
  int PageCount() const { return m_pages; }

private:
  void Close();

  int m_file = -1;
  std::string m_path;
  std::optional<CDC> m_dc;
  bool m_inPage = false;
  bool m_writeFailed = false;
  int m_pages = 0;
  int m_lastTopLevel = 0;
  std::set<std::string> m_destinations;
};
