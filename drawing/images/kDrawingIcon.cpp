// The drawing's icon: a bitmap shape rendered from the drawing, turned into an icon symbol with a
// label, copied into a file and given out as Base64 text.
#include "afx/CFile.h"
#include "afx/CMemFile.h"
#include "core/base/Log.h"
#include "core/files/FileHelpers.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/kinds/kBM.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/ShapeFamilyServices.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/styles/ksText.h"

#include <vector>

namespace drawing_icon {
namespace {

constexpr WORD kSymbolIdProperty = 57;
constexpr WORD kChangeCountProperty = 83;
constexpr COLORREF kIconBackground = 0xFFFFFF;
constexpr COLORREF kIconFrame = 0xC0C0C0;
constexpr int kDefaultIconHeight = 100;
// The stand-in of a drawing without an icon has the size of a made icon.
constexpr COLORREF kStandInLine = 0xFF0000;
constexpr COLORREF kStandInFill = 0xFFFFFF;
constexpr BYTE kDefaultHorzAlign = 1;
constexpr BYTE kDefaultVertAlign = 0;

// The icon's picture file in a memory file positioned at its start; false without a bitmap icon.
bool IconFile(const kShape* icon, CMemFile& file)
{
  const auto* bitmap = dynamic_cast<const kBM*>(icon);
  if (!bitmap)
    return false;
  const std::span<const BYTE> picture = bitmap->Qry_Picture();
  if (!picture.empty())
    file.Write(picture.data(), static_cast<UINT>(picture.size()));
  file.SeekToBegin();
  return true;
}

}  // namespace
}  // namespace drawing_icon

GlobalBlock kDrawing::Qry_SizedDib(int width, int height, COLORREF background, COLORREF frame)
{
  return Exec_RenderToDib(m_scale, width, height, background, frame);
}

void kDrawing::Exec_RenderIcon()
{
  const int side = IniReadInt("BaseDrawings", "IconHeight", drawing_icon::kDefaultIconHeight);
  GlobalBlock dib = Qry_SizedDib(side, side, drawing_icon::kIconBackground, drawing_icon::kIconFrame);
  if (dib.IsNull())
    return;
  Exec_SetIcon(std::make_unique<kBM>(dib));
}

void kDrawing::Exec_SetIcon(std::unique_ptr<kBM> icon)
{
  m_icon = std::move(icon);
  if (m_icon)
    m_icon->SetProperty(drawing_icon::kChangeCountProperty, std::to_string(m_history.Qry_ChangeCount()));
}

void kDrawing::Exec_DeleteIcon()
{
  m_icon.reset();
}

std::unique_ptr<kShape> kDrawing::Qry_IconClone() const
{
  if (!dynamic_cast<const kBM*>(m_icon.get()))
    return nullptr;
  std::unique_ptr<kShape> clone = m_icon->Clone();
  if (clone)
    clone->SetFlag(1, ShapeFlag::kIconBorderDraw, false);
  return clone;
}

std::string kDrawing::Qry_IconSymbolId() const
{
  return m_icon ? m_icon->Qry_Property(drawing_icon::kSymbolIdProperty) : std::string();
}

int kDrawing::Exec_CopyIcon(CFile& file) const
{
  CMemFile picture;
  if (!drawing_icon::IconFile(m_icon.get(), picture))
    return 0;
  file.SeekToBegin();
  if (picture.GetLength() > 0)
    CopyFileContents(picture, file, nullptr);
  return 1;
}

std::string kDrawing::Qry_IconBase64() const
{
  CMemFile picture;
  if (!drawing_icon::IconFile(m_icon.get(), picture))
    return {};
  std::string text;
  if (!ReadFileBase64(picture, text)) {
    QLOG(kLogError) << "Failed to get base 64 for icon.";
    return {};
  }
  return text;
}

std::unique_ptr<kShape> kDrawing::Qry_IconShape(const std::string& label, const SIZE& size, const ksText& textStyle)
{
  std::vector<std::unique_ptr<kShape>> members;
  const kShape* propertySource = this;
  if (m_icon) {
    LOGFONT font;
    if (!textStyle.Qry_Font(font))
      InitDefaultLogFont(font);
    // The label's colours as the object icons take them: text colour 1 and background 0 unless the
    // style sets them.
    viColor textColour(1);
    textStyle.Qry_TextColor(textColour);
    viColor background(0);
    textStyle.Qry_BkColor(background);
    BYTE horzAlign = drawing_icon::kDefaultHorzAlign;
    textStyle.Qry_HorzAlign(horzAlign);
    BYTE vertAlign = drawing_icon::kDefaultVertAlign;
    textStyle.Qry_VertAlign(vertAlign);
    std::unique_ptr<kShape> clone = m_icon->Clone();
    if (!clone)
      return nullptr;
    clone->SetFlag(1, ShapeFlag::kIconBorderDraw, true);
    clone->Exec_MoveTo(SPoint(0, 0));
    clone->Exec_AlignTop(0);
    const SRect bounds = clone->Qry_Bounds();
    // Under the clone: its bottom less half the label's height, less its top, less one.
    const auto y = static_cast<std::int32_t>(std::int64_t{bounds.bottom} - size.cy / 2 - bounds.top - 1);
    auto box = std::make_unique<kCfWrap>(SPoint(0, y), size.cx, size.cy);
    kStyle& look = box->Qry_Style();
    look.SetLineColor(static_cast<COLORREF>(-1), 0);
    look.SetFlagBits(kStyle::kFlagNoFill);
    look.SetTextStyle(font, horzAlign, vertAlign, textColour, background, 0)->SetText(label);
    members.push_back(std::move(clone));
    members.push_back(std::move(box));
    propertySource = m_icon.get();
  } else {
    auto standIn = std::make_unique<kCfWrap>(SRect(0, kIconHeight, kIconWidth, 0));
    kStyle& look = standIn->Qry_Style();
    look.SetLineColor(drawing_icon::kStandInLine, 0);
    look.SetLinePattern(0);
    look.SetProfile(0);
    look.SetFill(drawing_icon::kStandInFill, 1, 0);
    members.push_back(std::move(standIn));
  }
  std::unique_ptr<kShape> icon = MakeFamilyIcon(std::move(members));
  if (!icon)
    return nullptr;
  icon->CopyProperties(*propertySource);
  icon->SetProperty(kPropName, m_name);
  return icon;
}
