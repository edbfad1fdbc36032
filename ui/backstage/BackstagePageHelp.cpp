/*
 * Shows a title and one button for each help document on offer; a click sends the button's command
 * to the top-level window as a menu event. OnInitPage asks the two sources which documents there
 * are, makes the buttons with icons cut from one image strip, and calls LayOut, which runs again
 * on every size event. PaintOverFace draws each button's icon and texts. Sources must be replaced
 * before the page is created, because the buttons are not rebuilt later.
 */
#include "ui/backstage/BackstagePageHelp.h"

#include "core/files/FileHelpers.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "ui/backstage/BackstageLabel.h"
#include "ui/backstage/BackstageLook.h"
#include "ui/backstage/HelpWidgets.h"
#include "wx/WxResources.h"

#include <wx/dc.h>
#include <wx/toplevel.h>

namespace {

constexpr UINT kStrHelpTitle = 8914;
constexpr UINT kHelpImageStrip = 206;
constexpr int kIconSide = 64;
constexpr int kTitleLeft = 33;
// The texts' margins inside the button and their gap from the icon.
constexpr int kTextMargin = 5;
constexpr int kDescriptionGap = 3;
const wxColour kDescriptionGrey(0x6f, 0x6f, 0x6f);
const wxColour kTitleColour(38, 38, 38);

// The strip's image at the position; invalid when the strip has none there.
wxBitmap StripImage(const wxBitmap& strip, int position)
{
  // Position 2 covers x 128 to 191, so the strip must be at least 192 wide. GetRight is the last
  // pixel inside, hence the comparison with >=.
  const wxRect area(position * kIconSide, 0, kIconSide, kIconSide);
  if (!strip.IsOk() || area.GetRight() >= strip.GetWidth() || area.GetBottom() >= strip.GetHeight())
    return wxBitmap();
  return strip.GetSubBitmap(area);
}

// The words of the text in lines no wider than `width` on the context's font.
std::vector<wxString> WrapWords(wxDC& dc, const wxString& text, int width)
{
  std::vector<wxString> lines;
  wxString line;
  // The '\0' switches off wxSplit's escape character, so a backslash in the text stays as it is.
  for (const wxString& word : wxSplit(text, ' ', '\0')) {
    const wxString longer = line.empty() ? word : line + " " + word;
    // The line is closed before the word that would overflow it. A single word wider than the
    // limit is not broken: it gets a line of its own and sticks out.
    if (!line.empty() && dc.GetTextExtent(longer).x > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.empty())
    lines.push_back(line);
  return lines;
}

}  // namespace

// The base class gets an empty label because both texts are drawn in PaintOverFace.
BackstageHelpButton::BackstageHelpButton(wxWindow* parent, UINT command, const std::string& title,
                                         const std::string& description, const wxBitmap& icon)
    : OwnerDrawnButton(parent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(kWidth, kHeight)),
      m_command(command),
      m_title(title),
      m_description(description),
      m_icon(icon)
{
  SetLook(Look::kPlain);
  SetBackgroundColour(*wxWHITE);
  SetHoverColour(wxColour(213, 225, 242));
  // The toolkit takes identifiers below 32767 only: the command goes by name.
  SetName(wxString::Format("%u", command));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (wxWindow* frame = wxGetTopLevelParent(this)) {
      // The command travels as the event's id, so the frame handles the click like a choice from
      // its menu.
      wxCommandEvent command(wxEVT_MENU, static_cast<int>(m_command));
      command.SetEventObject(this);
      frame->ProcessWindowEvent(command);
    }
  });
}

void BackstageHelpButton::PaintOverFace(wxDC& dc, const wxRect& client)
{
  int left = client.x + kTextMargin;
  if (m_icon.IsOk()) {
    // The icon on the left, vertically centred.
    dc.DrawBitmap(m_icon, left, client.y + (client.height - m_icon.GetHeight()) / 2, true);
    left += m_icon.GetWidth() + kTextMargin;
  }
  // What remains right of the icon: in a client 300 wide starting at 0, a 64 pixel icon puts left
  // at 5 + 64 + 5 = 74, and the width is 299 - 5 - 74 = 220. Without an icon the texts start at
  // the margin.
  const int width = client.GetRight() - kTextMargin - left;
  // Set before any measuring, since the line height and the wrapping both depend on the context's
  // font.
  dc.SetFont(GetFont());
  dc.SetTextForeground(kTitleColour);
  const wxString title = wxString::FromUTF8(m_title);
  const int lineHeight = dc.GetTextExtent("Ag").y;
  // The title and the wrapped description as one block, centred in the height.
  const std::vector<wxString> description = WrapWords(dc, wxString::FromUTF8(m_description), width);
  const int blockHeight = lineHeight + kDescriptionGap + static_cast<int>(description.size()) * lineHeight;
  int y = client.y + std::max(kDescriptionGap, (client.height - blockHeight) / 2);
  dc.DrawText(title, left, y);
  y += lineHeight + kDescriptionGap;
  dc.SetTextForeground(kDescriptionGrey);
  for (const wxString& line : description) {
    dc.DrawText(line, left, y);
    y += lineHeight;
  }
}

BackstagePageHelp::BackstagePageHelp() : BackstagePageBase(kTemplateId)
{
  // Only stored here and called in OnInitPage, so the globals need not exist when the page is
  // constructed. Without them the page works from a default HelpFiles.
  m_files = [] {
    const kGlobals* globals = GetCurrentGlobals();
    return globals ? globals->GetHelpFiles() : HelpFiles{};
  };
  m_exists = [](const std::string& path) { return FileExists(path); };
}

void BackstagePageHelp::SetHelpFileSources(std::function<HelpFiles()> files,
                                           std::function<bool(const std::string&)> exists)
{
  m_files = std::move(files);
  m_exists = std::move(exists);
}

bool BackstagePageHelp::OnInitPage()
{
  auto title = std::make_unique<BackstageTitleLabel>();
  title->SetTextMeasurer(m_measurer);
  // A title that cannot be made does not fail the page: the pointer stays null and LayOut passes
  // over it.
  if (title->CreateLabel(this, LoadResString(kStrHelpTitle), kTitleLeft, 0, kNoControlNumber))
    m_titleLabel = title.release();
  const wxBitmap strip = LoadImage(kHelpImageStrip);
  // Which documents are offered is decided now, once.
  for (const HelpWidgetSpec& spec : AvailableHelpWidgets(m_files(), m_exists))
    m_widgets.push_back(new BackstageHelpButton(this, spec.command, LoadResString(spec.title),
                                                LoadResString(spec.description),
                                                StripImage(strip, spec.imagePosition)));
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    LayOut();
    event.Skip();
  });
  // Places the buttons at once, without waiting for the next size event.
  LayOut();
  return true;
}

void BackstagePageHelp::LayOut()
{
  if (m_titleLabel) {
    // The top is half the left edge: 33 gives 16. The left edge itself is kept, so repeated calls
    // give the same place.
    const int x = m_titleLabel->GetPosition().x;
    m_titleLabel->Move(x, x / 2);
  }
  // The loop indexes the corners by button without a check, so LayOutHelpWidgets has to return at
  // least one corner for each.
  const std::vector<POINT> corners = LayOutHelpWidgets(m_widgets.size(), GetClientSize().y);
  for (std::size_t i = 0; i < m_widgets.size(); ++i)
    m_widgets[i]->Move(corners[i].x, corners[i].y);
}
