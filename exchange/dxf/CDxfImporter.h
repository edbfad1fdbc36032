#pragma once
// The import of one ASCII DXF drawing into a target drawing: the file is read whole as group code and
// value pairs, its LAYER table gives the layers' colours, and the entities of its first ENTITIES
// section become shapes in the drawing's logical units, returned as one symbol shape.

#include "exchange/dxf/CDxfLayer.h"
#include "exchange/dxf/CDxfPair.h"
#include "exchange/dxf/DxfBlocks.h"
#include "exchange/dxf/DxfPairReader.h"
#include "exchange/dxf/DxfRecord.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class kDgmScale;
class kRSymb;
class kShape;

class CDxfImporter {
public:
  // Bit value of a shape's working flag word (its edit state) marking a shape whose colour came from
  // its entity's own colour number rather than from its layer.
  static constexpr DWORD kOwnColourMark = 8;
  // The most shapes one import makes, counting the blocks' own shapes and every shape a block copy
  // holds: blocks inserting earlier blocks several times multiply, and a small file could otherwise
  // ask for more shapes than memory holds. At a few kilobytes a shape the limit keeps an import
  // within a few hundred megabytes. A file past it is refused before any shape is made.
  static constexpr std::uint64_t kMaxShapes = 200000;

  // The text-style template: a symbol around a placeholder line whose style holds the text style and
  // profile that the imported symbol takes.
  explicit CDxfImporter(std::uint64_t maxShapes = kMaxShapes);
  ~CDxfImporter();
  CDxfImporter(const CDxfImporter&) = delete;
  CDxfImporter& operator=(const CDxfImporter&) = delete;

  // Imports the file at the scale: a new symbol owning every shape made, its bounds' top-left corner
  // at the origin; or null with errorText string 6350 (the file cannot be opened, with its path),
  // 33132 (no DXF, or a value the drawing cannot hold), 61830 (a damaged file, with the line), 61831
  // (more shapes than the limit) or 6351 (no shape made). showProgress is 1
  // when the caller wants the walk shown (the layer's insert), 0 when not (the scene import). Called
  // once per importer.
  std::unique_ptr<kRSymb> Import(const std::string& path, const kDgmScale& scale, int showProgress,
                                 std::string& errorText);

  // Fills the record from the pair at `start` on (GatherDxfGroup).
  void GatherGroup(std::size_t start, DxfRecord& record, int stopCode) const;
  // The preparatory steps, in this order: the HEADER variables, the LAYER table, the BLOCK definitions.
  void ReadHeader(const kDgmScale& scale);
  void ReadLayers();
  void ReadBlocks();
  // Walks one entity list from `start` up to the code-0 pair whose value is endMarker, appending the
  // shapes made; returns the index of that pair, or the last index when there is none in a file that
  // ends with EOF. Throws DxfDamagedFile when there is none in a file that does not (one cut off).
  std::size_t ReadEntities(std::size_t start, std::string_view endMarker, std::vector<std::unique_ptr<kShape>>& shapes,
                           int showProgress);

private:
  // The entity whose code-0 pair stands at `index` as a shape, or null; `record` receives its groups.
  std::unique_ptr<kShape> ConvertEntity(std::size_t index, std::string_view endMarker, double divisor,
                                        DxfRecord& record) const;
  // The layer's colour (unless an INSERT's copy has a line colour already), then the entity's own
  // colour number: a text box's text colour, every other shape's line colour.
  void ApplyEntityColour(kShape& shape, const DxfRecord& record, bool isInsert) const;
  // The shapes the blocks and the ENTITIES section would make, held at one past the limit.
  std::uint64_t CountPlannedShapes() const;
  // The index of the first code-0 pair from `start` whose value is endMarker; the last index when none.
  std::size_t FindEndMarker(std::size_t start, std::string_view endMarker) const;
  void FreeFileContents();

  std::unique_ptr<kRSymb> m_textStyle;
  // The DxfText setting as the import began: read once, not once a text.
  bool m_importTexts = true;
  // The point-marker template; null while point markers are off.
  std::unique_ptr<kRSymb> m_pointMarker;
  // The scale and unit every pair reads its lengths in.
  DxfUnits m_units;
  std::vector<CDxfPair> m_pairs;
  DxfTextLines m_lines;
  std::unordered_map<std::string, CDxfLayer> m_layers;
  DxfBlockMap m_blocks;
  std::uint64_t m_maxShapes;
};
