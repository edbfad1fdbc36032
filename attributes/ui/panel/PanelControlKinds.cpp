#include "attributes/ui/panel/PanelControlKinds.h"

#include "attributes/propbar/cDef.h"
#include "attributes/ui/panel/kSAEngine.h"
#include "core/app/CEditorInstance.h"
#include "core/base/StringHelpers.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/casebook/ICustomListColl.h"
#include "core/ui/CSpellEditCtrl.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes-symbols/crater/kCrater.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/shape/kShape.h"
#include "ui/controls/OwnerDrawnButton.h"
#include "ui/controls/kColorPicker.h"
#include "ui/controls/kEdit.h"
#include "ui/controls/kIntPatternComboBox.h"
#include "ui/controls/kLinePatternComboBox.h"
#include "ui/controls/kSpinner.h"
#include "wx/WxResources.h"

#include <algorithm>
#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/split.hpp>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Property 21 is a shape's class.
constexpr WORD kClassProperty = 21;
// The icon every plain icon button shows; the colour buttons' icon, which the library lacks.
constexpr UINT kMoreIcon = 3000;
constexpr UINT kColourIcon = 17105;
constexpr UINT kRingIcon = 3031;
constexpr UINT kSplitBitmap = 2023;
// The next-view button of a shape that is not a unit: its own control id, bound to the next-view command.
constexpr UINT kNonUnitRingNextButton = 33138;
constexpr COLORREF kWhite = 0x00FFFFFF;
// The picker index of the fill colour button.
constexpr int kFillPicker = 0;
constexpr int kFirstHighId = 32767;

// The toolkit makes windows only with identifiers below 32767; a higher one is given after creation.
int WindowId(int id)
{
  return id < kFirstHighId ? id : wxID_ANY;
}

RECT ToRect(const wxRect& rect)
{
  return RECT{rect.GetLeft(), rect.GetTop(), rect.GetRight() + 1, rect.GetBottom() + 1};
}

// The icon's place of a button that does not move it: the kit's buttons put it left of the caption.
constexpr auto kIconKept = OwnerDrawnButton::IconPlace::kLeftOfCaption;

// How an icon button is set up after it is made, in this order: theme (a plain face without), font,
// icon, its place against the caption, lighter background under the mouse.
struct ButtonSetUp {
  bool theme = true;
  bool font = true;
  UINT icon = 0;
  OwnerDrawnButton::IconPlace place = OwnerDrawnButton::IconPlace::kRightOfCaption;
  bool hover = true;
};

