/*
 * Models a slide's shape collection with plain data. FakeShapes owns the shapes, numbers them from
 * a running id and hands out references, while a FakeShape carries its own tags and click action
 * as members. A shape keeps a reference to its collection, and Delete and ZOrder go through it to
 * change the collection's list. The order of that list is the stacking order, back first. Indexes
 * count from 1; a bad index, an unknown shape name or a refused operation throws GeneratorError.
 */
#pragma once
// A slide's shapes and tags in memory for the fake presentation model: what the generator set on each
// shape is public for the tests to read. A deleted shape is kept aside (marked) so that a test can
// still look at it.

#include "generators/base/GeneratorError.h"
#include "generators/base/PresentationModel.h"

#include <algorithm>
#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/predicate.hpp>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class FakeTags : public generators::Tags {
public:
  int Count() const override { return static_cast<int>(items.size()); }
  std::string Name(int index) const override { return At(index).first; }
  std::string Value(int index) const override { return At(index).second; }
  // Names match without regard to case, so a name occurs once: Add("Kind", "a") and then
  // Add("kind", "b") leave the single item KIND = "b". A replaced tag keeps its place in the list,
  // and a new one is stored in upper case, which is what Name then returns.
  void Add(const std::string& name, const std::string& value) override
  {
    for (auto& item : items)
      if (boost::iequals(item.first, name)) {
        item.second = value;
        return;
      }
    items.emplace_back(boost::to_upper_copy(name), value);
  }
  // The tag's value, "" when there is none.
  std::string Get(const std::string& name) const
  {
    for (const auto& item : items)
      if (boost::iequals(item.first, name))
        return item.second;
    return {};
  }
  std::vector<std::pair<std::string, std::string>> items;

private:
  // Turns the one-based index into a vector position, for Name and Value alike: index 1 reads
  // items[0], while 0 and Count() + 1 throw.
  const std::pair<std::string, std::string>& At(int index) const
  {
    if (index < 1 || index > Count())
      throw generators::GeneratorError(-2147188160, "Tags.Item : Integer out of range.", "Tags");
    return items[static_cast<std::size_t>(index - 1)];
  }
};

class FakeActionSetting : public generators::ActionSetting {
public:
  int Action() const override { return action; }
  void Action(int value) override { action = value; }
  std::string SubAddress() const override { return subAddress; }
  void SubAddress(const std::string& value) override { subAddress = value; }
  int action = 0;
  std::string subAddress;
};

class FakeShapes;

class FakeShape : public generators::Shape {
public:
  // The owner must outlive the shape, which keeps only a reference to it.
  FakeShape(FakeShapes& owner, int id) : m_owner(owner), id(id) {}
  int Id() const override { return id; }
  std::string Name() const override { return name; }
  void Name(const std::string& value) override { name = value; }
  double Left() const override { return left; }
  double Top() const override { return top; }
  double Width() const override { return width; }
  double Height() const override { return height; }
  // Reading and writing text both throw for a shape without a text frame, such as one made by
  // AddPicture; they do not return or store an empty string.
  std::string Text() const override
  {
    if (!hasText)
      throw generators::GeneratorError(-2147024809, "TextFrame (unknown member) : Invalid request.", "TextFrame");
    return text;
  }
  void Text(const std::string& value) override
  {
    if (!hasText)
      throw generators::GeneratorError(-2147024809, "TextFrame (unknown member) : Invalid request.", "TextFrame");
    text = value;
  }
  generators::Tags& Tags() override { return tags; }
  inline void Delete() override;
  inline void ZOrder(int command) override;
  void FillTransparency(double value) override { fillTransparency = value; }
  void LineTransparency(double value) override { lineTransparency = value; }
  generators::ActionSetting& ClickAction() override { return click; }

private:
  FakeShapes& m_owner;

public:
  int id = 0;
  std::string name;
  double left = 0, top = 0, width = 0, height = 0;
  bool hasText = true;
  std::string text;
  FakeTags tags;
  FakeActionSetting click;
  double fillTransparency = 0, lineTransparency = 0;
  // Set for a picture: the file it was inserted from, linked and saved with the document.
  std::string pictureFile;
  bool linked = false, savedWithDocument = false;
  // For an AutoShape: its kind.
  int autoShapeType = 0;
  bool deleted = false;
};

