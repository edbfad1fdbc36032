/*
 * Checks the exact bytes that CArchive writes for object graphs, and what it makes of intact, old,
 * cut and damaged ones. The small classes at the top differ in who owns their children and in how
 * they treat schemas. Word, Dword and NewClass spell out stored bytes by hand, so the expected
 * form does not come from the writer under test. Classes and objects draw their indexes from one
 * counter that starts at 1, in order of first appearance, so reordering a write or a field changes
 * the expected tags. Reads that hand out plain pointers leave the test to free each object exactly
 * once.
 */
#include "ArchiveTestSupport.h"
#include "afx/ArchiveCollections.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

class tLeaf : public CObject {
  DECLARE_SERIAL(tLeaf)
public:
  WORD value = 0;
  void Serialize(CArchive& ar) override
  {
    if (ar.IsStoring())
      ar << value;
    else
      ar >> value;
  }
};
// The hand-written records below say NewClass(2, "tLeaf"); raising this schema means changing them
// too, since the class does not accept other versions.
IMPLEMENT_SERIAL(tLeaf, CObject, 2)

class tNode : public CObject {
  DECLARE_SERIAL(tNode)
public:
  // Stored as four bytes ahead of the leaf, hence Dword in the expected bytes.
  LONG value = 0;
  tLeaf* leaf = nullptr;  // not owned: leaves are shared between nodes
  void Serialize(CArchive& ar) override
  {
    if (ar.IsStoring())
      ar << value << leaf;
    else
      ar >> value >> leaf;
  }
};
IMPLEMENT_SERIAL(tNode, CObject, 1)

// A node type derived from tNode: accepted wherever a tNode is expected.
class tSubNode : public tNode {
  DECLARE_SERIAL(tSubNode)
};
// Inherits Serialize from tNode, so only its class record tells it from its base.
IMPLEMENT_SERIAL(tSubNode, tNode, 1)

// Reads its own older forms: schema 3 stores a second value, schema 2 does not.
class tVersioned : public CObject {
  DECLARE_SERIAL(tVersioned)
public:
  WORD first = 0;
  WORD second = 0;
  // Keeps the schema that Serialize saw, for the tests to compare.
  UINT schemaRead = 0;
  void Serialize(CArchive& ar) override
  {
    if (ar.IsStoring()) {
      ar << first << second;
      return;
    }
    // Asked before the fields because it decides how many follow: two bytes for schema 2, four for
    // schema 3.
    schemaRead = ar.GetObjectSchema();
    ar >> first;
    if (schemaRead >= 3)
      ar >> second;
  }
};
IMPLEMENT_SERIAL(tVersioned, CObject, VERSIONABLE_SCHEMA | 3)

// Owns a chain of its own kind, to nest objects inside objects.
class tChain : public CObject {
  DECLARE_SERIAL(tChain)
public:
  // Owning the next link means the default destruction of a chain recurses once per link.
  std::unique_ptr<tChain> next;
  void Serialize(CArchive& ar) override
  {
    // The last link writes a null, Word(0), which ends the nested reads.
    if (ar.IsStoring())
      ar << next.get();
    else
      next = ReadOwned<tChain>(ar);
  }
};
IMPLEMENT_SERIAL(tChain, CObject, 1)

// Owns one object of any class and asks for its own schema after reading it.
class tOuter : public CObject {
  DECLARE_SERIAL(tOuter)
public:
  std::unique_ptr<CObject> child;
  // Filled after the child is read, to show that the nested read puts the outer object's schema
  // back.
  UINT schemaAfterChild = 0;
  void Serialize(CArchive& ar) override
  {
    if (ar.IsStoring()) {
      ar.WriteObject(child.get());
      return;
    }
    // A null class accepts a child of any registered class.
    child = ar.ReadOwnedObject(nullptr);
    schemaAfterChild = ar.GetObjectSchema();
  }
};
// Being versionable lets the tests store 2, 4 or 5 here, values that cannot be mistaken for the
// current 7.
IMPLEMENT_SERIAL(tOuter, CObject, VERSIONABLE_SCHEMA | 7)

