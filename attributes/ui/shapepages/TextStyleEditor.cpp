/*
 * Edits the text style of the object a page targets. Exec_Init must come first: it gives the
 * object a text style of its own, on which the setters depend, and loads the members from the
 * style merged along the path. Each setter changes the object's own text, keeps the matching
 * member in step and ends in Changed, which passes the style on to the object's parts and repaints
 * the preview. Without an own text the setters do nothing. Exec_RestoreDefaults rebuilds the own
 * text from the parent's merged style.
 */
#include "attributes/ui/shapepages/TextStyleEditor.h"

#include "afx/MessageBox.h"
#include "core/base/MathUtil.h"
#include "core/base/StringHelpers.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/kDgmScale.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes-symbols/symbol/kLinkSymb.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksText.h"

#include <algorithm>

namespace {

constexpr UINT kPointsWord = 6110;
constexpr int kSmallestPoints = 4;
constexpr LONG kTwipsPerPoint = 20;
// The smallest logical height; anything below 2 becomes it.
constexpr LONG kSmallestLogical = 1;

// The merged text style along the path: font (the default font when nothing sets one) and the
// alignments (centred when not set).
struct EffectiveText {
  LOGFONT font{};
  BYTE horzAlign = 1;
  BYTE vertAlign = 1;
  viColor textColour{0};
  viColor backgroundColour{viColor::kNotSet};
  BYTE widthMode = 2;
};

EffectiveText ReadEffective(kDrawing& drawing, const std::vector<DWORD>& path)
{
  EffectiveText effective;
  ksText merged;
  if (drawing.Qry_TextStyle(path, merged)) {
    if (!merged.Qry_Font(effective.font))
      InitDefaultLogFont(effective.font);
    merged.Qry_HorzAlign(effective.horzAlign);
    merged.Qry_VertAlign(effective.vertAlign);
    merged.Qry_TextColor(effective.textColour);
    merged.Qry_BkColor(effective.backgroundColour);
    effective.widthMode = merged.Qry_BreakMode();
  } else {
    InitDefaultLogFont(effective.font);
  }
  return effective;
}

}  // namespace

TextStyleEditor::TextStyleEditor(ShapePageTarget& target, double* textZoom) : m_target(target), m_textZoom(textZoom) {}

ksText* TextStyleEditor::OwnText() const
{
  kShape* object = m_target.Qry_Object();
  return object != nullptr ? object->Qry_Style().Qry_Text() : nullptr;
}

bool TextStyleEditor::Exec_Init()
{
  kShape* object = m_target.Qry_Object();
  if (object == nullptr)
    return false;
  // An existing own text is left alone; otherwise the new one starts from the merged look, so font
  // and alignment do not jump when it takes over.
  if (object->Qry_Style().Qry_Text() == nullptr) {
    const EffectiveText effective = ReadEffective(*m_target.Qry_Drawing(), m_target.Qry_Path());
    object->Qry_Style().Exec_EnsureText(effective.font, effective.horzAlign, effective.vertAlign);
  }
  Exec_Reload();
  return true;
}

void TextStyleEditor::Exec_Reload()
{
  if (m_target.Qry_Object() == nullptr)
    return;
  const EffectiveText effective = ReadEffective(*m_target.Qry_Drawing(), m_target.Qry_Path());
  m_font = effective.font;
  m_horzAlign = effective.horzAlign;
  m_vertAlign = effective.vertAlign;
  m_widthMode = effective.widthMode;
  m_textColour = effective.textColour.Qry_RGB();
  m_backgroundColour = effective.backgroundColour.Qry_RGB();
  m_sizeText = Qry_SizeTextOf(m_font.lfHeight);
}

std::string TextStyleEditor::Qry_SizeTextOf(LONG height) const
{
  // The sign carries the unit: a positive height is in the drawing's logical units, while zero or
  // below counts twentieths of a point.
  if (height > 0)
    return m_target.Qry_Drawing()->Qry_Scale().FormatLogical(height, Qry_IsMetricUnits());
  // Twentieths of a point: whole points plainly, others with one decimal.
  const long twips = -static_cast<long>(height);
  // A height of -240 gives 240 / 20, shown as 12; -210 leaves a remainder of 10 and is shown as
  // 10.5.
  const std::string points = twips % kTwipsPerPoint == 0 ? std::to_string(twips / kTwipsPerPoint)
                                                         : FormatFixed(static_cast<double>(twips) / kTwipsPerPoint, 1);
  return points + " " + LoadResString(kPointsWord);
}

std::int32_t TextStyleEditor::Qry_SizeUnit() const
{
  return Qry_TypedLengthUnit();
}

bool TextStyleEditor::Exec_CommitSize(int step)
{
  // Having nothing to edit counts as success, so the caller is not told of a bad entry.
  if (OwnText() == nullptr)
    return true;
  const kDgmScale& scale = m_target.Qry_Drawing()->Qry_Scale();
  const kDgmScale::UnitWords words = kDgmScale::TypedUnitWords();
  std::string display;
  std::string plain;
  // Work goes on in a copy; a failed parse returns with m_font and the object's text unchanged.
  LOGFONT font = m_font;
  // Points are tried first, and only text that is not taken as a point size is parsed as a length.
  if (scale.StepPointSizeText(step, m_sizeText, display, plain, kLargestPoints, words.pointWords)) {
    // A plain value of 2 is raised to 4 and stored as -80; the minus sign marks it as points for
    // Qry_SizeTextOf.
    const double points = std::clamp(AtofClassic(plain), double{kSmallestPoints}, double{kLargestPoints});
    font.lfHeight = -RoundToInt(points * kTwipsPerPoint);
    m_sizeText = display;
  } else {
    kDgmScale::ParsedLength parsed;
    if (!scale.ParseLength(step, m_sizeText, Qry_SizeUnit(), parsed, true, words)) {
      // Only leaving the field brings up the help message; other steps just return false.
      if (step == kCommitOnLeave && IsMessageDisplayOn())
        AfxMessageBox(LoadResString(kSizeHelpMessage));
      return false;
    }
    // A parsed 0 or negative length becomes 1, which keeps the height positive; otherwise it would
    // read as points.
    font.lfHeight = parsed.logical < 2 ? kSmallestLogical : parsed.logical;
    m_sizeText = scale.FormatLength(font.lfHeight);
  }
  StoreFont(font);
  return true;
}

