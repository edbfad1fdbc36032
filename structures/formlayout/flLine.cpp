// The line's data: construction, copies and its stored form, and the layout a command's path
// names above a line or tag.
#include "structures/formlayout/flLine.h"

#include "core/seams/model/IDrawing.h"
#include "core/tables/SerialClassTable.h"
#include "shapes/seams/ICmdMachine.h"
#include "structures/formlayout/IFormLayout.h"

IMPLEMENT_SERIAL(flLine, kShape, SerialSchemaOf("flLine"))

namespace {
// Every record of a line holds the flag word.
constexpr JoinLineForm kLineForm{flLine::kSchema, 1, flLine::kFlagSet};
}  // namespace

flLine::flLine() : flLine(SPoint(0, 0), SPoint(0, 0)) {}

flLine::flLine(const SPoint& start, const SPoint& end) : JoinLineShape(kLineForm, start, end) {}

flLine::flLine(const flLine& other) = default;

std::unique_ptr<kShape> flLine::Clone() const
{
  return std::make_unique<flLine>(*this);
}

IFormLayout* FormLayoutOnPath(ICmdMachine& machine)
{
  auto* drawing = dynamic_cast<kShape*>(machine.Qry_Drawing());
  std::vector<DWORD>& path = machine.Qry_IdPath();
  if (drawing == nullptr || path.size() < 2)
    return nullptr;
  return dynamic_cast<IFormLayout*>(drawing->Qry_FindByIdDeep(path.data(), 0, static_cast<int>(path.size()) - 1));
}