// Known by its record but never registered for reading.
class tDynamicOnly : public CObject {
  DECLARE_DYNCREATE(tDynamicOnly)
};
IMPLEMENT_DYNCREATE(tDynamicOnly, CObject)

Bytes Word(WORD w)
{
  // Low byte first: Word(0x8001) is 01 80.
  return {static_cast<BYTE>(w & 0xFF), static_cast<BYTE>(w >> 8)};
}
Bytes Dword(DWORD d)
{
  // Low word first: Dword(0x8000) is 00 80 00 00.
  return Concat({Word(static_cast<WORD>(d)), Word(static_cast<WORD>(d >> 16))});
}
Bytes NewClass(WORD schema, const std::string& name)
{
  // The tag 0xFFFF announces a class not seen before; its schema, the length of its name and the
  // name follow. The record holds no index, since reader and writer both count.
  return Concat({Word(0xFFFF), Word(schema), Word(static_cast<WORD>(name.size())), Text(name)});
}

TEST(RuntimeClass, KindsAndCreationByName)
{
  tSubNode sub;
  EXPECT_TRUE(sub.IsKindOf(RUNTIME_CLASS(tSubNode)));
  EXPECT_TRUE(sub.IsKindOf(RUNTIME_CLASS(tNode)));
  EXPECT_TRUE(sub.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(sub.IsKindOf(RUNTIME_CLASS(tLeaf)));
  EXPECT_EQ(sub.GetRuntimeClass(), RUNTIME_CLASS(tSubNode));
  EXPECT_STREQ(sub.GetRuntimeClass()->m_lpszClassName, "tSubNode");
  EXPECT_EQ(RUNTIME_CLASS(tSubNode)->m_nObjectSize, static_cast<int>(sizeof(tSubNode)));
  // Schema() leaves out the versionable flag that the class was declared with.
  EXPECT_EQ(RUNTIME_CLASS(tVersioned)->Schema(), 3u);

  std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("tLeaf"));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(tLeaf));
  EXPECT_EQ(CRuntimeClass::CreateObject("tleaf"), nullptr) << "names match exactly";
  // The class has a record but no entry under its name, so a lookup by name finds nothing.
  EXPECT_EQ(CRuntimeClass::FromName("tDynamicOnly"), nullptr);
  EXPECT_TRUE(AfxRegisterClass(RUNTIME_CLASS(tLeaf))) << "registering again is harmless";
  EXPECT_FALSE(RUNTIME_CLASS(tDynamicOnly)->IsSerializable());
}

// A stand-in record that takes the name "tLeaf" from the class for a while.
CObject* MakeStandInLeaf()
{
  // Makes a tNode although the record says "tLeaf", so the class of the created object shows which
  // record was used.
  return new tNode;
}
const CRuntimeClass kStandInLeaf = {"tLeaf", static_cast<int>(sizeof(tNode)), 1, MakeStandInLeaf,
                                    RUNTIME_CLASS(CObject)};
const CRuntimeClass kFreshName = {"tFreshName", static_cast<int>(sizeof(tNode)), 1, MakeStandInLeaf,
                                  RUNTIME_CLASS(CObject)};

