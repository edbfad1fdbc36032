/*
 * Turns a diagram scale and a list of shapes into one memory block and back. Both directions use
 * the same offsets for a fixed 24-byte scale record, followed by the element count and the shapes,
 * so a layout change must be made on both sides. Reading collects the shapes in a local list and
 * hands them over only after the last check has passed.
 */
#include "shapes/blocks/ShapeClipBlock.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CFileException.h"
#include "shapes/blocks/ShapeGlobalMem.h"
#include "shapes/shape/kShape.h"

#include <cstdint>
#include <cstring>
#include <exception>

namespace {
// Offsets of the scale's fields in its in-memory layout.
constexpr std::size_t kClipWorldUnitAt = 4;
constexpr std::size_t kClipRatioAt = 8;
// The 16-bit resolution ends at byte 18, which leaves 6 of the 24 bytes unused.
constexpr std::size_t kClipResolutionAt = 16;

template <typename T>
void ClipPut(BYTE* bytes, std::size_t offset, T value)
{
  // Copying bytes avoids any alignment demand on the buffer; the type named at the call fixes the
  // field's width.
  std::memcpy(bytes + offset, &value, sizeof(T));
}

template <typename T>
T ClipGet(const BYTE* bytes, std::size_t offset)
{
  T value{};
  std::memcpy(&value, bytes + offset, sizeof(T));
  return value;
}
}  // namespace

GlobalBlock WriteShapeClipBlock(const kDgmScale& scale, const std::vector<const kShape*>& shapes)
{
  return StoreToGlobalBlock([&](CArchive& ar) {
    // Zeroed so that the unused tail is written as zeros, not as leftover stack contents.
    BYTE record[kClipScaleSize] = {};
    ClipPut<std::int32_t>(record, 0, scale.Qry_PageUnit());
    ClipPut<std::int32_t>(record, kClipWorldUnitAt, scale.Qry_WorldUnit());
    ClipPut<double>(record, kClipRatioAt, scale.Qry_Ratio());
    ClipPut<std::int16_t>(record, kClipResolutionAt, scale.Qry_Resolution());
    ar.Write(record, kClipScaleSize);
    ar.WriteCount(shapes.size());
    for (const kShape* shape : shapes)
      ar.WriteObject(shape);
  });
}

bool ReadShapeClipBlock(const GlobalBlock& block, kDgmScale& scale, std::vector<std::unique_ptr<kShape>>& shapes)
{
  shapes.clear();
  // Set before the null test, so even a null block yields this scale. A later failure can leave
  // the block's own scale here; use it only on true.
  scale = kDgmScale(0, 0, 10.0, 100);
  if (block.IsNull())
    return false;
  std::vector<std::unique_ptr<kShape>> read;
  try {
    LoadFromGlobalBlock(block, [&](CArchive& ar) {
      BYTE record[kClipScaleSize];
      ar.ReadExact(record, kClipScaleSize);
      scale = kDgmScale(ClipGet<std::int32_t>(record, 0), ClipGet<std::int32_t>(record, kClipWorldUnitAt),
                        ClipGet<double>(record, kClipRatioAt), ClipGet<std::int16_t>(record, kClipResolutionAt));
      const ULONGLONG count = ar.ReadCount();
      // Every element takes at least one byte.
      ar.RequireBytes(count);
      // Null elements are dropped, so the result can hold fewer shapes than the count.
      for (ULONGLONG i = 0; i < count; ++i)
        if (std::unique_ptr<kShape> shape = ReadOwned<kShape>(ar))
          read.push_back(std::move(shape));
    });
  } catch (const CArchiveException&) {
    // Shapes read before the fault are destroyed with the local list.
    return false;
  } catch (const CFileException&) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
  // The conversion factor divides by the resolution.
  if (scale.Qry_Resolution() == 0)
    return false;
  shapes = std::move(read);
  return true;
}