void SetUpButton(kSAEngine& panel, OwnerDrawnButton& button, const ButtonSetUp& setUp)
{
  button.SetLook(setUp.theme ? OwnerDrawnButton::Look::kThemed : OwnerDrawnButton::Look::kPlain);
  if (setUp.font && panel.GetFont().IsOk())
    button.SetFont(panel.GetFont());
  if (setUp.icon != 0) {
    // A missing icon leaves the button without one.
    const wxIcon icon = LoadIcon(setUp.icon);
    if (icon.IsOk())
      button.SetIcon(wxBitmapBundle(icon));
  }
  button.SetIconPlace(setUp.place);
  if (setUp.hover)
    button.SetHoverColour(RaisedHoverColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
}

// An icon push button of the kind.
void BuildButton(kSAEngine& panel, cDef& item, int id, const ButtonSetUp& setUp, bool caption = true)
{
  wxWindow* made = panel.BuildItem(item, id, [&](const wxRect& rect) -> wxWindow* {
    auto* button = new OwnerDrawnButton(&panel, WindowId(id), caption ? wxString::FromUTF8(item.texti) : wxString(),
                                        rect.GetPosition(), rect.GetSize());
    SetUpButton(panel, *button, setUp);
    return button;
  });
  panel.SetKindControl(item.id, made);
}

// A push-like toggle of the text style or the stripe split: no theme and no font.
void BuildToggle(kSAEngine& panel, cDef& item, int id, UINT icon, bool bitmap)
{
  wxWindow* made = panel.BuildItem(item, id, [&](const wxRect& rect) -> wxWindow* {
    auto* button =
        new OwnerDrawnButton(&panel, WindowId(id), wxString::FromUTF8(item.texti), rect.GetPosition(), rect.GetSize());
    button->SetPushLike(true);
    if (bitmap) {
      // A picture and nothing else: no theme, font or colour change.
      button->SetLook(OwnerDrawnButton::Look::kPlain);
      button->SetIconPlace(kIconKept);
      const wxBitmap picture = LoadBitmap(icon);
      if (picture.IsOk())
        button->SetIcon(wxBitmapBundle(picture));
      return button;
    }
    // The icon and the colour under the mouse only.
    SetUpButton(panel, *button, ButtonSetUp{false, false, icon, kIconKept, true});
    return button;
  });
  panel.SetKindControl(item.id, made);
}

// A check box, automatic or not.
void BuildCheck(kSAEngine& panel, cDef& item, int id)
{
  wxWindow* made = panel.BuildItem(item, id, [&](const wxRect& rect) -> wxWindow* {
    return new wxCheckBox(&panel, WindowId(id), wxString::FromUTF8(item.texti), rect.GetPosition(), rect.GetSize());
  });
  panel.SetKindControl(item.id, made);
}

// A spinner beside its control, which the refresh walks too; it goes with its window.
void AddSpinner(kSAEngine& panel, wxWindow& buddy, int id, UINT message, WPARAM up, WPARAM down, LPARAM lParam)
{
  auto* spinner = new kSpinner;
  if (!spinner->CreateForBuddy(buddy, panel, WindowId(id), message, up, down, lParam)) {
    delete spinner;
    return;
  }
  spinner->SetId(id);
  panel.AddControlId(id);
}

// A numeric edit with its spinner, whose arrows send commands with their own identifiers.
struct NumericEdit {
  int editId;
  int labelId;
  int spinnerId;
  int upId;
  int downId;
};

void BuildNumeric(kSAEngine& panel, cDef& item, const NumericEdit& numeric)
{
  wxWindow* made = panel.BuildItem(
      item, numeric.editId,
      [&](const wxRect& rect) -> wxWindow* {
        auto* edit =
            new wxTextCtrl(&panel, WindowId(numeric.editId), "", rect.GetPosition(), rect.GetSize(), wxBORDER_SUNKEN);
        AddSpinner(panel, *edit, numeric.spinnerId, Messages::kCommand, static_cast<WPARAM>(numeric.upId),
                   static_cast<WPARAM>(numeric.downId), 0);
        return edit;
      },
      numeric.labelId);
  panel.SetKindControl(item.id, made);
}

// A spell-checking text edit.
void BuildTextEdit(kSAEngine& panel, cDef& item, int id)
{
  wxWindow* made = panel.BuildItem(item, id, [&](const wxRect& rect) -> wxWindow* {
    auto* edit = new CSpellEditCtrl;
    if (!edit->Create(0, ToRect(rect), &panel, WindowId(id))) {
      delete edit;
      return nullptr;
    }
    return edit;
  });
  panel.SetKindControl(item.id, made);
}

// A colour button with the colour index of its attribute and the first shape's colour; `keep` leaves
// the button's default colour.
void BuildColour(kSAEngine& panel, cDef& item, int id, int pickerIndex, COLORREF unset, bool keep = false)
{
  wxWindow* made = panel.BuildItem(item, id, [&](const wxRect& rect) -> wxWindow* {
    auto* picker = new kColorPicker(&panel, WindowId(id), rect.GetPosition(), rect.GetSize(), pickerIndex);
    picker->SetLabel(wxString::FromUTF8(item.texti));
    // Choosing none in the fill picker leaves the fills as they are; it never becomes black.
    picker->AcceptNone(pickerIndex == kFillPicker);
    SetUpButton(panel, *picker, ButtonSetUp{true, true, kColourIcon});
    if (!panel.Qry_Shapes().empty() && !keep)
      picker->SetColor(panel.Qry_FirstColour(pickerIndex, unset));
    return picker;
  });
  panel.SetKindControl(item.id, made);
}

// The structure's length and half length share one edit: the first of the two kinds makes it and the
// other names it too, without a place of its own.
void BuildSharedLength(kSAEngine& panel, cDef& item, const NumericEdit& numeric, const char* otherKind)
{
  if (wxWindow* shared = panel.Qry_KindControl(otherKind)) {
    panel.SetKindControl(item.id, shared);
    return;
  }
  BuildNumeric(panel, item, numeric);
}

// A pattern list drops down as high as its entries and two more. The height of a drop-down list's
// window is that of its list, while a toolkit combo keeps its own height and sizes its popup apart.
void FitDropDown(PatternComboBox& combo)
{
  if (combo.GetCount() == 0)
    return;
  combo.SetPopupMaxHeight(static_cast<int>(combo.GetCount() + 2) * combo.MeasureItemHeight());
}

void BuildLinePattern(kSAEngine& panel, cDef& item)
{
  wxWindow* made = panel.BuildItem(
      item, 4223,
      [&](const wxRect& rect) -> wxWindow* {
        auto* combo = new kLinePatternComboBox;
        if (!combo->Create(&panel, WindowId(4223), rect.GetPosition(), rect.GetSize())) {
          delete combo;
          return nullptr;
        }
        combo->Fill();
        FitDropDown(*combo);
        return combo;
      },
      4224);
  panel.SetKindControl(item.id, made);
}

void BuildFillPattern(kSAEngine& panel, cDef& item)
{
  wxWindow* made = panel.BuildItem(item, 4150, [&](const wxRect& rect) -> wxWindow* {
    auto* combo = new kIntPatternComboBox;
    if (!combo->Create(&panel, WindowId(4150), rect.GetPosition(), rect.GetSize())) {
      delete combo;
      return nullptr;
    }
    // Without blended fills.
    combo->Fill(false, false);
    FitDropDown(*combo);
    return combo;
  });
  panel.SetKindControl(item.id, made);
}

// The document-property list the single shape's class names; empty without one.
std::vector<std::string> ContentChoices(const kSAEngine& panel)
{
  std::vector<std::string> choices;
  const kDrawWndContext* context = panel.Qry_Context();
  if (panel.Qry_Shapes().size() != 1 || !context || !context->Qry_EditorInstance())
    return choices;
  const std::string className =
      boost::algorithm::to_upper_copy(panel.Qry_Shapes().front()->Qry_Property(kClassProperty));
  if (!className.empty())
    context->Qry_EditorInstance()->GetDocPropList(className, choices);
  return choices;
}

void BuildContentCombo(kSAEngine& panel, cDef& item)
{
  const std::vector<std::string> choices = ContentChoices(panel);
  // Without choices the plain content edit stands in, under its own kind.
  if (choices.empty()) {
    cDef plain = item;
    plain.id = "text_content";
    BuildTextEdit(panel, plain, 4682);
    item.ctlId = plain.ctlId;
    return;
  }
  wxWindow* made = panel.BuildItem(item, 4681, [&](const wxRect& rect) -> wxWindow* {
    auto* combo =
        new wxComboBox(&panel, WindowId(4681), "", rect.GetPosition(), rect.GetSize(), 0, nullptr, wxCB_DROPDOWN);
    for (const std::string& choice : choices)
      combo->Append(wxString::FromUTF8(choice));
    // The toolkit sizes the drop-down to its entries itself.
    return combo;
  });
  panel.SetKindControl(item.id, made);
}

void BuildImageAttributes(kSAEngine& panel, cDef& item)
{
  wxWindow* made = panel.BuildItem(item, 4233, [&](const wxRect& rect) -> wxWindow* {
    // Three rows high.
    const wxRect tall(rect.x, rect.y, rect.width, 3 * rect.height);
    auto* list = new wxListCtrl(&panel, WindowId(4233), tall.GetPosition(), tall.GetSize(),
                                wxLC_REPORT | wxLC_NO_HEADER | wxLC_HRULES | wxLC_VRULES | wxBORDER_SIMPLE);
    std::vector<std::string> titles;
    boost::algorithm::split(titles, item.texti, [](char c) { return c == '|'; });
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list);
    list->InsertColumn(0, wxString::FromUTF8(titles.empty() ? "" : titles[0]), wxLIST_FORMAT_LEFT, tall.width / 3);
    list->InsertColumn(1, wxString::FromUTF8(titles.size() < 2 ? "" : titles[1]), wxLIST_FORMAT_LEFT,
                       tall.width * 2 / 3 - scrollBar);
    return list;
  });
  panel.SetKindControl(item.id, made);
}