TEST(ArchiveObjects, ANameScopeLendsTheNameToAnotherRecordAndGivesItBack)
{
  // Gives the place in the list of registered classes, or the list's size when the class is
  // absent.
  const auto position = [](const CRuntimeClass* cls) {
    const std::vector<const CRuntimeClass*> all = AfxRegisteredClasses();
    return std::find(all.begin(), all.end(), cls) - all.begin();
  };
  const auto leafPosition = position(RUNTIME_CLASS(tLeaf));
  const auto count = AfxRegisteredClasses().size();
  {
    // Takes over the name until the end of the block, where its destructor gives it back to tLeaf.
    const AfxClassNameScope standIn(&kStandInLeaf);
    EXPECT_EQ(CRuntimeClass::FromName("tLeaf"), &kStandInLeaf);
    const std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("tLeaf"));
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(tNode));
    EXPECT_EQ(position(&kStandInLeaf), leafPosition) << "in the class's place";
    EXPECT_EQ(AfxRegisteredClasses().size(), count);
    {
      // Nested in the other scope, so it ends first, and the count grows because no class held
      // this name.
      const AfxClassNameScope fresh(&kFreshName);
      EXPECT_EQ(CRuntimeClass::FromName("tFreshName"), &kFreshName);
      EXPECT_EQ(AfxRegisteredClasses().size(), count + 1);
    }
    EXPECT_EQ(CRuntimeClass::FromName("tFreshName"), nullptr) << "a name that was free is free again";
  }
  EXPECT_EQ(CRuntimeClass::FromName("tLeaf"), RUNTIME_CLASS(tLeaf));
  EXPECT_EQ(position(RUNTIME_CLASS(tLeaf)), leafPosition);
  EXPECT_EQ(AfxRegisteredClasses().size(), count);
}

TEST(ArchiveObjects, SharedGraphWritesTheExactTagsAndReadsBackShared)
{
  tLeaf leaf;
  leaf.value = 0x11;
  tNode a, b;
  a.value = 7;
  b.value = 8;
  a.leaf = b.leaf = &leaf;

  // The four writes bring out each kind of tag: a new class, a known class, a known object and
  // null.
  const Bytes stored = Store([&](CArchive& ar) { ar << &a << &b << &a << static_cast<tNode*>(nullptr); });
  // An object takes its index before its fields are written, so a is 2 although its leaf's class
  // and the leaf, 3 and 4, are stored inside it. A class tag is the class index with the top bit
  // set.
  const Bytes expected = Concat({
      NewClass(1, "tNode"),  // class index 1
      Dword(7),              // a: object index 2
      NewClass(2, "tLeaf"),  // class index 3
      Word(0x11),            // the leaf: object index 4
      Word(0x8000 | 1),      // b, of the known class 1: object index 5
      Dword(8),
      Word(4),  // b's leaf: the leaf again
      Word(2),  // a again
      Word(0),  // null
  });
  EXPECT_EQ(stored, expected);

  tNode *a2 = nullptr, *b2 = nullptr, *a3 = nullptr, *none = a2;
  EXPECT_EQ(Load(stored, [&](CArchive& ar) { ar >> a2 >> b2 >> a3 >> none; }), 0u);
  ASSERT_TRUE(a2 && b2);
  EXPECT_EQ(a2->value, 7);
  EXPECT_EQ(b2->value, 8);
  ASSERT_TRUE(a2->leaf);
  EXPECT_EQ(a2->leaf, b2->leaf) << "one shared leaf";
  EXPECT_EQ(a2->leaf->value, 0x11);
  EXPECT_EQ(a3, a2);
  EXPECT_EQ(none, nullptr);
  // The leaf is shared and a3 is a2, so three deletes free everything that was read.
  delete a2->leaf;
  delete a2;
  delete b2;
}

