#pragma once
// The slides of an open presentation, in show order.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace office {

class Presentation;
class Slide;

class Slides {
public:
  explicit Slides(Presentation& owner) : m_owner(owner) {}

  int Count() const { return static_cast<int>(m_items.size()); }
  // By 1-based position or by name; throws PackageError for a position out of range or a missing name.
  Slide& Item(int index) const;
  Slide& Item(const std::string& name) const;
  // The slide of a slide id; null for none.
  Slide* FindBySlideID(unsigned id) const;

  // Copies the slide to a new part right after it, with a new slide id and a default name; the copy's
  // notes and comments stay with the original. Returns the copy.
  Slide& Duplicate(int index);
  // Inserts the slides `first` to `last` (-1: to the end) of the file after position `index` (0: before
  // the first), in their order, with all they reference; layouts, masters, themes and pictures this
  // presentation already holds are shared. The slides keep their layouts and masters; notes and
  // comments are not copied; jumps among the inserted slides go to the copies, others are dropped.
  // Returns the number inserted. Throws PackageError naming the file and the part at fault, changing
  // nothing.
  int InsertFromFile(const std::filesystem::path& path, int index, int first = 1, int last = -1);
  // Removes the slide from the show; its part is dropped when saving, if nothing else reaches it.
  void Delete(int index);

  int IndexOf(const Slide& slide) const;
  const std::vector<std::unique_ptr<Slide>>& All() const { return m_items; }
  void Append(std::unique_ptr<Slide> slide) { m_items.push_back(std::move(slide)); }

private:
  // Gives the new slide a default name when its own is another slide's; when another slide was given
  // that default name, the first free "Slide<n>" after it.
  void NameApart(Slide& slide) const;

  Presentation& m_owner;
  std::vector<std::unique_ptr<Slide>> m_items;
};

}  // namespace office
