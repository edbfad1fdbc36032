#include "images/ui/tools/LabelNumberTools.h"

#include "control/windows/IWindowDrawing.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace label_number_tools {

int Shown(const std::string& property)
{
  int number = 0;
  const char* end = property.data() + property.size();
  const auto [last, error] = std::from_chars(property.data(), end, number);
  // A text that is not wholly a number counts as none.
  if (error != std::errc() || last != end || number < 1)
    return 1;
  return number;
}

int Stepped(int current, SpinCode code)
{
  int next = current;
  switch (code) {
  case SpinCode::kLineUp:
    // The largest number stays where it is rather than wrap.
    if (next < std::numeric_limits<int>::max())
      ++next;
    break;
  case SpinCode::kLineDown:
    --next;
    break;
  case SpinCode::kOther:
    break;
  }
  return std::max(next, 1);
}

std::string Text(IWindowDrawing& drawing)
{
  return std::to_string(Shown(drawing.Qry_Property(kNextLabelProperty)));
}

int Exec_Step(IWindowDrawing& drawing, SpinCode code)
{
  const int next = Stepped(Shown(drawing.Qry_Property(kNextLabelProperty)), code);
  drawing.SetProperty(kNextLabelProperty, std::to_string(next));
  return next;
}

}  // namespace label_number_tools
