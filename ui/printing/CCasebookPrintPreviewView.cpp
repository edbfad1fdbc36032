#include "ui/printing/CCasebookPrintPreviewView.h"

#include "control/ui/views/CasebookPrintJob.h"
#include "core/base/Log.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"
#include "ui/printing/CCasebookPrintPreviewBar.h"
#include "ui/printing/CasebookPrintPreview.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <utility>
#include <wx/panel.h>
#include <wx/print.h>
#include <wx/sizer.h>

namespace {
// Wheel notches scroll this many canvas steps.
constexpr int kWheelSteps = 3;

// The preview's canvas inside the view. Keys and the wheel are handled here: the toolkit's own
// handlers take the canvas's parent for a preview frame, which the view's window is not.
class EmbeddedPreviewCanvas : public wxPreviewCanvas {
public:
  EmbeddedPreviewCanvas(CasebookPrintPreview* preview, wxWindow* parent) : wxPreviewCanvas(preview, parent)
  {
    SetBackgroundColour(*wxWHITE);
    Bind(wxEVT_CHAR, &EmbeddedPreviewCanvas::OnKey, this);
    Bind(wxEVT_MOUSEWHEEL, &EmbeddedPreviewCanvas::OnWheel, this);
  }
  void SetCommands(std::function<void(UINT)> commands) { m_commands = std::move(commands); }

private:
  void OnKey(wxKeyEvent& event)
  {
    switch (event.GetKeyCode()) {
    case WXK_PAGEDOWN:
    case WXK_RIGHT:
      Command(Commands::kPreviewNext);
      return;
    case WXK_PAGEUP:
    case WXK_LEFT:
      Command(Commands::kPreviewPrev);
      return;
    case '+':
    case WXK_NUMPAD_ADD:
      Command(Commands::kPreviewZoomIn);
      return;
    case '-':
    case WXK_NUMPAD_SUBTRACT:
      Command(Commands::kPreviewZoomOut);
      return;
    default:
      return;
    }
  }
  void OnWheel(wxMouseEvent& event)
  {
    if (event.GetWheelRotation() == 0 || event.GetWheelDelta() == 0)
      return;
    const int notches = event.GetWheelRotation() / event.GetWheelDelta();
    // Ctrl and the wheel zoom, as in other previews; the wheel alone scrolls the sheets.
    if (event.ControlDown()) {
      Command(notches > 0 ? Commands::kPreviewZoomIn : Commands::kPreviewZoomOut);
      return;
    }
    int x = 0;
    int y = 0;
    GetViewStart(&x, &y);
    Scroll(x, std::max(0, y - notches * kWheelSteps));
  }
  void Command(UINT command)
  {
    if (m_commands)
      m_commands(command);
  }

  std::function<void(UINT)> m_commands;
};
}  // namespace

std::unique_ptr<CPrintPreviewState> PreparePrintPreviewState(CCasebookViewCommon& view)
{
  std::unique_ptr<wxPrintout> printout = PrepareCasebookPreviewPrintout(view);
  if (!printout)
    return nullptr;
  auto state = std::make_unique<CPrintPreviewState>();
  state->printout = std::move(printout);
  return state;
}

CCasebookPrintPreviewView::CCasebookPrintPreviewView() = default;

CCasebookPrintPreviewView::~CCasebookPrintPreviewView()
{
  Close();
}

BOOL CCasebookPrintPreviewView::Create(wxWindow* parent, const wxRect& rect, long,
                                       std::unique_ptr<CPrintPreviewState>& state)
{
  auto* window = new wxPanel();
  bool made = !m_window && parent && !parent->IsBeingDeleted() &&
              window->Create(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(), wxTAB_TRAVERSAL);
  if (!made)
    delete window;
  CCasebookPrintPreviewBar* bar = nullptr;
  if (made) {
    // The toolkit creates windows only with identifiers below 0x7FFF; the view's is set once it exists.
    window->SetId(kViewId);
    window->SetBackgroundColour(*wxWHITE);
    bar = new CCasebookPrintPreviewBar();
    if (!bar->Create(window)) {
      QLOG(kLogError) << "Failed to create print preview toolbar! Error: " << errno;
      delete bar;
      window->Destroy();
      made = false;
    }
  }
  if (!made) {
    QLOG(kLogError) << "Failed to create print preview view! Error: " << errno;
    return FALSE;
  }
  m_window = window;
  m_bar = bar;
  m_window->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == m_window)
      OnWindowGone();
    event.Skip();
  });
  // The view owns the job from here on.
  const std::unique_ptr<CPrintPreviewState> taken = std::move(state);

  // The preview over the view's printout; without one there is nothing to show.
  m_preview = std::make_unique<CasebookPrintPreview>(taken->printout.release());
  if (!m_preview->IsOk()) {
    Close();
    return FALSE;
  }
  auto* canvas = new EmbeddedPreviewCanvas(m_preview.get(), m_window);
  canvas->SetCommands([this](UINT command) { OnCommand(command); });
  m_canvas = canvas;
  m_preview->SetCanvas(m_canvas);

  // The bar across the top, its buttons to the right; the pages under it.
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_bar, wxSizerFlags().Right());
  sizer->Add(m_canvas, wxSizerFlags(1).Expand());
  m_window->SetSizer(sizer);
  m_window->Layout();
  for (const UINT command : {Commands::kPreviewNumPage, Commands::kPreviewNext, Commands::kPreviewPrev,
                             Commands::kPreviewZoomIn, Commands::kPreviewZoomOut})
    m_window->Bind(
        wxEVT_BUTTON, [this, command](wxCommandEvent&) { OnCommand(command); }, static_cast<int>(command));
  // The Print page's own Print button works on this preview's job.
  m_window->Bind(
      wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, static_cast<int>(Commands::kBackstagePrint));
  m_bar->ShowState(*m_preview);
  m_preview->AdjustScrollbars(m_canvas);
  m_window->Show();
  m_canvas->SetFocus();
  return TRUE;
}

void CCasebookPrintPreviewView::OnCommand(UINT command)
{
  if (!m_preview)
    return;
  switch (command) {
  case Commands::kPreviewNumPage:
    m_preview->SetTwoPages(!m_preview->IsTwoPages());
    break;
  case Commands::kPreviewNext:
    m_preview->GoNext();
    break;
  case Commands::kPreviewPrev:
    m_preview->GoPrevious();
    break;
  case Commands::kPreviewZoomIn:
    m_preview->ZoomIn();
    break;
  case Commands::kPreviewZoomOut:
    m_preview->ZoomOut();
    break;
  default:
    return;
  }
  m_bar->ShowState(*m_preview);
}

void CCasebookPrintPreviewView::OnWindowGone()
{
  // The canvas goes with the window; the preview, and the job its printout ends, go now.
  if (m_canvas)
    m_canvas->SetPreview(nullptr);
  m_preview.reset();
  m_window = nullptr;
  m_bar = nullptr;
  m_canvas = nullptr;
}

void CCasebookPrintPreviewView::Close()
{
  if (!m_window) {
    m_preview.reset();
    return;
  }
  wxWindow* window = m_window;
  OnWindowGone();
  window->Destroy();
}
