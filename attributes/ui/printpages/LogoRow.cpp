#include "attributes/ui/printpages/LogoRow.h"

#include "afx/MessageBox.h"
#include "attributes/ui/options/COptionPage.h"
#include "attributes/ui/options/OptionPageFields.h"
#include "core/language/LoadResString.h"
#include "core/seams/desktop/FilePrompt.h"
#include "core/seams/libraries/ImageServices.h"
#include "imaging/CISImageEx.h"

#include <algorithm>
#include <cstring>
#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/textctrl.h>

namespace logo_row {

constexpr UINT kBrowseTitle = 6404;
constexpr UINT kBrowseFilter = 6405;
// The imaging code of a file that holds no picture.
constexpr int kNoPicture = 5;
// The grey the unchecked logo is masked with.
constexpr unsigned char kMaskGrey = 0xC0;
constexpr std::size_t kLongestShownPath = 259;
constexpr int kTextInset = 2;

// The filter string "Name|pattern|Name|pattern||" as the prompt's pairs.
std::vector<std::pair<std::string, std::string>> FilterPairs(const std::string& text)
{
  std::vector<std::pair<std::string, std::string>> pairs;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t bar = text.find('|', at);
    if (bar == std::string::npos || bar == at)
      break;
    const std::size_t end = std::min(text.find('|', bar + 1), text.size());
    pairs.emplace_back(text.substr(at, bar - at), text.substr(bar + 1, end - bar - 1));
    at = end + 1;
  }
  return pairs;
}

// The picture of the file, or an empty image when it holds none.
wxImage LoadLogo(const std::string& path, int& code)
{
  CISImageEx image;
  code = image.LoadFile(path);
  if (code != 0 || !image.HasPixels())
    return {};
  std::vector<BYTE> rgb = image.ToBitmap();
  if (rgb.size() != static_cast<std::size_t>(image.GetWidth()) * image.GetHeight() * 3)
    return {};
  // The toolkit's image takes a malloc'd buffer it frees itself.
  auto* data = static_cast<unsigned char*>(std::malloc(rgb.size()));
  if (data == nullptr)
    return {};
  std::memcpy(data, rgb.data(), rgb.size());
  return wxImage(image.GetWidth(), image.GetHeight(), data);
}

}  // namespace logo_row

using namespace logo_row;

wxImage LogoPreviewImage(const wxImage& logo, const wxSize& frame, bool dimmed, wxPoint& at)
{
  at = wxPoint();
  if (!logo.IsOk() || logo.GetWidth() <= 0 || logo.GetHeight() <= 0 || frame.x <= 0 || frame.y <= 0)
    return {};
  // The smaller of the two reductions that fit, never an enlargement; 64-bit products keep large
  // pictures exact.
  const std::int64_t width = logo.GetWidth();
  const std::int64_t height = logo.GetHeight();
  std::int64_t shownWidth = width;
  std::int64_t shownHeight = height;
  if (width * frame.y > height * frame.x) {
    // Wider than the frame's proportions: the width decides.
    if (width > frame.x) {
      shownWidth = frame.x;
      shownHeight = std::max<std::int64_t>(1, height * frame.x / width);
    }
  } else if (height > frame.y) {
    // Taller: the height decides.
    shownHeight = frame.y;
    shownWidth = std::max<std::int64_t>(1, width * frame.y / height);
  }
  wxImage shown = shownWidth == width && shownHeight == height
                      ? logo.Copy()
                      : logo.Scale(static_cast<int>(shownWidth), static_cast<int>(shownHeight), wxIMAGE_QUALITY_HIGH);
  // At the left edge, centred vertically.
  at = wxPoint(0, static_cast<int>((frame.y - shownHeight) / 2));
  if (dimmed) {
    unsigned char* data = shown.GetData();
    const std::size_t bytes = static_cast<std::size_t>(shown.GetWidth()) * shown.GetHeight() * 3;
    // The grey mask multiplies every colour byte by 192/255, darkening the picture.
    for (std::size_t i = 0; i < bytes; ++i)
      data[i] = static_cast<unsigned char>((static_cast<unsigned>(data[i]) * kMaskGrey + 127) / 255);
  }
  return shown;
}

LogoRow::LogoRow(COptionPage& page, UINT includeBox, UINT pathText, UINT browseButton, UINT previewFrame)
    : m_page(page),
      m_includeBox(includeBox),
      m_pathText(pathText),
      m_browseButton(browseButton),
      m_previewFrame(previewFrame)
{}

void LogoRow::Attach(const std::string& path, bool include)
{
  SetControlChecked(m_page, m_includeBox, include);
  BindClick(m_page, m_browseButton, [this] { Browse(); });
  BindClick(m_page, m_includeBox, [this] {
    if (wxWindow* frame = m_page.FindControl(m_previewFrame))
      frame->Refresh();
  });
  if (wxWindow* frame = m_page.FindControl(m_previewFrame))
    frame->Bind(wxEVT_PAINT, [this, frame](wxPaintEvent&) {
      wxPaintDC dc(frame);
      DrawPreview(dc, frame->GetClientSize());
    });
  if (wxWindow* text = m_page.FindControl(m_pathText))
    text->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      event.Skip();
      ShowPath();
    });
  SetPath(path);
}

void LogoRow::SetPath(const std::string& path)
{
  m_path = path;
  int code = 0;
  m_logo = path.empty() ? wxImage() : LoadLogo(path, code);
  ShowPath();
  if (wxWindow* frame = m_page.FindControl(m_previewFrame))
    frame->Refresh();
}

void LogoRow::ShowPath()
{
  auto* text = dynamic_cast<wxTextCtrl*>(m_page.FindControl(m_pathText));
  if (text == nullptr)
    return;
  // Only the path's first characters, as many as a path may hold, are shown.
  const wxString full = wxString::FromUTF8(m_path).Left(kLongestShownPath);
  wxClientDC dc(text);
  dc.SetFont(text->GetFont());
  // The text's width less two pixels on each side for its border.
  const int room = std::max(0, text->GetClientSize().x - 2 * kTextInset);
  text->ChangeValue(wxControl::Ellipsize(full, dc, wxELLIPSIZE_MIDDLE, room));
}

void LogoRow::DrawPreview(wxDC& dc, const wxSize& frame) const
{
  wxPoint at;
  const wxImage shown = LogoPreviewImage(m_logo, frame, !IsControlChecked(m_page, m_includeBox), at);
  if (shown.IsOk())
    dc.DrawBitmap(wxBitmap(shown), at);
}

void LogoRow::Browse()
{
  FilePromptRequest request;
  request.title = LoadResString(kBrowseTitle);
  request.filters = FilterPairs(LoadResString(kBrowseFilter));
  std::string path;
  if (!RunFilePrompt(request, path))
    return;
  int code = 0;
  const wxImage logo = LoadLogo(path, code);
  if (!logo.IsOk() || !LoadsAsImage(path)) {
    m_page.ShowMessage(GetImageErrorText(code != 0 ? code : kNoPicture), MB_OK);
    return;
  }
  SetControlChecked(m_page, m_includeBox, true);
  SetPath(path);
}
