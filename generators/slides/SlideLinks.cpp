/*
 * Turns hot spots that name a photo slide into id-based links and gives that slide buttons leading
 * back; separately, swaps a placeholder for the logo. Each diagram record is resolved to its
 * slides first, then its hot spots are handled one by one, each claiming the next button without a
 * sub-address. The slides' own sub-addresses are the only record of what is linked or taken.
 */
#include "generators/slides/SlideLinks.h"

#include "com/variants/RoundHalfEven.h"
#include "generators/base/Conversions.h"
#include "generators/base/ErrorClass.h"
#include "generators/base/FitToAspect.h"
#include "generators/base/GeneratorError.h"
#include "generators/base/PresentationModel.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/collector/RecordFields.h"
#include "generators/slides/SlideSteps.h"
#include "generators/slides/TagLookup.h"

#include <array>
#include <cstdint>
#include <vector>

namespace generators {
namespace {

// The photo slide's return buttons, in the order they are taken.
constexpr std::array<const char*, 6> kReturnButtons{"ReturnToDiagram", "ReturnBtn2", "ReturnBtn3",
                                                    "ReturnBtn4",      "ReturnBtn5", "ReturnBtn6"};

// The match is exact, case included, and the first slide wins; without one, the throw makes the
// caller log and skip the record.
Slide* SlideNamed(Presentation& presentation, const std::string& name)
{
  Slides& slides = presentation.Slides();
  for (int index = 1; index <= slides.Count(); ++index)
    if (slides.Item(index).Name() == name)
      return &slides.Item(index);
  throw GeneratorError(kSubscriptOutOfRange, "Slide " + name + " not found.", "Slides");
}

// The first return button of the slide whose hyperlink is unset; a missing button is logged and passed.
Shape* FreeReturnButton(ErrorClass& log, Slide& slide)
{
  for (const char* name : kReturnButtons) {
    Shape* button = nullptr;
    // A step of its own, so a missing button does not end the hot spot's step around it.
    RunLoggedStep(log, "", [&] {
      Shape& shape = slide.Shapes().Item(name);
      if (shape.ClickAction().SubAddress().empty())
        button = &shape;
    });
    if (button)
      return button;
  }
  return nullptr;
}

}  // namespace

std::string SlideSubAddress(int slideId)
{
  return std::to_string(slideId) + ",000,No Title";
}

bool AddReturnLinks(ErrorClass& log, FormItemInfoCls& collector, Presentation& presentation, int photoSlideIndex)
{
  bool buttonSet = false;
  const FormItemInfoCls::List& records = collector.DiagramLinkSlides();
  // Element 0 is not read as a record.
  for (std::size_t record = 1; record < records.size(); ++record) {
    const std::vector<std::string> fields = SplitRecord(records[record], collector.Delimiter());
    std::int16_t count = 0;
    Slide* diagram = nullptr;
    Slide* photo = nullptr;
    if (!RunLoggedStep(log, "", [&] {
          count = ToInt16(fields.at(0));
          diagram = SlideNamed(presentation, fields.at(1));
          photo = &presentation.Slides().Item(photoSlideIndex);
        }))
      continue;
    for (int v = 1; v <= count; ++v) {
      RunLoggedStep(log, "", [&] {
        // Fields 0 and 1 hold the count and slide name, so hot spot 1 is field 2; too few fields
        // fail only this step.
        ActionSetting& hotSpot = diagram->Shapes().Item(fields.at(static_cast<std::size_t>(v) + 1)).ClickAction();
        // Only the hot spots still naming this photo slide are its links.
        if (hotSpot.SubAddress().empty() || hotSpot.SubAddress() != photo->Name())
          return;
        // Set before a button is sought, so the forward link stands even when no button is free.
        hotSpot.SubAddress(SlideSubAddress(photo->SlideID()));
        const std::string back = SlideSubAddress(diagram->SlideID());
        const std::string caption =
            collector.ReadMessage(406, "Return To") + " " + GetSlideTag(*diagram, "SlideName", "");
        Shape* button = FreeReturnButton(log, *photo);
        if (!button)
          return;
        button->ClickAction().Action(kActionHyperlink);
        // A filled sub-address marks the button as taken for the next hot spot.
        button->ClickAction().SubAddress(back);
        button->Text(caption);
        buttonSet = true;
      });
    }
  }
  return buttonSet;
}

void AddLogo(ErrorClass& log, const FormItemInfoCls& collector, Slide& slide, Shape*& placeholder)
{
  // The placeholder's box in whole points, halves to even.
  auto left = static_cast<std::int32_t>(RoundHalfEven(placeholder->Left()));
  auto top = static_cast<std::int32_t>(RoundHalfEven(placeholder->Top()));
  auto width = static_cast<std::int32_t>(RoundHalfEven(placeholder->Width()));
  auto height = static_cast<std::int32_t>(RoundHalfEven(placeholder->Height()));
  // The box had to be read first; clearing the pointer keeps the caller from a deleted shape if a
  // conversion below throws.
  placeholder->Delete();
  placeholder = nullptr;
  const std::int32_t logoWidth = ToInt32(collector.Logo()[0]);
  const std::int32_t logoHeight = ToInt32(collector.Logo()[1]);
  if (logoWidth <= 0 || logoHeight <= 0)
    return;
  // The cast keeps the fraction: 200 by 80 gives 2.5, not 2.
  FitToAspect(left, top, width, height, static_cast<double>(logoWidth) / logoHeight);
  RunLoggedStep(log, "", [&] {
    Shape& logo = slide.Shapes().AddPicture(collector.Logo()[2], false, true, left, top, width, height);
    // Assigned before the reordering, so the caller still gets the picture if that fails.
    placeholder = &logo;
    logo.ZOrder(kSendToBack);
  });
}

}  // namespace generators
