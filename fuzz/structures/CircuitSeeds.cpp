// Circuits in a shape collection, with their wires and elements, and the drops a circuit takes.

#include "afx/CArchive.h"
#include "core/display/DragRecord.h"
#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes-symbols/linear/kLnShadow.h"
#include "shapes-symbols/linear/kLnSymb.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/collections/kShapeColl.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/shape/kShape.h"
#include "structures/circuits/ceElement.h"
#include "structures/circuits/ceInline.h"
#include "structures/circuits/ceWire.h"
#include "structures/circuits/kCircuit.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace seeds {

namespace {

// A circuit turned by 0.4 radians: a T of wires (the stem's end on the bar gives a junction) with an
// element on the bar, a zero-length wire and a flipped element of no wire.
void CircuitSeeds()
{
  std::vector<std::unique_ptr<kShape>> wires;
  for (const auto& [from, to] :
       {std::pair(SPoint(0, 0), SPoint(4000, 0)), std::pair(SPoint(2000, 0), SPoint(2000, 3000)),
        std::pair(SPoint(0, 3000), SPoint(0, 3000))})
  {
    auto wire = std::make_unique<ceWire>(from, to);
    wire->Qry_Style().SetProfile(40);
    wire->SetProperty(34, "25");
    wires.push_back(std::move(wire));
  }
  auto circuit = std::make_unique<kCircuit>(wires);
  circuit->Qry_Members().AddTail(std::make_unique<ceElement>(1, olLn(SPoint(0, 0), SPoint(4000, 0)), 0.3, 600.0));
  auto orphan = std::make_unique<ceElement>(9, olLn(SPoint(5, 5), SPoint(5, 5)), 0.5, 80.0);
  orphan->SetFlag(ceElement::kFlagSet, ceElement::kFlipped, true);
  circuit->Qry_Members().AddTail(std::move(orphan));
  circuit->SetRotation(0.4);
  circuit->Exec_Recalc();
  kShapeColl coll;
  coll.AddTail(std::move(circuit));
  Put("shape_coll", "circuit_t", Archived([&](CArchive& ar) { coll.Serialize(ar); }));
}

// A circuit of one wire with an inline element carrying a two-stroke line symbol (flipped front to
// back) and one without a symbol; then the same circuit with the second element's symbol record a
// reference to the first element's symbol, which the owning read refuses.
void InlineElementSeeds()
{
  const kLnWrap axis(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  std::vector<std::unique_ptr<kShape>> strokes;
  for (const std::int32_t offset : {30, -10}) {
    auto stroke = std::make_unique<kLnShadow>(axis, offset);
    stroke->SetFlag(1, ShapeFlag::kLnSymbFillBound, true);
    strokes.push_back(std::move(stroke));
  }
  auto symbol = std::make_unique<kLnSymb>(std::move(strokes), std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  std::vector<std::unique_ptr<kShape>> wires;
  wires.push_back(std::make_unique<ceWire>(SPoint(0, 0), SPoint(4000, 0)));
  auto circuit = std::make_unique<kCircuit>(wires);
  const olLn bar(SPoint(0, 0), SPoint(4000, 0));
  auto resistor = std::make_unique<ceInline>(1, bar, 0.3, 600.0, std::move(symbol));
  resistor->SetFlag(ceElement::kFlagSet, ceElement::kFlipped, true);
  const kLnSymb* shared = resistor->Qry_Symbol();
  circuit->Qry_Members().AddTail(std::move(resistor));
  // A length no other field holds marks the end of the bare element's record.
  constexpr double kMarkLength = 777.25;
  circuit->Qry_Members().AddTail(std::make_unique<ceInline>(1, bar, 0.75, kMarkLength, nullptr));
  circuit->Exec_Recalc();
  kShapeColl coll;
  coll.AddTail(std::move(circuit));
  const std::vector<std::uint8_t> plain = Archived([&](CArchive& ar) { coll.Serialize(ar); });
  Put("shape_coll", "circuit_inline", plain);

  // The reference tag the archive writes for the first symbol, taken from behind the collection.
  const std::vector<std::uint8_t> withReference = Archived([&](CArchive& ar) {
    coll.Serialize(ar);
    ar.WriteObject(shared);
  });
  const std::vector<std::uint8_t> reference(withReference.begin() + static_cast<std::ptrdiff_t>(plain.size()),
                                            withReference.end());
  // The bare element's position and length, then its null symbol tag, which the reference replaces.
  std::uint8_t mark[16];
  const double position = 0.75;
  std::memcpy(mark, &position, sizeof position);
  std::memcpy(mark + 8, &kMarkLength, sizeof kMarkLength);
  const auto at = std::search(plain.begin(), plain.end(), std::begin(mark), std::end(mark));
  if (at == plain.end() || at + 18 > plain.end())
    throw std::runtime_error("the bare inline element's record was not found");
  std::vector<std::uint8_t> sharing(plain.begin(), at + 16);
  sharing.insert(sharing.end(), reference.begin(), reference.end());
  sharing.insert(sharing.end(), at + 18, plain.end());
  Put("shape_coll", "circuit_inline_shared", sharing);
}

// The drops a circuit takes: a wire at an angle, an inline element of a length and library symbol,
// and one whose angle, length and symbol name fill their fields without a terminating zero.
void CircuitDropSeeds()
{
  const auto put = [](const std::string& name, const DragRecord& record) {
    const GlobalBlock block = record.Write();
    Put("drag_record", name, std::string_view(reinterpret_cast<const char*>(block.Data()), block.Size()));
  };
  DragRecord wire;
  wire.keyword = "ADDWIRE";
  wire.value1 = "45";
  wire.cursorName = "ADDWIRE";
  put("circuit_add_wire", wire);
  DragRecord item;
  item.keyword = "ADDINLINE";
  item.value1 = "1 in";
  item.value4 = "Electrical\\Resistor";
  put("circuit_add_inline", item);
  DragRecord full;
  full.keyword = "ADDINLINE";
  full.value1 = std::string(31, '9') + "0";
  full.value4 = std::string(260, 'R');
  put("circuit_add_inline_full", full);
}

}  // namespace

void WriteCircuitSeeds()
{
  CircuitSeeds();
  InlineElementSeeds();
  CircuitDropSeeds();
}

}  // namespace seeds