TEST(ArchiveObjects, LoadErrorsAreArchiveExceptions)
{
  // In the rows that start with a tLeaf, the class has index 1 and the object index 2. Word(1)
  // therefore names a class where an object is due, 0x8002 names an object where a class is due,
  // and Word(2) is a proper reference. The cause `none` marks a row that must read without
  // complaint until the bytes run out.
  const struct {
    const char* name;
    Bytes stored;
    const CRuntimeClass* expected;
    CArchiveException::Cause cause;
  } kCases[] = {
      {"unregistered class name", Concat({NewClass(1, "tGhost"), Dword(1)}), nullptr, CArchiveException::badClass},
      {"class known only by record", NewClass(0xFFFF, "tDynamicOnly"), nullptr, CArchiveException::badClass},
      {"wrong base", Concat({NewClass(2, "tLeaf"), Word(1)}), RUNTIME_CLASS(tNode), CArchiveException::badClass},
      {"base where a derived class is expected", Concat({NewClass(1, "tNode"), Dword(1), Word(0)}),
       RUNTIME_CLASS(tSubNode), CArchiveException::badClass},
      {"name too long", NewClass(1, std::string(64, 'n')), nullptr, CArchiveException::badClass},
      {"schema of another version", Concat({NewClass(2, "tNode"), Dword(1), Word(0)}), nullptr,
       CArchiveException::badSchema},
      {"object index never stored", Word(9), nullptr, CArchiveException::badIndex},
      {"class index never stored", Word(0x8003), nullptr, CArchiveException::badIndex},
      {"escaped class index never stored", Concat({Word(0x7FFF), Dword(0x80000000 | 40000)}), nullptr,
       CArchiveException::badIndex},
      {"object index naming a class", Concat({NewClass(2, "tLeaf"), Word(5), Word(1)}), nullptr,
       CArchiveException::badIndex},
      {"class index naming an object", Concat({NewClass(2, "tLeaf"), Word(5), Word(0x8002)}), nullptr,
       CArchiveException::badIndex},
      {"known object read again", Concat({NewClass(2, "tLeaf"), Word(5), Word(2)}), RUNTIME_CLASS(tLeaf),
       CArchiveException::none},
  };
  for (const auto& c : kCases) {
    std::vector<std::unique_ptr<CObject>> owned;
    const auto cause = CauseOf([&] {
      Load(c.stored, [&](CArchive& ar) {
        // Has no exit of its own: each row ends in an exception, at the latest when the archive is
        // used up.
        for (;;) {
          CObject* object = ar.ReadObject(c.expected);
          // Just the first object is adopted, because a later read may return the same pointer and
          // a second owner would free it twice.
          if (object && owned.empty())
            owned.emplace_back(object);
        }
      });
    });
    if (c.cause == CArchiveException::none)
      EXPECT_EQ(cause, CArchiveException::endOfFile) << c.name << ": reads cleanly to the end";
    else
      EXPECT_EQ(cause, c.cause) << c.name;
  }

  // A known object read where another base is expected.
  const Bytes leafTwice = Concat({NewClass(2, "tLeaf"), Word(5), Word(2)});
  // Lives outside the lambda so that the leaf from the first read is freed after the second one
  // throws.
  std::unique_ptr<CObject> first;
  EXPECT_EQ(CauseOf([&] {
              Load(leafTwice, [&](CArchive& ar) {
                first.reset(ar.ReadObject(nullptr));
                ar.ReadObject(RUNTIME_CLASS(tNode));
              });
            }),
            CArchiveException::badClass);
}