// Shapes are held by pointer so that a reference handed out earlier still holds when the vector
// grows, is reordered, or passes a shape to deletedShapes.
class FakeShapes : public generators::Shapes {
public:
  int Count() const override { return static_cast<int>(items.size()); }
  generators::Shape& Item(int index) override
  {
    if (index < 1 || index > Count())
      throw generators::GeneratorError(-2147188160, "Shapes.Item : Integer out of range.", "Shapes");
    return *items[static_cast<std::size_t>(index - 1)];
  }
  // Compares names exactly, case included, unlike the tags. Of several shapes with one name the
  // backmost is found, as the search starts at the front of the list.
  generators::Shape& Item(const std::string& name) override
  {
    for (const auto& shape : items)
      if (shape->name == name)
        return *shape;
    throw generators::GeneratorError(-2147188160, "Shapes.Item : Item " + name + " not found.", "Shapes");
  }
  generators::Shape& AddPicture(const std::string& fileName, bool linkToFile, bool saveWithDocument, double left,
                                double top, double width, double height) override
  {
    // Checked before Add, so a missing file leaves the collection unchanged and uses up no id.
    if (!std::filesystem::is_regular_file(fileName))
      throw generators::GeneratorError(-2147024894, "Shapes.AddPicture : The specified file wasn't found.", "Shapes");
    FakeShape& shape = Add(left, top, width, height);
    shape.name = "Picture " + std::to_string(shape.id);
    shape.hasText = false;
    shape.pictureFile = fileName;
    shape.linked = linkToFile;
    shape.savedWithDocument = saveWithDocument;
    return shape;
  }
  generators::Shape& AddShape(int type, double left, double top, double width, double height) override
  {
    // A test sets failAddShape to make this call fail; nothing has been added when it throws.
    if (failAddShape)
      throw generators::GeneratorError(-2147467259, "Shapes.AddShape : Failed.", "Shapes");
    FakeShape& shape = Add(left, top, width, height);
    shape.name = "Rectangle " + std::to_string(shape.id);
    shape.autoShapeType = type;
    return shape;
  }
  // A shape of the template, with a text frame.
  FakeShape& Add(double left, double top, double width, double height)
  {
    items.push_back(std::make_unique<FakeShape>(*this, nextId++));
    FakeShape& shape = *items.back();
    shape.left = left;
    shape.top = top;
    shape.width = width;
    shape.height = height;
    return shape;
  }
  // The cast holds because items contains FakeShape objects only. An unknown name throws, as in
  // Item.
  FakeShape& Named(const std::string& name) { return static_cast<FakeShape&>(Item(name)); }
  // Expects a shape that is still in items. Later shapes move down one index, so a caller that
  // deletes while counting upwards would skip one.
  void Remove(FakeShape& shape)
  {
    const auto at = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.get() == &shape; });
    shape.deleted = true;
    // Ownership moves out before the erase; otherwise erase would destroy the shape while its own
    // Delete is still running.
    deletedShapes.push_back(std::move(*at));
    items.erase(at);
  }
  void ToBack(FakeShape& shape)
  {
    const auto at = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.get() == &shape; });
    // Brings the shape to the front of the list and moves those before it up by one, their order
    // kept: A, B, C with C sent back becomes C, A, B.
    std::rotate(items.begin(), at, at + 1);
  }

  bool failAddShape = false;
  std::vector<std::unique_ptr<FakeShape>> items;
  std::vector<std::unique_ptr<FakeShape>> deletedShapes;
  // Ids only go up and are not reused after a deletion. They also end the default names, so a
  // picture added first is "Picture 2".
  int nextId = 2;
};

// Defined down here, like ZOrder, because the body needs the complete FakeShapes type.
inline void FakeShape::Delete()
{
  m_owner.Remove(*this);
}

// Commands other than kSendToBack are ignored and leave the order as it was.
inline void FakeShape::ZOrder(int command)
{
  if (command == generators::kSendToBack)
    m_owner.ToBack(*this);
}
