#pragma once
// Sort weights of domain paths (a collection, a collection and diagram, …, joined with "\"), read from
// "TemplateSort_<language>.xml" in the context's configuration input folder. Keys compare exactly. The
// weights are only read, never written, and not read again when the language changes.

#include <map>
#include <string>

class CTemplateContext;
class XmlCursor;

class CTemplateSort {
public:
  // No weights, no file, no context.
  CTemplateSort() = default;
  // Builds the path from the context's configuration input folder and language and loads the file.
  explicit CTemplateSort(const CTemplateContext& context);
  virtual ~CTemplateSort() = default;
  CTemplateSort(const CTemplateSort&) = delete;
  CTemplateSort& operator=(const CTemplateSort&) = delete;

  // An empty path stands for the context's sort file; then Load.
  long SetFilepath(const std::string& path);
  // 0 when read, 4 when not (logged as information; the weights stay as they were).
  long Load();
  // Reads the "SortSpecifier" form below the "SortSpecifierList" the cursor stands on, each path the
  // prefix, "\" and the entry's "Domain" text. Returns 0.
  long ParseSortSpecifier(XmlCursor& xml, const std::string& prefix);

  // -1 when the path has none (a stored -1 reads the same).
  int GetSortWeight(const std::string& domainPath) const;
  bool Contains(const std::string& domainPath) const { return m_weights.count(domainPath) != 0; }
  bool HasWeights() const { return !m_weights.empty(); }
  // Both keep a weight already stored; Add marks the sort changed, Insert does not.
  long Add(const std::string& domainPath, int weight);
  long Insert(const std::string& domainPath, int weight);
  // Marks the sort changed when the path had a weight.
  long Remove(const std::string& domainPath);

  bool IsChanged() const { return m_changed; }
  const std::string& GetFilepath() const { return m_path; }

private:
  std::string DefaultFilepath() const;

  std::map<std::string, int> m_weights;
  const CTemplateContext* m_context = nullptr;
  bool m_changed = false;
  std::string m_path;
};
