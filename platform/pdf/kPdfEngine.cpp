/*
 * Writes a PDF to a file it opens and locks itself, with Cairo's output streamed to the descriptor
 * through a callback. BeginDoc comes first, then StartPageEx and EndPage around each page's
 * drawing, bookmarks and destinations, then EndDoc or AbortDoc. The first page creates the device
 * context, as its size is needed for that; later pages only set the next size. A failed write is
 * remembered in m_writeFailed and makes EndDoc return false.
 */
#include "pdf/kPdfEngine.h"

#include "pdf/PdfTagText.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace {
// Captions longer than this are cut.
constexpr std::size_t kMaxCaption = 259;
// The device resolution pages are drawn at.
constexpr int kDocumentDpi = 600;

// The page length in whole points, as inches again.
double TruncatedInches(double inches)
{
  // 11.69 inches are 841.68 points, so the result is 841 / 72 inches.
  return std::trunc(inches * 72) / 72;
}
}  // namespace

kPdfEngine::kPdfEngine() = default;

kPdfEngine::~kPdfEngine()
{
  // Finishing still writes through the callback, so it has to come before the descriptor is
  // closed.
  if (m_dc && m_dc->IsValid())
    m_dc->EndDoc();
  Close();
}

kPdfEngine::Open kPdfEngine::BeginDoc(const std::string& path)
{
  if (m_file >= 0 || path.empty())
    return Open::Failed;
  // Opened without truncation first: the lock decides whether this open may change the file at all.
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (file < 0)
    return Open::Failed;
  if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
    // Read before close, which may change errno.
    const bool held = errno == EWOULDBLOCK;
    ::close(file);
    return held ? Open::Locked : Open::Failed;
  }
  // Reached only with the lock held, so a refused open leaves the file's contents as they were.
  if (::ftruncate(file, 0) != 0) {
    ::close(file);
    return Open::Failed;
  }
  m_file = file;
  m_path = path;
  m_destinations.clear();
  return Open::Opened;
}

bool kPdfEngine::StartPageEx(double widthInches, double heightInches)
{
  if (m_file < 0 || m_inPage || widthInches <= 0 || heightInches <= 0)
    return false;
  const double width = TruncatedInches(widthInches);
  const double height = TruncatedInches(heightInches);
  if (!m_dc) {
    const int file = m_file;
    m_dc.emplace(CDC::ForPdfStream(
        [this, file](const unsigned char* data, unsigned length) {
          // Short writes go on until every byte is out or the file refuses.
          while (length > 0) {
            const ssize_t written = ::write(file, data, length);
            if (written <= 0) {
              m_writeFailed = true;
              return false;
            }
            data += written;
            length -= static_cast<unsigned>(written);
          }
          return true;
        },
        width, height, kDocumentDpi));
    if (!m_dc->IsValid())
      return false;
  } else if (!m_dc->SetNextPageSize(width, height)) {
    return false;
  }
  m_inPage = true;
  return true;
}

CDC* kPdfEngine::DC()
{
  return m_inPage ? &*m_dc : nullptr;
}

bool kPdfEngine::Outline(int level, const std::string& caption)
{
  // Nothing is added outside a page or for a negative level; of these calls only level -1 counts
  // as success.
  if (!m_inPage || level < 0)
    return level == -1;
  // 0 means there is no level-0 entry yet to serve as parent.
  if (level > 0 && m_lastTopLevel == 0)
    return false;
  cairo_surface_t* surface = cairo_get_target(m_dc->CairoContext());
  // m_pages counts ended pages: with 2 ended, the open page is 3.
  const std::string link = "page=" + std::to_string(m_pages + 1);
  const int parent = level == 0 ? CAIRO_PDF_OUTLINE_ROOT : m_lastTopLevel;
  const int id = cairo_pdf_surface_add_outline(surface, parent, caption.substr(0, kMaxCaption).c_str(), link.c_str(),
                                               static_cast<cairo_pdf_outline_flags_t>(0));
  if (level == 0)
    m_lastTopLevel = id;
  return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
}

bool kPdfEngine::AddDestination(const std::string& name)
{
  // The insert comes last, so a call outside a page does not use up the name.
  if (!m_inPage || name.empty() || !m_destinations.insert(name).second)
    return false;
  cairo_t* cr = m_dc->CairoContext();
  const std::string attributes = "name=" + QuotedTagText(name);
  cairo_tag_begin(cr, CAIRO_TAG_DEST, attributes.c_str());
  cairo_tag_end(cr, CAIRO_TAG_DEST);
  return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

bool kPdfEngine::EndPage()
{
  if (!m_inPage)
    return false;
  // Cleared first, so a page that fails to end is left all the same but not counted.
  m_inPage = false;
  if (!m_dc->EndPage())
    return false;
  ++m_pages;
  return true;
}

bool kPdfEngine::EndDoc()
{
  if (!m_dc || m_inPage) {
    Close();
    return false;
  }
  const bool finished = m_dc->EndDoc();
  // Finishing can itself write, so the flag is read only afterwards.
  const bool written = finished && !m_writeFailed;
  Close();
  return written;
}

void kPdfEngine::AbortDoc()
{
  if (m_dc && m_dc->IsValid())
    m_dc->EndDoc();
  // Copied because Close clears m_path.
  const std::string path = m_path;
  Close();
  std::error_code ignored;
  if (!path.empty())
    std::filesystem::remove(path, ignored);
}

void kPdfEngine::Close()
{
  if (m_file >= 0)
    ::close(m_file);
  m_file = -1;
  m_path.clear();
  m_inPage = false;
}