void TextStyleEditor::StoreFont(const LOGFONT& font)
{
  ksText* text = OwnText();
  if (text == nullptr)
    return;
  text->SetFont(font);
  m_font = font;
  Changed();
}

void TextStyleEditor::Changed()
{
  if (kShape* object = m_target.Qry_Object())
    object->Exec_ApplyStyleToParts();
  m_target.Exec_Repaint();
}

void TextStyleEditor::Exec_SetFace(const std::string& face)
{
  // SetFont is given a whole font record, so each font change starts from m_font to carry the
  // other attributes over.
  LOGFONT font = m_font;
  SetLogFontFace(font, face);
  StoreFont(font);
}

void TextStyleEditor::Exec_ToggleBold()
{
  LOGFONT font = m_font;
  // Every weight from FW_BOLD (700) up counts as bold: 900 drops to 400, while 600 rises to 700.
  font.lfWeight = font.lfWeight >= FW_BOLD ? FW_NORMAL : FW_BOLD;
  StoreFont(font);
}

void TextStyleEditor::Exec_ToggleItalic()
{
  LOGFONT font = m_font;
  font.lfItalic = font.lfItalic != 0 ? 0 : 1;
  StoreFont(font);
}

void TextStyleEditor::Exec_ToggleUnderline()
{
  LOGFONT font = m_font;
  font.lfUnderline = font.lfUnderline != 0 ? 0 : 1;
  StoreFont(font);
}

void TextStyleEditor::Exec_SetHorzAlign(BYTE align)
{
  ksText* text = OwnText();
  if (text == nullptr)
    return;
  text->SetHorzAlign(align);
  // The cached lines were laid out for the old alignment.
  text->DropLayout();
  m_horzAlign = align;
  Changed();
}

void TextStyleEditor::Exec_SetVertAlign(BYTE align)
{
  ksText* text = OwnText();
  if (text == nullptr)
    return;
  text->SetVertAlign(align);
  text->DropLayout();
  m_vertAlign = align;
  Changed();
}

void TextStyleEditor::Exec_ToggleWidthMode()
{
  ksText* text = OwnText();
  if (text == nullptr)
    return;
  // The current mode is read from the text rather than from m_widthMode; 1 becomes 2 and any other
  // value becomes 1.
  m_widthMode = text->Qry_BreakMode() == 1 ? 2 : 1;
  text->SetBreakMode(m_widthMode);
  text->DropLayout();
  Changed();
}

void TextStyleEditor::Exec_PickColour(int picker, COLORREF rgb)
{
  ksText* text = OwnText();
  if (text == nullptr)
    return;
  if (picker == kTextPicker) {
    text->SetTextColor(viColor(rgb, 0));
    m_textColour = rgb;
  } else if (picker == kBackgroundPicker) {
    text->SetTextBkColor(viColor(rgb, 0));
    m_backgroundColour = rgb;
  } else {
    return;
  }
  Changed();
}

bool TextStyleEditor::Qry_EditTextEnabled() const
{
  if (m_target.Qry_Path().size() < 2)
    return false;
  kShape* object = m_target.Qry_Object();
  if (object == nullptr || dynamic_cast<const kLinkSymb*>(object) != nullptr)
    return false;
  // A line with a nonzero dimension flag is refused; shapes that are not lines pass.
  const kLnWrap* line = object->Qry_AsLnWrap();
  return line == nullptr || line->Qry_DimensionFlag() == 0;
}

void TextStyleEditor::Exec_EditText()
{
  kShape* object = m_target.Qry_Object();
  if (object == nullptr || !Qry_EditTextEnabled())
    return;
  // With no setting stored the default 1 picks the simple dialog; only the other one receives the
  // zoom.
  if (IniReadInt("Visual", "SimpleTextEdit", 1) != 0)
    RunEditShapeTextDialog(*m_target.Qry_Drawing(), *object, m_target.Qry_Path());
  else
    RunEditTextDialog(*m_target.Qry_Drawing(), *object, m_target.Qry_Path(), m_textZoom);
  m_target.Exec_Repaint();
}

void TextStyleEditor::Exec_RestoreDefaults()
{
  kShape* object = m_target.Qry_Object();
  if (object == nullptr || m_target.Qry_Parent() == nullptr)
    return;
  const ksText* own = object->Qry_Style().Qry_Text();
  // The string is copied before Exec_RemoveText, after which own must not be used.
  const std::string kept = own != nullptr ? own->Qry_String() : std::string();
  object->Qry_Style().Exec_RemoveText();
  // Read along the parent's path, so the object's removed settings have no part in it; for a layer
  // that path is empty and means the drawing.
  const EffectiveText parent = ReadEffective(*m_target.Qry_Drawing(), m_target.Qry_ParentPath());
  ksText* text = object->Qry_Style().Exec_EnsureText(parent.font, parent.horzAlign, parent.vertAlign);
  // A shape keeps what it says; a layer's text belongs to nobody else.
  if (!m_target.Qry_ParentPath().empty())
    text->SetText(kept);
  object->Exec_ApplyStyleToParts();
  Exec_Reload();
  m_target.Exec_Repaint();
}
