#pragma once
// Form item records and a slide's shapes in short, for the tests of the slide update passes.

#include "generators/base/PresentationModel.h"
#include "generators/collector/FormItemInfoCls.h"

#include <string>
#include <vector>

namespace generators {

// A form item record: slide id, name, value, type, no links.
inline void AddItem(FormItemInfoCls& collector, const std::string& slideId, const std::string& name,
                    const std::string& value, const std::string& type = "fiText")
{
  collector.SetFormItemSlideID(slideId);
  collector.SetFormItemName(name);
  collector.SetFormItemValue(value);
  collector.SetFormItemType(type);
  collector.SetFormItemLinkReferenceCount("0");
  collector.SaveFormItem();
}

// "name:text" for each shape in slide order; a shape named by its id shows "#" as its name, a table
// its first data cell as "[table text]", and a picture is "[picture]" alone.
inline std::vector<std::string> Described(Slide& slide)
{
  std::vector<std::string> shapes;
  for (int index = 1; index <= slide.Shapes().Count(); ++index) {
    Shape& shape = slide.Shapes().Item(index);
    const std::string name = shape.Name() == std::to_string(shape.Id()) ? "#" : shape.Name();
    if (shape.Type() == kShapeTypeTable)
      shapes.push_back(name + ":[table " + shape.Table().CellText(2, 1) + "]");
    else if (shape.Type() == kShapeTypePicture)
      shapes.push_back("[picture]");
    else
      shapes.push_back(name + ":" + shape.Text());
  }
  return shapes;
}

}  // namespace generators