void BuildElementLength(kSAEngine& panel, cDef& item)
{
  panel.SetElementCaption(item.texti);
  wxStaticText* label = nullptr;
  wxRect side;
  wxWindow* made = panel.BuildItem(item, 4632, [&](const wxRect& rect) -> wxWindow* {
    label = new wxStaticText(&panel, WindowId(4632), "", rect.GetPosition(), rect.GetSize(),
                             wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    return label;
  });
  panel.SetKindControl(item.id, made);
  if (!made)
    return;
  // The button sits in the side rectangle and is not one of the refreshed controls.
  const wxRect button = panel.Qry_LastSide();
  auto* more = new OwnerDrawnButton(&panel, WindowId(4631), "", button.GetPosition(), button.GetSize());
  // The icon centred over the empty caption.
  SetUpButton(panel, *more, ButtonSetUp{true, true, kMoreIcon, OwnerDrawnButton::IconPlace::kAboveCaption});
  panel.SetElementButton(more);
}

void BuildDimension(kSAEngine& panel, cDef& item)
{
  const auto& groups = DimensionGroups();
  const auto found = std::find_if(groups.begin(), groups.end(),
                                  [&item](const DimensionGroup& group) { return item.id == group.kind; });
  if (found == groups.end())
    return;
  const DimensionGroup& group = *found;
  std::string measurements;
  panel.Qry_SelectionMeasurements(measurements);
  // Only the measurements the shape has; a multiple selection has none.
  if (GetKeyValue(measurements, group.key, "").empty())
    return;
  wxWindow* made = panel.BuildItem(item, group.editId, [&](const wxRect& rect) -> wxWindow* {
    auto* edit = new kEdit;
    if (!edit->Create(ToRect(rect), &panel, WindowId(group.editId), static_cast<WPARAM>(group.editId))) {
      delete edit;
      return nullptr;
    }
    return edit;
  });
  panel.SetKindControl(item.id, made);
  if (!made)
    return;
  panel.SetDimKey(group.editId, group.key);
  AddSpinner(panel, *made, group.spinnerId, Messages::kSpinnerStep, 1, 2, group.editId);
}

void BuildDescription(kSAEngine& panel, cDef& item)
{
  wxWindow* made = panel.BuildItem(item, 4107, [&](const wxRect& rect) -> wxWindow* {
    const long align = item.flag == 2 ? wxALIGN_RIGHT : wxALIGN_LEFT;
    return new wxStaticText(&panel, WindowId(4107), wxString::FromUTF8(item.texti), rect.GetPosition(), rect.GetSize(),
                            align | wxST_NO_AUTORESIZE);
  });
  panel.SetKindControl(item.id, made);
}

// The single shape's class is "Unit" in any case, and it stands in a ring.
bool IsRingUnit(const kSAEngine& panel, bool unit)
{
  if (panel.Qry_Shapes().size() != 1)
    return false;
  const kShape& shape = *panel.Qry_Shapes().front();
  if (!shape.Qry_IsRingMember())
    return false;
  const bool isUnit = boost::algorithm::iequals(shape.Qry_Property(kClassProperty), "Unit");
  if (unit)
    return isUnit && dynamic_cast<const kRSymb*>(&shape) != nullptr;
  return !isUnit;
}

bool HasCustomLists(const kSAEngine& panel)
{
  const ICasebookDocument* document = panel.Qry_Document();
  if (!document)
    return false;
  const std::shared_ptr<ICustomListColl> lists = document->Qry_CustomListColl();
  return lists && lists->Qry_ListCount() > 0;
}

}  // namespace

