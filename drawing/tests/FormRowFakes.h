#pragma once
// Stand-ins of the form item kinds and the form layout, known to the row helpers by class name, and
// a form page with the three row layers to build rows on.

#include "drawing/rows/IFormItemXml.h"
#include "drawing/tests/LayerFakes.h"
#include "shapes/seams/RowKeyServices.h"

#include <memory>
#include <string>

class kDrawing;
class kLayer;
class XmlCursor;

// Declares a form item kind whose clones keep their kind, whose casebook XML value is its property
// 5000 (StoreFakeXmlValue, LoadFakeXmlValue) and which keeps text flags (flag set 5) as text items do.
#define FAKE_FORM_KIND(name)                                                                                     \
  class name : public formItem, public IFormItemXml {                                                            \
    DECLARE_SERIAL(name)                                                                                         \
                                                                                                                 \
  public:                                                                                                        \
    name() = default;                                                                                            \
    explicit name(const SRect& bounds) : formItem(bounds) {}                                                     \
    std::unique_ptr<kShape> Clone() const override                                                               \
    {                                                                                                            \
      auto copy = std::make_unique<name>(bounds);                                                                \
      copy->Exec_CopyFrom(*this);                                                                                \
      return copy;                                                                                               \
    }                                                                                                            \
    void CasebookStoreXmlImplicit(XmlCursor& xml, kParentResources&) override { StoreFakeXmlValue(*this, xml); } \
    void CasebookLoadXmlImplicit(XmlCursor& xml, kParentResources&) override { LoadFakeXmlValue(*this, xml); }   \
    int Qry_FlagSet(DWORD*& word) override                                                                       \
    {                                                                                                            \
      word = &textFlags;                                                                                         \
      return 5;                                                                                                  \
    }                                                                                                            \
                                                                                                                 \
    DWORD textFlags = 0;                                                                                         \
  };

// The element of the item (FormRowXml::ItemXmlName) with "datatype", "guid", "qxIgnore" and the child
// "value" holding property 5000; nothing for an empty name.
void StoreFakeXmlValue(const kShape& item, XmlCursor& xml);
// Property 5000 from the current element's child "value".
void LoadFakeXmlValue(kShape& item, XmlCursor& xml);

FAKE_FORM_KIND(fiText)
FAKE_FORM_KIND(fiBtn)
FAKE_FORM_KIND(fiCBox)
FAKE_FORM_KIND(fiCombo)
FAKE_FORM_KIND(fiEvidLink)
FAKE_FORM_KIND(kFormLayout)

// A form page with the layers "Form Rows", "Form Lines" and "Form Entry".
struct FormPage {
  FormPage();
  ~FormPage();
  // A region named `name` over the rectangle (left, top, right, bottom); its identifier.
  DWORD AddRegion(const std::string& name, const SRect& rect);
  // A shape of the kind on the layer, centred in the rectangle; the shape.
  template <class Kind>
  Kind& Add(kLayer& layer, const SRect& rect);
  kLayer& Rows();
  kLayer& Lines();
  kLayer& Entry();

  std::unique_ptr<kDrawing> drawing;
};

// The value text every stand-in item shows: its property 5000.
constexpr WORD kFakeValueProperty = 5000;
// Installs the value texts of the stand-ins for its lifetime.
class FakeFormItemValues {
public:
  FakeFormItemValues();
  ~FakeFormItemValues();
};

// The document text without the writer's indentation and line breaks.
std::string CompactXml(const XmlCursor& xml);

// The row-key order of dotted keys: 1 before, 2 one a prefix of the other, 3 after.
int FakeRowKeyOrder(const std::string& first, const std::string& second);

// Installs dotted row keys for its lifetime: keys are their own text, ordered by element, related as
// equal (2), the second inside the first (5), the first inside the second (4) or neither (1), and
// never renumbered; form items and rows by their class names.
class FakeRowKeys {
public:
  FakeRowKeys();
  ~FakeRowKeys();
  FakeRowKeys(const FakeRowKeys&) = delete;
  FakeRowKeys& operator=(const FakeRowKeys&) = delete;

private:
  RowKeyServices m_saved;
};
