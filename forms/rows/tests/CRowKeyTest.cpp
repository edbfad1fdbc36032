/*
 * Pins down how dotted row keys are read, printed, related, ordered, edited and renumbered. Most
 * tests run a table of cases through one or two calls and attach the case's name or key to each
 * check, so a failure shows which entry broke, and the remaining entries still run. Keys are built
 * from text and mostly compared as text again, so the reading and printing checked first underlie
 * the later results. The tests share no state and may run in any order.
 */
#include "forms/rows/CRowKey.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

namespace {
// Applies the operation to a key built from the last argument, while the reference names the row
// inserted or removed. Returning text lets the tables compare plain strings.
std::string Renumbered(int kind, const char* reference, const char* key)
{
  CRowKey renumbered(key);
  renumbered.Exec_Renumber(kind, CRowKey(reference));
  return renumbered.ToString();
}
}  // namespace

TEST(CRowKey, TextReadsFieldByFieldAndPrintsDotted)
{
  const struct {
    const char* name;
    const char* text;
    const char* printed;
    // Length is checked apart from the text because the number of elements follows the points, not
    // the digits: "1..2" has three elements and "3." has two, while empty text has none rather
    // than a single 0.
    int length;
  } cases[] = {
      {"empty text, empty key", "", "", 0},
      {"one element", "7", "7", 1},
      {"an empty field reads 0", "1..2", "1.0.2", 3},
      {"a trailing point adds 0", "3.", "3.0", 2},
      {"negative elements keep their sign", "-1.2", "-1.2", 2},
      {"a field reads its leading number", "12abc", "12", 1},
      {"a field without a number reads 0", "x.4", "0.4", 2},
      {"a huge field is clamped", "99999999999", "2147483647", 1},
  };
  for (const auto& c : cases) {
    const CRowKey key(c.text);
    EXPECT_EQ(key.ToString(), c.printed) << c.name;
    EXPECT_EQ(key.Qry_Length(), c.length) << c.name;
  }
}

// The relation is directional, so swapping the keys can change the answer: "2.3" to "2.4.1" is
// under-sibling, but "2.4.1" to "2.3" is unrelated. Siblings must agree in length and in all
// elements but the last, which is why "1.2" and "3.4" are unrelated.
TEST(CRowKey, RelationsAreThisKeysToTheOther)
{
  const struct {
    const char* name;
    const char* key;
    const char* other;
    int relation;
  } cases[] = {
      {"next row, siblings", "2.3", "2.4", CRowKey::RowRelSibling},
      {"one-element keys that differ are siblings", "2", "3", CRowKey::RowRelSibling},
      {"the other lies inside a later sibling", "2.3", "2.4.1", CRowKey::RowRelUnderSibling},
      {"the longer key beneath a sibling is unrelated", "2.4.1", "2.3", CRowKey::RowRelUnrelated},
      {"a prefix is the ancestor", "2", "2.5", CRowKey::RowRelAncestor},
      {"an extension is the descendant", "2.5", "2", CRowKey::RowRelDescendant},
      {"two empty keys are the same", "", "", CRowKey::RowRelSame},
      {"equal keys are the same", "1.2", "1.2", CRowKey::RowRelSame},
      {"the empty key is every key's ancestor", "", "4.1", CRowKey::RowRelAncestor},
      {"every key descends from the empty key", "4.1", "", CRowKey::RowRelDescendant},
      {"other parents, same length", "1.2", "3.4", CRowKey::RowRelUnrelated},
      {"a one-element key over a longer key elsewhere", "2", "3.1", CRowKey::RowRelUnderSibling},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CRowKey(c.key).Relation(CRowKey(c.other)), c.relation) << c.name;
}

// Only the elements both keys have are compared, so "no difference" does not mean equal: "2.3" and
// "2.3.1" give it as well. Code that sorts by this order must not treat it as identity. In "3"
// against "2.9" the first element already decides, and the 9 plays no part.
TEST(CRowKey, OrderIsDecidedAtTheFirstDifference)
{
  const struct {
    const char* name;
    const char* key;
    const char* other;
    int order;
    bool after;
  } cases[] = {
      {"smaller element", "2.3", "2.4", CRowKey::RowCmpBefore, false},
      {"greater element", "2.4", "2.3", CRowKey::RowCmpAfter, true},
      {"a prefix makes no difference", "2.3", "2.3.1", CRowKey::RowCmpNoDifference, false},
      {"the key itself", "2.3", "2.3", CRowKey::RowCmpNoDifference, false},
      {"an empty key makes no difference", "", "5", CRowKey::RowCmpNoDifference, false},
      {"the other empty", "5", "", CRowKey::RowCmpNoDifference, false},
      {"difference before the end of the shorter", "3", "2.9", CRowKey::RowCmpAfter, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CRowKey(c.key).ComparePrefix(CRowKey(c.other)), c.order) << c.name;
    EXPECT_EQ(CRowKey(c.key).IsAfter(CRowKey(c.other)), c.after) << c.name;
  }
}

// The empty key acts as the root: other keys descend from it, but it does not descend from itself.
// A child is exactly one element longer than its parent and starts with the parent's elements, so
// "1.2" is no child of the empty key and "1.3" is no child of "2".
TEST(CRowKey, DescendantsChildrenAndParents)
{
  const CRowKey empty;
  const CRowKey one("1");
  const CRowKey oneTwo("1.2");
  EXPECT_FALSE(oneTwo.IsDescendantOf(oneTwo)) << "no key is its own descendant";
  EXPECT_TRUE(one.IsDescendantOf(empty));
  EXPECT_TRUE(oneTwo.IsDescendantOf(empty));
  EXPECT_FALSE(empty.IsDescendantOf(empty));
  EXPECT_TRUE(oneTwo.IsChildOf(one));
  EXPECT_FALSE(oneTwo.IsChildOf(empty)) << "two elements longer";
  EXPECT_TRUE(one.IsParentOf(oneTwo));
  EXPECT_TRUE(empty.IsAncestorOf(oneTwo));
  EXPECT_FALSE(CRowKey("1.3").IsChildOf(CRowKey("2")));
  EXPECT_TRUE(CRowKey("1.3").IsSiblingOf(oneTwo));
}

