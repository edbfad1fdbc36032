#include "drawing/tests/LayerFakes.h"

#include "core/tables/SerialClassTable.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/IconFakes.h"
#include "shapes/events/kBroadcastResources.h"

#include <stdexcept>

IMPLEMENT_SERIAL(FakeMember, kShape, 1)
IMPLEMENT_SERIAL(formItem, FakeMember, 1)
IMPLEMENT_SERIAL(fiFormRow, formItem, 1)
IMPLEMENT_SERIAL(kLinkSymb, FakeMember, SerialSchemaOf("kLinkSymb"))
IMPLEMENT_SERIAL(kRSymb, FakeMember, SerialSchemaOf("kRSymb"))
IMPLEMENT_SERIAL(kLnSymb, FakeMember, SerialSchemaOf("kLnSymb"))
IMPLEMENT_SERIAL(kArtic, FakeMember, SerialSchemaOf("kArtic"))
IMPLEMENT_SERIAL(kIcon, FakeMember, SerialSchemaOf("kIcon"))

namespace {
// Pads to six digits; a Windows colour keeps red in its low byte, so pure red reads 0000FF.
std::string Hex(std::uint32_t value)
{
  char text[16];
  std::snprintf(text, sizeof text, "%06X", value);
  return text;
}

// The pen colour and pattern and the brush colour and style now.
std::string StateText(SDC& dc)
{
  SDCStateTarget target(dc);
  kPenRecord pen;
  target.Qry_Pen(pen);
  LOGBRUSH brush{};
  target.Qry_Brush(brush);
  return "pen " + Hex(pen.pen.lopnColor) + " pattern " + std::to_string(pen.pattern) + " brush " + Hex(brush.lbColor) +
         " style " + std::to_string(brush.lbStyle);
}
}  // namespace

void LoggingGrip::Draw(FigureDrawContext& dc) const
{
  // The cast requires the context to be an SDC; without a log the grip does nothing.
  if (m_log != nullptr)
    m_log->push_back("grip " + std::to_string(m_owner) + " " + StateText(static_cast<SDC&>(dc)));
}

void FakeMember::Draw(SDC&)
{
  // Noted before the throw, so the log shows that a failing member's draw was reached.
  Note("draw");
  if (throwOnDraw)
    throw std::runtime_error("member failed");
}

void FakeMember::Draw_Handles(SDC& dc)
{
  Note("outline " + StateText(dc) + " of");
}

void FakeMember::Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources)
{
  const std::string layer = resources.layer != nullptr ? GetLayerName(*resources.layer) : std::string("none");
  Note(key + "(" + data + ") in " + layer + " to");
}

std::vector<DWORD> MemberIds(const kLayer& layer)
{
  std::vector<DWORD> ids;
  for (const auto& member : layer.Qry_Shapes().Qry_Members())
    ids.push_back(member->Qry_Id());
  return ids;
}
