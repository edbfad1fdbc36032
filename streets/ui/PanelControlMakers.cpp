/*
 * Keeps one process-wide set of three maker functions and supplies plain toolkit versions of them.
 * Callers fetch a copy of the set, test the maker they need and call it; an exchange swaps the
 * whole set and hands back the former one, so it can be restored later. The picker and the spin
 * button report through a callback given at creation, while the width dialog blocks and returns
 * its answer.
 */
#include "streets/ui/PanelControlMakers.h"

#include "core/seams/module/ServiceSlot.h"
#include "geometry/kDgmScale.h"

#include <utility>
#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/spinbutt.h>
#include <wx/textdlg.h>

namespace {
ServiceSlot<PanelControlMakers> gPanelControlMakers;
}  // namespace

PanelControlMakers SetPanelControlMakers(PanelControlMakers services)
{
  return gPanelControlMakers.Exchange(std::move(services));
}

PanelControlMakers GetPanelControlMakers()
{
  return gPanelControlMakers.Get();
}

namespace {
// One above the largest 24-bit colour, 0xFFFFFF, so it never equals a real one.
constexpr int kNoColour = 0x1000000;
// The up-down control rests in the middle of its range, so that both arrows always step.
constexpr int kSpinLowest = 0;
constexpr int kSpinHighest = 2;
constexpr int kSpinRest = 1;

// A colour value is 0x00BBGGRR.
wxColour ToColour(int value)
{
  return wxColour(static_cast<unsigned char>(value & 0xFF), static_cast<unsigned char>((value >> 8) & 0xFF),
                  static_cast<unsigned char>((value >> 16) & 0xFF));
}

// The inverse of ToColour: red 0x12, green 0x34 and blue 0x56 give 0x563412. Alpha is dropped.
int FromColour(const wxColour& colour)
{
  return colour.Red() | (colour.Green() << 8) | (colour.Blue() << 16);
}

// The toolkit's colour picker over the button's place. It cannot choose "no colour".
class ToolkitColourPicker : public IColourPickerControl {
public:
  ToolkitColourPicker(wxWindow& button, std::function<void()> picked)
      : m_picker(
            new wxColourPickerCtrl(button.GetParent(), wxID_ANY, *wxBLACK, button.GetPosition(), button.GetSize())),
        m_picked(std::move(picked))
  {
    button.Hide();
    // The handler captures this object, which must therefore live as long as the control can send
    // events.
    m_picker->Bind(wxEVT_COLOURPICKER_CHANGED, [this](wxColourPickerEvent& event) {
      // Stored before the callback runs, so that the callback can already read the new colour.
      m_colour = FromColour(event.GetColour());
      if (m_picked)
        m_picked();
    });
  }
  wxWindow* Qry_Window() override { return m_picker; }
  int Qry_Colour() const override { return m_colour; }
  void SetColour(int colour) override
  {
    // Kept even when the control cannot show it: after -1 the control still displays its former
    // colour, but Qry_Colour returns -1.
    m_colour = colour;
    if (colour >= 0 && colour != kNoColour)
      m_picker->SetColour(ToColour(colour));
  }

private:
  wxColourPickerCtrl* m_picker;  // owned by the panel's window
  std::function<void()> m_picked;
  int m_colour = kNoColour;
};

wxWindow* MakeSpinButton(wxWindow& buddy, int id, std::function<void(bool up)> step)
{
  // In the parent's client coordinates, which is why the spin button gets the same parent.
  const wxRect rect = buddy.GetRect();
  auto* spin = new wxSpinButton(buddy.GetParent(), id, wxPoint(rect.GetRight() + 2, rect.GetTop()),
                                wxSize(-1, rect.GetHeight()), wxSP_VERTICAL);
  spin->SetRange(kSpinLowest, kSpinHighest);
  spin->SetValue(kSpinRest);
  const auto stepped = [spin, step](bool up) {
    if (step)
      step(up);
    spin->SetValue(kSpinRest);
  };
  spin->Bind(wxEVT_SPIN_UP, [stepped](wxSpinEvent&) { stepped(true); });
  spin->Bind(wxEVT_SPIN_DOWN, [stepped](wxSpinEvent&) { stepped(false); });
  return spin;
}

std::optional<int> AskWidth(wxWindow* parent, const wxRect& at, const std::string& title, const std::string& current,
                            const kDgmScale& scale)
{
  wxTextEntryDialog dialog(parent, wxString::FromUTF8(title), wxString::FromUTF8(title), wxString::FromUTF8(current));
  dialog.SetPosition(at.GetBottomLeft());
  if (dialog.ShowModal() != wxID_OK)
    return std::nullopt;
  int logical = 0;
  // Unreadable text gives the same empty result as Cancel.
  if (!scale.ParseLengthText(dialog.GetValue().utf8_string(), logical, true))
    return std::nullopt;
  return logical;
}
}  // namespace

PanelControlMakers DefaultPanelControlMakers()
{
  PanelControlMakers makers;
  makers.colourPicker = [](wxWindow& button, std::function<void()> picked) -> std::unique_ptr<IColourPickerControl> {
    return std::make_unique<ToolkitColourPicker>(button, std::move(picked));
  };
  makers.spinner = MakeSpinButton;
  makers.widthDialog = AskWidth;
  return makers;
}