TEST(ArchiveObjects, OwningReadTakesOnlyNewObjects)
{
  // In the tChain rows the class is 1 and the outer chain 2. After Word(0x8001) an inner chain
  // becomes 3, so Word(3) asks for an object that its outer chain already owns. Word(2) inside a
  // chain asks it to own itself or the chain around it. Handing any of these out would give one
  // object two owners or close a ring of owners.
  const struct {
    const char* name;
    Bytes stored;
    bool mapOutside;  // an object of the reader's own is mapped first, as index 1
    int plainReads;   // objects read through ReadObject before the owning read
    CArchiveException::Cause cause;
    bool readsObject;
  } kCases[] = {
      {"a new object", Concat({NewClass(2, "tLeaf"), Word(5)}), false, 0, CArchiveException::none, true},
      {"null", Word(0), false, 0, CArchiveException::none, false},
      {"an object read before", Concat({NewClass(2, "tLeaf"), Word(5), Word(2)}), false, 1, CArchiveException::badIndex,
       false},
      {"an object read before, through the escape", Concat({NewClass(2, "tLeaf"), Word(5), Word(0x7FFF), Dword(2)}),
       false, 1, CArchiveException::badIndex, false},
      {"an object owned by one read before", Concat({NewClass(1, "tChain"), Word(0x8001), Word(0), Word(3)}), false, 1,
       CArchiveException::badIndex, false},
      {"the object being read", Concat({NewClass(1, "tChain"), Word(2)}), false, 0, CArchiveException::badIndex, false},
      {"the object around the one being read", Concat({NewClass(1, "tChain"), Word(0x8001), Word(2)}), false, 0,
       CArchiveException::badIndex, false},
      {"a mapped object", Word(1), true, 0, CArchiveException::badIndex, false},
      {"an object index never stored", Word(9), false, 0, CArchiveException::badIndex, false},
  };
  for (const auto& c : kCases) {
    // A stack object: if an owning read returned it, the unique_ptr would delete memory that is
    // not on the heap.
    tLeaf outside;
    // Keeps the objects of the plain reads alive while the owning read refers back to them, and
    // frees them after a throw.
    std::vector<std::unique_ptr<CObject>> plain;
    std::unique_ptr<CObject> owned;
    const auto cause = CauseOf([&] {
      Load(c.stored, [&](CArchive& ar) {
        if (c.mapOutside)
          ar.MapObject(&outside);
        for (int i = 0; i < c.plainReads; ++i)
          plain.emplace_back(ar.ReadObject(nullptr));
        // When the read throws, the assignment does not happen and owned stays null, which the
        // last check of the loop relies on.
        owned = ar.ReadOwnedObject(nullptr);
      });
    });
    EXPECT_EQ(cause, c.cause) << c.name;
    EXPECT_EQ(owned != nullptr, c.readsObject) << c.name;
  }

  // The typed form refuses an object of another class.
  EXPECT_EQ(CauseOf([] {
              // The leaf itself is intact; the refusal comes from asking for a tNode.
              Load(Concat({NewClass(2, "tLeaf"), Word(5)}), [](CArchive& ar) { ReadOwned<tNode>(ar); });
            }),
            CArchiveException::badClass);
}

TEST(ArchiveObjects, OuterSchemaHoldsAfterAnInnerRead)
{
  // Each row stores an outer schema other than 7, so returning the declared schema would fail. The
  // second row is the hardest: the child is of schema 3 and asks for it while being read, yet the
  // outer object must still see 2. In the third, 0x8001 is a child of the known class tOuter,
  // whose own child is null.
  const struct {
    const char* name;
    Bytes stored;
    UINT schema;
  } kCases[] = {
      {"after a child of a plain class", Concat({NewClass(5, "tOuter"), NewClass(2, "tLeaf"), Word(5)}), 5},
      {"after a child that asked for its own",
       Concat({NewClass(2, "tOuter"), NewClass(3, "tVersioned"), Word(1), Word(2)}), 2},
      {"after a child of the same class", Concat({NewClass(4, "tOuter"), Word(0x8001), Word(0)}), 4},
      {"without a child", Concat({NewClass(2, "tOuter"), Word(0)}), 2},
  };
  for (const auto& c : kCases) {
    std::unique_ptr<tOuter> outer;
    EXPECT_EQ(Load(c.stored, [&](CArchive& ar) { outer = ReadOwned<tOuter>(ar); }), 0u) << c.name;
    // Stops the test before a null pointer is used in the next check.
    ASSERT_TRUE(outer) << c.name;
    EXPECT_EQ(outer->schemaAfterChild, c.schema) << c.name;
  }
}

