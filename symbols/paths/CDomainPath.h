#pragma once
// A place in a hierarchy of domains (application, collection, diagram, layer, groups, last an item)
// held as its list of nodes, written with "\" between them. The usage metrics of the symbol and the
// template library name what they count by such paths.

#include "symbols/records/OrderedByLess.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

class CDomainPath : public OrderedByLess<CDomainPath> {
public:
  CDomainPath() = default;
  // The text split at "\"; doubled, leading and trailing backslashes give no empty node.
  explicit CDomainPath(std::string_view path);
  virtual ~CDomainPath() = default;
  CDomainPath(const CDomainPath&) = default;
  CDomainPath& operator=(const CDomainPath&) = default;

  // The nodes joined with "\"; empty for no nodes.
  virtual std::string ToString() const;

  // Replaces the nodes by the split of the text.
  void SetPath(std::string_view path);
  void AddDomain(std::string_view node);
  // The node at the index; an index past the last node logs an error and gives an empty text.
  std::string GetDomain(std::size_t index) const;
  // Replaces the node at the index, or appends at the node count; a higher index logs an error and
  // changes nothing.
  void SetDomain(std::string_view node, std::size_t index);
  // The last node; empty for no nodes.
  std::string GetLeaf() const;
  bool IsEmpty() const { return m_nodes.empty(); }
  // Whether a node equals (matchWord) or contains the text. Without matchCase the nodes are
  // upper-cased and the caller passes an upper-cased text.
  bool ContainsDomain(std::string_view text, bool matchCase, bool matchWord) const;

  // The first count - 1 nodes joined with "\". Empty for a count below 2; a count above the number
  // of nodes logs an error and gives an empty text.
  static std::string NodesToPath(const std::vector<std::string>& nodes, std::size_t count);
  // The path without its last node, and without its last two; empty when no node would be left.
  std::string GetParentPath() const;
  std::string GetGrandparentPath() const;

  // Node by node; a path that is a prefix of the other is less.
  friend bool operator<(const CDomainPath& a, const CDomainPath& b) { return a.m_nodes < b.m_nodes; }

private:
  std::vector<std::string> m_nodes;
};

// Writes ToString, a metric's value included.
std::ostream& operator<<(std::ostream& out, const CDomainPath& path);

// The text after the last "\"; empty when the text has none.
std::string DomainPathLeaf(std::string_view path);