const std::vector<DimensionGroup>& DimensionGroups()
{
  static const std::vector<DimensionGroup> groups{
      {"dim_length", "_length_", 4066, 4067},   {"dim_depth", "_depth_", 40732, 40733},
      {"dim_width", "_width_", 4076, 4077},     {"dim_height", "_height_", 4064, 4065},
      {"dim_rcorner", "_rcorner_", 4058, 4059}, {"dim_rotation", "_rotation_", 4072, 4073},
      {"dim_radius", "_radius_", 4070, 4071},   {"dim_ordinate", "_ordinate_", 4068, 4069},
      {"dim_chord", "_chord_", 4056, 4057},     {"dim_nrows", "_rows_", 4075, 4074},
      {"dim_dash", "_dash_", 4060, 4061},       {"dim_gap", "_gap_", 4062, 4063},
      {"dim_pitch", "_pitch_", 4079, 4080}};
  return groups;
}

std::vector<std::pair<std::string, PanelKindBuilder>> PanelControlKindTable()
{
  // Captionless lambdas keep the table one line a kind; the identifiers are the controls' own.
  std::vector<std::pair<std::string, PanelKindBuilder>> table{
      {"text_static", [](kSAEngine& p, cDef& i) { p.BuildStaticText(i, -1, i.flag != 1); }},
      {"dim_text", &BuildDescription},
      {"line_width",
       [](kSAEngine& p, cDef& i) {
         BuildNumeric(p, i, {4228, 4225, 4232, 4231, 4230});
       }},
      {"text_height",
       [](kSAEngine& p, cDef& i) {
         BuildNumeric(p, i, {4683, 4687, 4686, 4685, 4684});
       }},
      {"arrow_width",
       [](kSAEngine& p, cDef& i) {
         BuildNumeric(p, i, {4078, 4691, 4081, 4493, 4494});
       }},
      {"struct_length",
       [](kSAEngine& p, cDef& i) {
         BuildSharedLength(p, i, {40711, 40715, 40714, 40712, 40713}, "struct_half_length");
       }},
      {"struct_half_length",
       [](kSAEngine& p, cDef& i) {
         BuildSharedLength(p, i, {40746, 40750, 40749, 40747, 40748}, "struct_length");
       }},
      {"struct_depth",
       [](kSAEngine& p, cDef& i) {
         BuildNumeric(p, i, {40724, 40728, 40727, 40725, 40726});
       }},
      {"line_pattern", &BuildLinePattern},
      {"fill_pattern", &BuildFillPattern},
      {"fill_patternColor",
       [](kSAEngine& p, cDef& i) {
         wxWindow* made = p.BuildItem(i, 4151, [&](const wxRect& rect) -> wxWindow* {
           auto* picker = new kColorPicker(&p, WindowId(4151), rect.GetPosition(), rect.GetSize(), 3);
           picker->SetLabel(wxString::FromUTF8(i.texti));
           SetUpButton(p, *picker, ButtonSetUp{true, true, kMoreIcon});
           if (!p.Qry_Shapes().empty())
             picker->SetColor(p.Qry_FirstColour(3, kWhite));
           return picker;
         });
         p.SetKindControl(i.id, made);
       }},
      {"text_content", [](kSAEngine& p, cDef& i) { BuildTextEdit(p, i, 4682); }},
      {"text_custom0", [](kSAEngine& p, cDef& i) { BuildTextEdit(p, i, 4692); }},
      {"text_custom1", [](kSAEngine& p, cDef& i) { BuildTextEdit(p, i, 4693); }},
      {"text_custom2", [](kSAEngine& p, cDef& i) { BuildTextEdit(p, i, 4694); }},
      {"text_custom3", [](kSAEngine& p, cDef& i) { BuildTextEdit(p, i, 4695); }},
      {"text_editLeft", [](kSAEngine& p, cDef& i) { BuildTextEdit(p, i, 4689); }},
      {"text_editRight", [](kSAEngine& p, cDef& i) { BuildTextEdit(p, i, 4690); }},
      {"text_contentCombo", &BuildContentCombo},
      {"text_cbDim", [](kSAEngine& p, cDef& i) { BuildCheck(p, i, 4678); }},
      {"text_btnNextPos",
       [](kSAEngine& p, cDef& i) {
         BuildButton(p, i, 4676, {true, true, kMoreIcon});
       }},
      {"text_color",
       [](kSAEngine& p, cDef& i) {
         // A shape without a text component leaves the button's colour as it is.
         const bool noText = !p.Qry_Shapes().empty() && p.Qry_Shapes().front()->Qry_Style().Qry_Text() == nullptr;
         BuildColour(p, i, 4572, 2, 0, noText);
         // Only a shape with a text has a text colour to change.
         if (wxWindow* picker = p.Qry_KindControl(i.id))
           picker->Enable(!p.Qry_Shapes().empty() && !p.Qry_Shapes().front()->GetName().empty());
       }},
      {"text_bold", [](kSAEngine& p, cDef& i) { BuildToggle(p, i, 4674, 3036, false); }},
      {"text_italic", [](kSAEngine& p, cDef& i) { BuildToggle(p, i, 4675, 3037, false); }},
      {"text_underline", [](kSAEngine& p, cDef& i) { BuildToggle(p, i, 4677, 3038, false); }},
      {"flip_frontToBack",
       [](kSAEngine& p, cDef& i) {
         BuildButton(p, i, Commands::kFrontToBack, {true, false, 0, kIconKept});
       }},
      {"flip_topToBottom",
       [](kSAEngine& p, cDef& i) {
         BuildButton(p, i, Commands::kTopToBottom, {true, false, 0, kIconKept});
       }},
      {"flip_ringnext",
       [](kSAEngine& p, cDef& i) {
         if (IsRingUnit(p, true))
           BuildButton(p, i, Commands::kNextView, {true, false, kRingIcon, kIconKept}, false);
       }},
      {"nonunit_ringnext",
       [](kSAEngine& p, cDef& i) {
         if (IsRingUnit(p, false))
           BuildButton(p, i, kNonUnitRingNextButton, {true, true, 0, kIconKept});
       }},
      {"menu_more",
       [](kSAEngine& p, cDef& i) {
         BuildButton(p, i, 4572, {true, true, kMoreIcon});
       }},
      {"custom_list",
       [](kSAEngine& p, cDef& i) {
         if (HasCustomLists(p))
           BuildButton(p, i, 40827, {true, true, 0});
       }},
      {"style_next",
       [](kSAEngine& p, cDef& i) {
         BuildButton(p, i, 33380, {true, true, kMoreIcon});
       }},
      {"btn_remove",
       [](kSAEngine& p, cDef& i) {
         BuildButton(p, i, 4449, {true, true, 0});
       }},
      {"btn_dividerType",
       [](kSAEngine& p, cDef& i) {
         BuildButton(p, i, 4110, {true, true, kMoreIcon, kIconKept});
       }},
      {"arrow_show",
       [](kSAEngine& p, cDef& i) {
         BuildButton(p, i, 4496, {true, true, kMoreIcon});
       }},
      {"arrow_style",
       [](kSAEngine& p, cDef& i) {
         BuildButton(p, i, 4497, {true, true, kMoreIcon});
       }},
      {"fill_color_chooser", [](kSAEngine& p, cDef& i) { BuildColour(p, i, 4572, kFillPicker, kWhite); }},
      {"line_color_chooser", [](kSAEngine& p, cDef& i) { BuildColour(p, i, 4572, 1, 0); }},
      {"stripe_ptrnSplit", [](kSAEngine& p, cDef& i) { BuildToggle(p, i, 4620, kSplitBitmap, true); }},
      {"stripe_ptrn1", [](kSAEngine& p, cDef& i) { BuildButton(p, i, 4618, {.icon = kMoreIcon, .hover = false}); }},
      {"stripe_ptrn2", [](kSAEngine& p, cDef& i) { BuildButton(p, i, 4619, {.icon = kMoreIcon, .hover = false}); }},
      {"struct_elemLength", &BuildElementLength},
      {"struct_dimLnPrtExterior", [](kSAEngine& p, cDef& i) { BuildCheck(p, i, 4633); }},
      {"struct_dimLnPrtInterior", [](kSAEngine& p, cDef& i) { BuildCheck(p, i, 4634); }},
      {"door_show", [](kSAEngine& p, cDef& i) { BuildCheck(p, i, 4635); }},
      {"overheadDoor_show",
       [](kSAEngine& p, cDef& i) {
         BuildButton(p, i, 40742, {true, true, kMoreIcon});
       }},
      {"door_flip",
       [](kSAEngine& p, cDef& i) {
         BuildButton(p, i, 40744, {true, true, kMoreIcon});
       }},
      {"stationln_editMeasurements",
       [](kSAEngine& p, cDef& i) {
         p.SetKindControl(i.id, p.BuildItem(i, 4607, [&](const wxRect& r) -> wxWindow* {
           return new wxButton(&p, WindowId(4607), wxString::FromUTF8(i.texti), r.GetPosition(), r.GetSize());
         }));
       }},
      {"stationln_activate",
       [](kSAEngine& p, cDef& i) {
         p.SetKindControl(i.id, p.BuildItem(i, 4606, [&](const wxRect& r) -> wxWindow* {
           return new wxButton(&p, WindowId(4606), wxString::FromUTF8(i.texti), r.GetPosition(), r.GetSize());
         }));
       }},
      {"mtape_print", [](kSAEngine& p, cDef& i) { BuildCheck(p, i, 4264); }},
      {"snap_st_borders", [](kSAEngine& p, cDef& i) { BuildCheck(p, i, 4241); }},
      {"image_attrib", &BuildImageAttributes},
      {"color_custom0", [](kSAEngine& p, cDef& i) { BuildColour(p, i, 4696, 10, kWhite); }},
      {"color_custom1", [](kSAEngine& p, cDef& i) { BuildColour(p, i, 4697, 11, kWhite); }},
      {"color_custom2", [](kSAEngine& p, cDef& i) { BuildColour(p, i, 4698, 12, kWhite); }},
  };
  for (const DimensionGroup& group : DimensionGroups())
    table.emplace_back(group.kind, &BuildDimension);
  return table;
}