TEST(ArchiveObjects, EveryTruncationThrowsEndOfFile)
{
  tLeaf leaf;
  tNode a, b;
  a.leaf = b.leaf = &leaf;
  const Bytes stored = Store([&](CArchive& ar) { ar << &a << &b; });
  // Stops short of the full size: the last byte belongs to b's reference to the leaf, so each cut
  // leaves at least one object incomplete.
  for (std::size_t cut = 0; cut < stored.size(); ++cut) {
    const Bytes part(stored.begin(), stored.begin() + cut);
    std::vector<std::unique_ptr<CObject>> owned;
    const auto cause = CauseOf([&] {
      Load(part, [&](CArchive& ar) {
        for (int i = 0; i < 2; ++i)
          owned.emplace_back(ar.ReadObject(RUNTIME_CLASS(tNode)));
      });
    });
    EXPECT_EQ(cause, CArchiveException::endOfFile) << "cut at " << cut;
    // The nodes read whole share their leaf and do not own it.
    std::set<tLeaf*> leaves;
    // Gathering the pointers in a set frees a shared leaf once. It has to happen while the nodes
    // still exist, since the leaves are reached through them.
    for (const std::unique_ptr<CObject>& node : owned)
      if (node)
        leaves.insert(static_cast<tNode*>(node.get())->leaf);
    for (tLeaf* read : leaves)
      delete read;
  }
}

TEST(ArchiveObjects, VersionableClassReadsOlderSchemas)
{
  const struct {
    Bytes stored;
    UINT schema;
    WORD first, second;
  } kCases[] = {
      {Concat({NewClass(3, "tVersioned"), Word(5), Word(6)}), 3, 5, 6},
      {Concat({NewClass(2, "tVersioned"), Word(5)}), 2, 5, 0},
      // The stored schema of a class holds for its later objects too.
      {Concat({NewClass(2, "tVersioned"), Word(9), Word(0x8001), Word(5)}), 2, 5, 0},
  };
  // For the third row the loop reads two objects: the first holds 9, and the second, tagged
  // 0x8001, holds 5 and must still be read as schema 2.
  for (const auto& c : kCases) {
    std::unique_ptr<tVersioned> object;
    EXPECT_EQ(Load(c.stored,
                   [&](CArchive& ar) {
                     // Reads to the end whatever the number of objects in the row.
                     while (ar.BytesRemaining() > 0) {
                       tVersioned* read = nullptr;
                       ar >> read;
                       // Frees the object before it, so the checks below see the last one.
                       object.reset(read);
                     }
                   }),
              0u);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->schemaRead, c.schema);
    EXPECT_EQ(object->first, c.first);
    // Stays 0 for schema 2, because Serialize does not touch the field then.
    EXPECT_EQ(object->second, c.second);
  }
  EXPECT_EQ(Store([](CArchive& ar) {
              tVersioned v;
              // v is written with the class's current schema, 3, and both fields at 0.
              ar << &v;
            }),
            Concat({NewClass(3, "tVersioned"), Word(0), Word(0)}))
      << "the versionable flag is not stored";
}

