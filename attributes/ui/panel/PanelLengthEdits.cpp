// The attribute panel's typed values: the length and point-size edits with their spin buttons, and
// the dimension edits. What a text means is decided without windows (LengthEdits); here the decision
// meets the edit, the selected shapes and the keyboard focus.
#include "attributes/panelvalues/CommonValues.h"
#include "attributes/panelvalues/LengthEdits.h"
#include "attributes/panelvalues/StyleValues.h"
#include "attributes/ui/panel/kSAEngine.h"
#include "core/base/StringHelpers.h"
#include "core/commands/WindowMessages.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"
#include "geometry/figures/input/IDrawingWindow.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "platform/afx/MessageBox.h"
#include "platform/wx/MessageEvent.h"
#include "shapes/kinds/kMultShapePath.h"
#include "shapes/shape/kShape.h"
#include "streets/components/kStComp.h"
#include "ui/controls/kEdit.h"

#include <array>
#include <wx/app.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

namespace {

// The messages when a text cannot be read: a width, a text height, a dimension.
constexpr UINT kWidthFormatString = 5498;
constexpr UINT kFontSizeFormatString = 5494;
constexpr UINT kDimensionFormatString = 5492;

}  // namespace

// The position of a row is part of its contract: the Exec_Apply wrappers below pick their row by
// index 0 to 5, so a new row belongs at the end, and moving one would make a wrapper edit another
// attribute.
const std::array<LengthEditRow, 6>& LengthEditRows()
{
  static const std::array<LengthEditRow, 6> rows{{
      {LengthEditKind::kLineWidth, "line_width", 4228, 4231, 4230, true},
      {LengthEditKind::kElementLength, "struct_length", 40711, 40712, 40713, false},
      {LengthEditKind::kHalfElementLength, "struct_half_length", 40746, 40747, 40748, false},
      {LengthEditKind::kElementDepth, "struct_depth", 40724, 40725, 40726, false},
      {LengthEditKind::kEndMarkWidth, "arrow_width", 4078, 4493, 4494, true},
      {LengthEditKind::kTextHeight, "text_height", 4683, 4685, 4684, false},
  }};
  return rows;
}

bool kSAEngine::Exec_ApplyLineWidth(int step)
{
  return Exec_ApplyLength(LengthEditRows()[0], step);
}
bool kSAEngine::Exec_ApplyElementLength(int step)
{
  return Exec_ApplyLength(LengthEditRows()[1], step);
}
bool kSAEngine::Exec_ApplyHalfElementLength(int step)
{
  return Exec_ApplyLength(LengthEditRows()[2], step);
}
bool kSAEngine::Exec_ApplyElementDepth(int step)
{
  return Exec_ApplyLength(LengthEditRows()[3], step);
}
bool kSAEngine::Exec_ApplyEndMarkWidth(int step)
{
  return Exec_ApplyLength(LengthEditRows()[4], step);
}
bool kSAEngine::Exec_ApplyTextHeight(int step)
{
  return Exec_ApplyLength(LengthEditRows()[5], step);
}

// Gives the text that stands for the selection's value of one kind. With firstOnly false the text
// is empty as soon as the shapes disagree; with firstOnly true the equality test is skipped and
// the collected value is formatted regardless. Exec_ApplyLength needs both forms, the first before
// a change and the second after it.
std::string kSAEngine::Qry_LengthValueText(LengthEditKind kind, bool firstOnly) const
{
  const PanelSelection selection = Qry_Selection();
  const StyleValues values = CollectStyleValues(selection);
  const bool lineEqual = firstOnly || (values.equal & kEqualLineWidth) != 0;
  const bool markEqual = firstOnly || (values.equal & kEqualEndMarkWidth) != 0;
  const bool heightEqual = firstOnly || (values.equal & kEqualTextHeight) != 0;
  switch (kind) {
  case LengthEditKind::kLineWidth:
    return lineEqual ? m_scale.FormatLengthAuto(values.lineWidth) : std::string();
  case LengthEditKind::kEndMarkWidth:
    return markEqual ? m_scale.FormatLengthAuto(values.endMarkWidth) : std::string();
  case LengthEditKind::kElementLength: {
    const CommonValue<int> length = CommonElementLength(selection);
    return firstOnly || length.equal ? m_scale.FormatLengthAuto(length.value) : std::string();
  }
  case LengthEditKind::kHalfElementLength: {
    const CommonValue<int> length = CommonElementLength(selection);
    // Integer division drops the odd unit: a length of 101 is shown as the text for 50.
    return firstOnly || length.equal ? m_scale.FormatLengthAuto(length.value / 2) : std::string();
  }
  case LengthEditKind::kElementDepth: {
    const CommonValue<int> depth = CommonElementDepth(selection);
    return firstOnly || depth.equal ? m_scale.FormatLengthAuto(depth.value) : std::string();
  }
  case LengthEditKind::kTextHeight:
    // The collected height is already a text, so it bypasses the scale's formatting.
    return heightEqual ? values.textHeight : std::string();
  }
  return {};
}