// Only the element at the reference's last position moves, and only in keys under the same parent;
// deeper elements ride along. Inserting at 2.3 turns 2.4.7 into 2.5.7, and the row at 2.3 itself
// moves to 2.4. Removing 2.3 turns 2.4 into 2.3 but leaves 2.3 and 2.3.1 as they are, so the
// removed rows have to be told apart before renumbering, or they share keys with the rows that
// moved up.
TEST(CRowKey, RenumberingFollowsTheWorkedTable)
{
  const struct {
    const char* key;
    const char* inserted;
    const char* removed;
  } rows[] = {
      {"2.2", "2.2", "2.2"},       {"2.3", "2.4", "2.3"}, {"2.3.1", "2.4.1", "2.3.1"}, {"2.4", "2.5", "2.3"},
      {"2.4.7", "2.5.7", "2.3.7"}, {"2", "2", "2"},       {"3.1", "3.1", "3.1"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Renumbered(CRowKey::RowOpInsert, "2.3", row.key), row.inserted) << "insert at 2.3, key " << row.key;
    EXPECT_EQ(Renumbered(CRowKey::RowOpRemove, "2.3", row.key), row.removed) << "remove 2.3, key " << row.key;
  }
}

// Kinds other than insert and remove must leave the key untouched. An empty key has no element to
// shift, and an empty reference names no position to shift from.
TEST(CRowKey, RenumberingLeavesKeysAloneForOtherKindsAndEmptyKeys)
{
  for (const int kind : {6, 7, 8, 99, 0})
    for (const char* key : {"2.3", "2.4", "2.3.1", "3"})
      EXPECT_EQ(Renumbered(kind, "2.3", key), key) << "kind " << kind << ", key " << key;
  EXPECT_EQ(Renumbered(CRowKey::RowOpInsert, "2.3", ""), "") << "an empty shape key";
  EXPECT_EQ(Renumbered(CRowKey::RowOpRemove, "2.3", ""), "");
  for (const char* key : {"2.3", "1", "4.5.6"}) {
    EXPECT_EQ(Renumbered(CRowKey::RowOpInsert, "", key), key) << "an empty reference, key " << key;
    EXPECT_EQ(Renumbered(CRowKey::RowOpRemove, "", key), key) << "an empty reference, key " << key;
  }
}

// Reads outside the key give 0 and writes there do nothing, so a 0 from GetAt does not prove that
// the element exists.
TEST(CRowKey, ElementAccessIgnoresIndexesOutsideTheKey)
{
  CRowKey key("1.2");
  // INT_MAX addresses the last element whatever the length. In an empty key there is none, so the
  // write further down leaves it empty instead of adding an element.
  key.SetAt(INT_MAX, 9);
  EXPECT_EQ(key.ToString(), "1.9") << "INT_MAX is the last element";
  key.SetAt(5, 9);
  key.SetAt(-1, 9);
  EXPECT_EQ(key.ToString(), "1.9");
  EXPECT_EQ(key.GetAt(-1), 0);
  EXPECT_EQ(key.GetAt(2), 0);
  EXPECT_EQ(key.GetAt(0), 1);
  // From "1.9", the first element rises to 2 and the second drops to 8, while index 7 lies outside
  // the key and is ignored.
  key.IncrementAt(0);
  key.DecrementAt(1);
  key.IncrementAt(7);
  EXPECT_EQ(key.ToString(), "2.8");
  CRowKey empty;
  empty.SetAt(INT_MAX, 4);
  EXPECT_TRUE(empty.IsEmpty());
}

TEST(CRowKey, PrefixAndTailEdits)
{
  CRowKey deep("2.3.6");
  // Overwrites elements in place and returns how many, which is the length of the shorter key. The
  // key never grows: "2" takes only the 4 of "4.1" and returns 1, while "2.3.6" keeps its 6.
  EXPECT_EQ(deep.ReplacePrefix(CRowKey("4.1")), 2);
  EXPECT_EQ(deep.ToString(), "4.1.6");
  CRowKey shallow("2");
  EXPECT_EQ(shallow.ReplacePrefix(CRowKey("4.1")), 1);
  EXPECT_EQ(shallow.ToString(), "4");

  CRowKey tail("1");
  // Copies only the elements past the key's own length, by position. The 5 is skipped without
  // being compared with the 1, which gives "1.6.7".
  tail.AppendTail(CRowKey("5.6.7"));
  EXPECT_EQ(tail.ToString(), "1.6.7");
  tail.AppendTail(CRowKey("9"));
  EXPECT_EQ(tail.ToString(), "1.6.7") << "a shorter key adds nothing";

  EXPECT_EQ(CRowKey("1.2").GetParentKey().ToString(), "1");
  // The parent of the empty key is again empty, so a walk upwards must stop on emptiness and not
  // wait for a failure.
  EXPECT_EQ(CRowKey().GetParentKey().ToString(), "");
  // The first child adds a 0, so child numbering starts at 0 and not at 1.
  EXPECT_EQ(CRowKey("1.2").GetFirstChildKey().ToString(), "1.2.0");
  EXPECT_EQ(CRowKey().GetFirstChildKey().ToString(), "0");
}