TEST(ArchiveObjects, IndexesFrom0x7FFFUseTheEscape)
{
  // Class tLeaf takes index 1 and leaf k index k + 2, so the last leaves cross the 16-bit tag range.
  constexpr int kLeaves = 0x7FFF;
  // Sized up front and never grown, because the archive knows written objects by their address.
  std::vector<tLeaf> leaves(kLeaves);
  tNode late;  // its class first appears at index kLeaves + 2 = 0x8001
  tNode later;

  const Bytes stored = Store([&](CArchive& ar) {
    // Uses up the indexes 2 to 0x8000, so the next class gets 0x8001.
    for (tLeaf& leaf : leaves)
      ar << &leaf;
    ar << &leaves[0x7FFC] << &leaves[0x7FFD] << &leaves[0x7FFE];  // indexes 0x7FFE, 0x7FFF, 0x8000
    ar << &late << &later;
  });

  // The first leaf takes the class record and two bytes of value; each later one takes a two-byte
  // class tag and two bytes of value. The tail after them holds the references and the two nodes.
  const std::size_t references = NewClass(2, "tLeaf").size() + 2 + (kLeaves - 1) * 4;
  const Bytes tail(stored.begin() + references, stored.end());
  // 0x7FFF as a tag says that a 32-bit index follows, so the index 0x7FFF itself needs the escape
  // too. In the long form bit 31 marks a class, as bit 15 does in the short one. A new class
  // record names no index and so needs no escape, even at 0x8001.
  const Bytes expectedTail = Concat({
      Word(0x7FFE),                                                          // still a 16-bit index
      Word(0x7FFF), Dword(0x7FFF),                                           // the escape itself
      Word(0x7FFF), Dword(0x8000), NewClass(1, "tNode"), Dword(0), Word(0),  // class 0x8001, object 0x8002
      Word(0x7FFF), Dword(0x80000000 | 0x8001), Dword(0), Word(0),           // a known class beyond the range
  });
  EXPECT_EQ(tail, expectedTail);

  std::vector<std::unique_ptr<CObject>> read;
  // These come back as references to leaves already held in `read`, so nothing owns them here.
  CObject *r1 = nullptr, *r2 = nullptr, *r3 = nullptr;
  EXPECT_EQ(Load(stored,
                 [&](CArchive& ar) {
                   for (int i = 0; i < kLeaves; ++i)
                     read.emplace_back(ar.ReadObject(RUNTIME_CLASS(tLeaf)));
                   r1 = ar.ReadObject(nullptr);
                   r2 = ar.ReadObject(nullptr);
                   r3 = ar.ReadObject(nullptr);
                   read.emplace_back(ar.ReadObject(RUNTIME_CLASS(tNode)));
                   read.emplace_back(ar.ReadObject(RUNTIME_CLASS(tNode)));
                 }),
            0u);
  // Leaves were read back in writing order, so position k in `read` is leaf k.
  EXPECT_EQ(r1, read[0x7FFC].get());
  EXPECT_EQ(r2, read[0x7FFD].get());
  EXPECT_EQ(r3, read[0x7FFE].get());
  EXPECT_EQ(read.back()->GetRuntimeClass(), RUNTIME_CLASS(tNode));

  // A reader also takes the escape for a small index.
  CObject* again = nullptr;
  std::unique_ptr<CObject> leaf;
  // The leaf has index 2, which would fit a plain Word(2); the long form must lead to the same
  // object.
  Load(Concat({NewClass(2, "tLeaf"), Word(3), Word(0x7FFF), Dword(2)}), [&](CArchive& ar) {
    leaf.reset(ar.ReadObject(nullptr));
    again = ar.ReadObject(nullptr);
  });
  EXPECT_EQ(again, leaf.get());
}

TEST(ArchiveObjects, NestingHasALimit)
{
  // Builds the chain from the head in a loop, so its length costs no stack.
  const auto chainOf = [](int length) {
    auto head = std::make_unique<tChain>();
    tChain* tail = head.get();
    for (int i = 1; i < length; ++i) {
      tail->next = std::make_unique<tChain>();
      tail = tail->next.get();
    }
    return head;
  };
  // Moving `next` out empties it before the old head is deleted, so each deletion meets a link
  // that owns nothing.
  const auto destroy = [](std::unique_ptr<tChain> head) {
    // Unlinks iteratively so that destroying a long chain does not recurse.
    while (head)
      head = std::move(head->next);
  };

  // The temporary chain lives until the whole expression has been written.
  const Bytes shallow = Store([&](CArchive& ar) { ar << chainOf(500).get(); });
  std::unique_ptr<tChain> loaded;
  Load(shallow, [&](CArchive& ar) {
    tChain* read = nullptr;
    ar >> read;
    // Takes ownership of the head, and through it of the other 499 links.
    loaded.reset(read);
  });
  int length = 0;
  for (const tChain* c = loaded.get(); c; c = c->next.get())
    ++length;
  EXPECT_EQ(length, 500);
  destroy(std::move(loaded));

  // Ten links past the limit. Writing it must succeed, as the limit under test is the reader's.
  auto deepChain = chainOf(CArchive::kMaxNesting + 10);
  const Bytes deep = Store([&](CArchive& ar) { ar << deepChain.get(); });
  // Taken apart here by the loop; left to its own destructor it would recurse through every link.
  destroy(std::move(deepChain));
  // A stored file decides how deep the reader recurses, so too deep a chain must end in an
  // exception and not in a stack overflow.
  EXPECT_EQ(CauseOf([&] { Load(deep, [](CArchive& ar) { ar.ReadObject(nullptr); }); }),
            CArchiveException::genericException);
}