// Reads the edit, lets LengthEdits decide what the text or the spin step means, then writes back
// and applies the result. A step of 0 stands for typed text. False means the text was not usable,
// and the caller chooses the reaction: a lost focus leads to RefuseText, a spin to
// FocusDrawingWindow. True also covers a usable text with nothing to send.
bool kSAEngine::Exec_ApplyLength(const LengthEditRow& row, int step)
{
  // The lookup checks the identifier as well as the kind name, so a row finds nothing when the
  // control under its name has another number.
  auto* edit = dynamic_cast<wxTextCtrl*>(MemberUnder(row.kindName, row.editId));
  // Without its edit the text height counts as handled, while every other row reports failure.
  if (!edit)
    return row.kind == LengthEditKind::kTextHeight;
  const std::string text = edit->GetValue().utf8_string();
  const std::string current = Qry_LengthValueText(row.kind, false);
  EditDecision decision;
  // Text heights are read in the panel's big unit, all other lengths in its small one.
  switch (row.kind) {
  case LengthEditKind::kTextHeight:
    decision = DecideTextHeight(m_scale, step, text, m_units.big, current);
    break;
  case LengthEditKind::kHalfElementLength:
    decision = DecideHalfLengthEdit(m_scale, step, text, m_units.small, current);
    break;
  default:
    decision = DecideLengthEdit(m_scale, step, text, m_units.small, current);
    break;
  }
  if (!decision.usable)
    return false;
  // This comes before the test for sending, so a rewritten text appears even when no command
  // follows. ChangeValue raises no text event, which SetValue would.
  if (decision.shown != text)
    edit->ChangeValue(wxString::FromUTF8(decision.shown));
  if (!decision.send)
    return true;
  if (row.kind == LengthEditKind::kTextHeight) {
    ApplyAttribute("FONTHEIGHT", decision.valueText, "", "", decision.value);
    return true;
  }
  // The full and the half element length both end in ELEMSIZE; no separate attribute exists for
  // the half.
  ApplyAttribute(row.kind == LengthEditKind::kElementDepth   ? "ELEMSIZEDEPTH"
                 : row.kind == LengthEditKind::kLineWidth    ? "LINEWIDTH"
                 : row.kind == LengthEditKind::kEndMarkWidth ? "AR_WIDTH"
                                                             : "ELEMSIZE",
                 "", "", "", decision.value);
  // The edit shows what the first shape accepted, which may differ from what was typed.
  const std::string accepted = Qry_LengthValueText(row.kind, true);
  // The comparison is with the decided text, not the typed one, because that is what the edit
  // holds by now.
  if (accepted != decision.shown)
    edit->ChangeValue(wxString::FromUTF8(accepted));
  return true;
}

// The counterpart of Exec_ApplyLength for dimension edits, with the same meaning of step and
// result, except that a missing edit is always a failure.
bool kSAEngine::Exec_ApplyDimension(wxTextCtrl* edit, const std::string& key, int step)
{
  if (!edit)
    return false;
  // The decision reads m_measurements, so they may be emptied only after it.
  const EditDecision decision =
      DecideDimension(m_scale, step, edit->GetValue().utf8_string(), key, m_measurements, m_units.big);
  if (!decision.usable)
    return false;
  if (!decision.send)
    return true;
  const std::string action = GetKeyValue(m_actions, key, "");
  // A single street component other than its dash and gap is changed through its one path.
  auto* component = m_shapes.size() == 1 ? dynamic_cast<kStComp*>(m_shapes.front()) : nullptr;
  if (component && key != "_dash_" && key != "_gap_") {
    // With no path or several there is no single target; the edit is then reported as handled, so
    // no message appears and nothing changes.
    if (m_paths.Qry_Count() != 1)
      return true;
    const kMultShapePath::Path* path = m_paths.Qry_FirstPath();
    if (!path || path->empty())
      return true;
    // The pointer leads into m_paths; the copy stays valid should the command alter that
    // collection.
    const kMultShapePath::Path copy = *path;
    m_measurements.clear();
    const int id = static_cast<int>(component->Qry_Id());
    // The two calls order their arguments differently: for a width the identifier is fourth and
    // the value last, for other dimensions the value is fourth and the identifier last.
    if (key == "_width_")
      ApplyToPath(copy, "SETREGIONWIDTH", "", id, "", decision.value);
    else
      ApplyToPath(copy, "SETDIMENSION", key, decision.value, action, id);
    return true;
  }
  // Emptied, the measurements make the next idle pass rewrite every dimension edit.
  m_measurements.clear();
  ApplyAttribute("SETDIMENSION", "", key, action, decision.value);
  return true;
}

