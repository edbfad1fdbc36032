// How a form item paints itself: its prompt in the form entry view, its outline and design caption in
// the form editor, otherwise as a closed figure.
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/settings/CachedSettings.h"
#include "forms/items/formItem.h"
#include "shapes/dc/SDC.h"
#include "shapes/styles/ksText.h"

#include <memory>

namespace {
// The form editor's outline of an item without one, and its caption colour (blue).
constexpr COLORREF kDesignOutline = 0xC0C0C0;
constexpr COLORREF kDesignCaption = 0xFF0000;

// The shape's text component shows the text in the colour; one is made when the style has none.
void ShowText(kCfWrap& shape, const std::string& text, COLORREF colour)
{
  if (shape.Qry_Style().Qry_Text() == nullptr)
    shape.Qry_Style().Exec_AddText(ksText());
  ksText& component = *shape.Qry_Style().Qry_Text();
  component.SetText(text);
  component.SetTextColor(viColor(colour));
}
}  // namespace

void formItem::Draw(SDC& dc)
{
  const std::string value = Qry_Value();
  if (dc.Qry_FormEntryFlag()) {
    Draw_EntryBackground(dc);
    if (const std::string prompt = Qry_Property(kPropPromptText);
        value.empty() && (m_itemFlags & kReadOnly) == 0 && !prompt.empty())
    {
      Draw_Prompt(dc, prompt);
      return;
    }
  }
  if (dc.Qry_EditorFlag() && Qry_HasNoLineColour(dc)) {
    Draw_DesignOutline(dc);
    return;
  }
  kCfWrap::Draw(dc);
}

void formItem::Draw_Prompt(SDC& dc, const std::string& prompt) const
{
  const kGlobals* globals = GetCurrentGlobals();
  if (globals == nullptr)
    return;
  const COLORREF colour = globals->GetSettings().Snapshot()->formItemColors[kFormItemFgPrompt];
  kCfWrap shape(Qry_Bounds());
  shape.SetStyle(Qry_Style());
  shape.Qry_Style().ClearFill();
  shape.Qry_Style().SetLineColor(viColor(viColor::kTransparent));
  shape.SetFlag(kCfWrap::kFlagSet, kTextFitToRect | kTextConstrain, true);
  ShowText(shape, prompt, colour);
  shape.Draw(dc);
}

void formItem::Draw_DesignOutline(SDC& dc) const
{
  std::unique_ptr<kShape> clone = Clone();
  auto* outlined = dynamic_cast<kCfWrap*>(clone.get());
  if (outlined == nullptr)
    return;
  outlined->Qry_Style().SetLineColor(viColor(kDesignOutline));
  ShowText(*outlined, Qry_DesignCaption(), kDesignCaption);
  // The clone paints as the closed figure it is; its own painting would come back here.
  outlined->kCfWrap::Draw(dc);
}

std::string formItem::Qry_DesignCaption() const
{
  const std::string name = Qry_Property(kPropName);
  const std::string label = Qry_Property(kPropLabel);
  std::string caption;
  if (!name.empty())
    caption = name == label ? "Name=Lbl=" + name : "Name=" + name + "; Lbl=" + label;
  else if (!label.empty())
    caption = "Lbl=" + label;
  for (const auto& [number, title] :
       {std::pair{kPropXmlPath, "XmlPath="}, std::pair{kPropOverflowForm, "Overflow Form="}})
    if (const std::string text = Qry_Property(number); !text.empty())
      caption += (caption.empty() ? "" : "\r\n") + std::string(title) + text;
  return caption;
}