TEST(ArchiveObjects, UnserialisableObjectIsNotWritten)
{
  tDynamicOnly object;
  // Writing fails at once, so no archive arises that could not be read back.
  EXPECT_EQ(CauseOf([&] { Store([&](CArchive& ar) { ar << &object; }); }), CArchiveException::badClass);
}

TEST(ArchiveObjects, MappedObjectIsWrittenAsAReference)
{
  tLeaf outside;
  const Bytes stored = Store([&](CArchive& ar) {
    // Mapping gives the object index 1 without writing anything, so the write after it stores a
    // bare reference with no class record.
    ar.MapObject(&outside);
    ar << &outside;
  });
  EXPECT_EQ(stored, Word(1));

  CObject* read = nullptr;
  Load(stored, [&](CArchive& ar) {
    // The reader has to map the same objects in the same order as the writer, or the indexes in
    // the archive point elsewhere.
    ar.MapObject(&outside);
    read = ar.ReadObject(RUNTIME_CLASS(tLeaf));
  });
  EXPECT_EQ(read, &outside);
}

TEST(ArchiveCollections, RoundTripsAndChecksCounts)
{
  tLeaf l1, l2;
  l1.value = 1;
  l2.value = 2;
  // Holds a null and the same leaf twice, to show that a collection keeps empty places and
  // sharing.
  const std::vector<tLeaf*> leaves{&l1, nullptr, &l1, &l2};
  const std::vector<DWORD> ids{10, 20, 0xFFFFFFFF};
  // The second name has two-byte characters, so its length in bytes, 5, differs from its 3
  // characters.
  const std::vector<std::string> names{"a", "\xC3\xA9t\xC3\xA9"};
  const std::map<std::string, std::string> guids{{"old", "new"}, {"x", ""}};

  const Bytes stored = Store([&](CArchive& ar) {
    WriteObjects(ar, leaves);
    WriteValues(ar, ids);
    WriteStrings(ar, names);
    WriteStringMap(ar, guids);
  });
  // The collection starts with its count as a Word, nulls and repeats included.
  EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 2), Word(4));

  std::vector<tLeaf*> leaves2;
  std::vector<DWORD> ids2;
  std::vector<std::string> names2;
  std::map<std::string, std::string> guids2;
  EXPECT_EQ(Load(stored,
                 [&](CArchive& ar) {
                   // The reads follow the order of the writes, since the archive does not say
                   // which collection comes next.
                   ReadObjects(ar, leaves2);
                   ReadValues(ar, ids2);
                   ReadStrings(ar, names2);
                   ReadStringMap(ar, guids2);
                 }),
            0u);
  ASSERT_EQ(leaves2.size(), 4u);
  EXPECT_EQ(leaves2[1], nullptr);
  EXPECT_EQ(leaves2[0], leaves2[2]);
  EXPECT_EQ(leaves2[3]->value, 2);
  EXPECT_EQ(ids2, ids);
  EXPECT_EQ(names2, names);
  EXPECT_EQ(guids2, guids);
  // Entries 0 and 2 are one object and entry 1 is null, so two deletes free all the leaves.
  delete leaves2[0];
  delete leaves2[3];

  // A count larger than the remaining bytes can hold is refused before anything is reserved.
  std::vector<DWORD> huge;
  EXPECT_EQ(CauseOf([&] {
              // The count 0xFFFF is an escape for a 32-bit count. This one claims 0xFFFFFFF0
              // values of four bytes each, while the archive holds one.
              Load(Concat({Word(0xFFFF), Dword(0xFFFFFFF0), Dword(1)}), [&](CArchive& ar) { ReadValues(ar, huge); });
            }),
            CArchiveException::endOfFile);
  EXPECT_TRUE(huge.empty());
}

}  // namespace