void kSAEngine::OnDimKillFocus(WPARAM editId, LPARAM)
{
  const auto found = m_dimKeys.find(static_cast<int>(editId));
  auto* edit = dynamic_cast<kEdit*>(FindWindow(static_cast<int>(editId)));
  // An edit without a key, or with an empty one, has no dimension to change and is passed over
  // silently.
  if (found == m_dimKeys.end() || found->second.empty() || !edit)
    return;
  if (!Exec_ApplyDimension(edit, found->second, 0))
    RefuseText(*edit, kDimensionFormatString);
}

void kSAEngine::OnDimSpin(WPARAM step, LPARAM editId)
{
  const auto found = m_dimKeys.find(static_cast<int>(editId));
  auto* edit = dynamic_cast<kEdit*>(FindWindow(static_cast<int>(editId)));
  if (found == m_dimKeys.end() || found->second.empty() || !edit)
    return;
  // A failed spin shows no message and does not hold the user in the edit, unlike a failed typed
  // text.
  if (!Exec_ApplyDimension(edit, found->second, static_cast<int>(step)))
    FocusDrawingWindow();
}

void kSAEngine::FocusDrawingWindow()
{
  if (m_ctx && m_ctx->Qry_Window())
    m_ctx->Qry_Window()->SetKeyboardFocus();
}

void kSAEngine::RefuseText(wxTextCtrl& edit, UINT message)
{
  // One refusal at a time: two edits refusing the focus to each other would otherwise loop.
  if (m_refusing)
    return;
  // Set before the message box opens, since the box takes the focus itself and may trigger another
  // refusal.
  m_refusing = true;
  if (IsMessageDisplayOn())
    AfxMessageBox(LoadResString(message), MB_OK);
  // After the focus change under way has finished; taking it back inside it loses to the toolkit.
  const int id = edit.GetId();
  // The identifier is captured rather than the edit, which may be destroyed before this runs; the
  // lookup then finds nothing, yet the flag is still cleared and later refusals work.
  CallAfter([this, id] {
    m_refusing = false;
    if (auto* back = dynamic_cast<wxTextCtrl*>(FindWindow(id))) {
      back->SetFocus();
      back->SelectAll();
      back->ShowPosition(back->GetLastPosition());
    }
  });
}

// The controls must exist before this runs, because a row whose edit is not found gets no focus
// handler.
void kSAEngine::BindLengthEdits()
{
  for (const LengthEditRow& row : LengthEditRows()) {
    auto* edit = dynamic_cast<wxTextCtrl*>(MemberUnder(row.kindName, row.editId));
    if (!edit)
      continue;
    const UINT message = row.kind == LengthEditKind::kTextHeight ? kFontSizeFormatString : kWidthFormatString;
    edit->Bind(wxEVT_KILL_FOCUS, [this, row, edit, message](wxFocusEvent& event) {
      // Skipping lets the toolkit do its own focus handling, which native text controls depend on.
      event.Skip();
      // A panel or window going away takes its edits' focus with it (late, under GTK): the user left
      // nothing, and the selected shapes may be gone already.
      wxWindow* top = wxGetTopLevelParent(this);
      if (IsBeingDeleted() || edit->IsBeingDeleted() || (top && wxTheApp && wxTheApp->IsScheduledForDestruction(top)))
        return;
      if (!Exec_ApplyLength(row, 0))
        RefuseText(*edit, message);
    });
  }
  Bind(EVT_POSTED_MESSAGE, [this](MessageEvent& event) {
    switch (event.Message()) {
    case Messages::kIdleUpdate:
      Ntfy_Idle(event.WParam(), event.LParam());
      return;
    case Messages::kDrawingChanged:
      Ntfy_AttributesChanged(event.WParam(), event.LParam());
      return;
    case Messages::kSpinnerStep:
      OnDimSpin(event.WParam(), event.LParam());
      return;
    case Messages::kEditLostFocus:
      OnDimKillFocus(event.WParam(), event.LParam());
      return;
    case Messages::kCommand:
      // Only a command matching a spin button of some row is consumed; others go on to further
      // handlers.
      if (OnLengthSpin(static_cast<int>(event.WParam())))
        return;
      break;
    default:
      break;
    }
    event.Skip();
  });
}

// Translates a spin button's command into a step for its row. The result says whether the command
// belonged to a row, not whether the value could be applied.
bool kSAEngine::OnLengthSpin(int command)
{
  // Person and vehicle drawings draw thin lines: their widths step by tenths.
  const bool tenths = m_sceneType == 2 || m_sceneType == 5;
  for (const LengthEditRow& row : LengthEditRows()) {
    if (command != row.upId && command != row.downId)
      continue;
    const bool up = command == row.upId;
    // In scene type 2 the up button of the line width gives step 5 and its down button 6; the text
    // height, not marked for tenths, still gives 3 and 4 there.
    const int step = row.tenthsOnThinScenes && tenths ? (up ? 5 : 6) : (up ? 3 : 4);
    if (!Exec_ApplyLength(row, step))
      FocusDrawingWindow();
    return true;
  }
  return false;
}
