#pragma once
// What the shapes use of the forms subsystem for form row operations: the row key of repeating
// rows, taken as its dotted text ("1.2.3"), and the form item classes. The forms subsystem
// registers them at start-up; until then row operations change nothing. Both keys of a comparison
// are non-empty: the shapes never ask about an empty key.

#include <functional>
#include <string>

class kShape;

struct RowKeyServices {
  // The text of the key the text parses to ("1..2" gives "1.0.2").
  std::function<std::string(const std::string& key)> normalize;
  // The order of the first key against the second: 1 before, 2 one a prefix of the other, 3 after.
  std::function<int(const std::string& first, const std::string& second)> order;
  // The relation of the first key to the second: 2 equal, 3 siblings, 4 the second is an ancestor,
  // 5 the first is an ancestor, 6 the second lies inside a sibling of the first, 1 otherwise.
  std::function<int(const std::string& first, const std::string& second)> relation;
  // The text of `key` renumbered for the row operation `kind` at `operationKey` (only 3, removed,
  // and 5, inserted, change keys).
  std::function<std::string(int kind, const std::string& operationKey, const std::string& key)> renumber;
  // The object is a form item; a form row item.
  std::function<bool(const kShape& shape)> isFormItem;
  std::function<bool(const kShape& shape)> isFormRow;
};

// Installs the services and returns the ones they replace.
RowKeyServices SetRowKeyServices(RowKeyServices services);
// The installed services; empty while none are.
RowKeyServices GetRowKeyServices();
// Whether the shape is a form item, a form row item; false while the forms subsystem is not installed.
bool IsFormItemShape(const kShape& shape);
bool IsFormRowShape(const kShape& shape);
// The order of the first key against the second (as `order`); 0 while the forms subsystem is not
// installed.
int RowKeyOrder(const std::string& first, const std::string& second);
