/*
 * Changes the effect values of an image and folds a run of small steps into a single undo entry.
 * Exec_Do and Exec_Undo share Apply and differ only in passing the new or the old values. Apply
 * reads the image's current values and lets the subclass's Exec_Take overwrite the fields it is
 * responsible for. Qry_CanMerge has to agree before Exec_Merge is called, since the merge casts
 * without a check of its own.
 */
#include "drawing/editcommands/kCmdImageEffect.h"

#include "drawing/commands/ICmdDrawing.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/input/kDrawWndContext.h"

#include <typeinfo>
#include <utility>

IMPLEMENT_DYNAMIC(kCmdImageAdjust, kCmd)
IMPLEMENT_DYNAMIC(kCmdImageEffect, kCmdImageAdjust)
IMPLEMENT_DYNAMIC(kCmdImageVisibility, kCmdImageAdjust)

kCmdImageAdjust::kCmdImageAdjust(ICmdDrawing* drawing, std::vector<DWORD> path, UINT descriptionId, BYTE phase,
                                 const ImageEffectValues& oldValues, const ImageEffectValues& newValues)
    : kCmd(drawing, std::move(path), descriptionId, std::string()), m_phase(phase), m_old(oldValues), m_new(newValues)
{}

// A shape counts as an image if its effect values can be read; the values themselves are dropped.
// Both run directions test this before Apply, which dereferences the result unchecked.
kShape* kCmdImageAdjust::Qry_Image() const
{
  kShape* shape = Qry_Shape();
  ImageEffectValues unused;
  if (shape == nullptr || !ReadImageEffects(*shape, unused))
    return nullptr;
  return shape;
}

int kCmdImageAdjust::Exec_Do(kDrawWndContext& context)
{
  if (Qry_Image() == nullptr)
    return 0;
  Apply(m_new, context);
  return 1;
}

void kCmdImageAdjust::Exec_Undo(kDrawWndContext& context)
{
  if (Qry_Image() != nullptr)
    Apply(m_old, context);
}

void kCmdImageAdjust::Apply(const ImageEffectValues& values, kDrawWndContext& context)
{
  kShape& image = *Qry_Image();
  const ImageShapeServices images = GetImageShapeServices();
  ImageEffectValues current;
  images.effects(image, current);
  // Starting from the current values protects the fields the command does not own. With brightness
  // 10 and visibility 40, an effect command for brightness 50 gives 50 and 40, and a visibility
  // command for 5 gives 10 and 5.
  ImageEffectValues wanted = current;
  Exec_Take(values, wanted);
  // Equal values skip the setter and keep the processed image, which otherwise has to be dropped
  // because it was made with the old values.
  if (wanted != current) {
    if (images.setEffects)
      images.setEffects(image, wanted);
    if (images.dropProcessedImage)
      images.dropProcessedImage(image);
  }
  Exec_InvalidateShape(context, image);
  const kLayer* layer = Qry_Layer();
  // Only an image on the layer named kImageLayer affects the drawing's icon.
  if (layer != nullptr && layer->Qry_Name() == kImageLayer)
    if (auto* drawing = dynamic_cast<kDrawing*>(Qry_Drawing()))
      drawing->Exec_DeleteIcon();
}

// The exact type is compared first, so an effect step and a visibility step stay apart and the
// cast at the end is reached only for a matching class. This step must be marked as continuing and
// the next one as a continuation.
int kCmdImageAdjust::Qry_CanMerge(kCmd& following)
{
  // Steps on another image are separate changes: merged, the other image's values would be written
  // onto this one's path.
  return typeid(following) == typeid(*this) && Qry_Path() == following.Qry_Path() && (m_phase & kContinues) != 0 &&
         (static_cast<kCmdImageAdjust&>(following).m_phase & kContinuation) != 0;
}

// m_old stays, so undo returns to the start of the run: 10 to 20 merged with 20 to 35 becomes 10
// to 35. The phase comes from the later step, which decides whether another may follow.
void kCmdImageAdjust::Exec_Merge(kCmd& following)
{
  const auto& next = static_cast<kCmdImageAdjust&>(following);
  m_new = next.m_new;
  m_phase = next.m_phase;
}

kCmdImageEffect::kCmdImageEffect(ICmdDrawing* drawing, std::vector<DWORD> path, UINT descriptionId, BYTE phase,
                                 const ImageEffectValues& oldValues, const ImageEffectValues& newValues)
    : kCmdImageAdjust(drawing, std::move(path), descriptionId, phase, oldValues, newValues)
{}

void kCmdImageEffect::Exec_Take(const ImageEffectValues& from, ImageEffectValues& into) const
{
  into.brightness = from.brightness;
  into.contrast = from.contrast;
  into.midtone = from.midtone;
}

// The three zeros only fill the struct; Exec_Take of this class reads the visibility alone, so
// they never reach the image.
kCmdImageVisibility::kCmdImageVisibility(ICmdDrawing* drawing, std::vector<DWORD> path, UINT descriptionId, BYTE phase,
                                         WORD oldVisibility, WORD newVisibility)
    : kCmdImageAdjust(drawing, std::move(path), descriptionId, phase, ImageEffectValues{0, 0, 0, oldVisibility},
                      ImageEffectValues{0, 0, 0, newVisibility})
{}

void kCmdImageVisibility::Exec_Take(const ImageEffectValues& from, ImageEffectValues& into) const
{
  into.visibility = from.visibility;
}
