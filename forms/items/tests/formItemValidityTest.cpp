// Whether a form item is valid: its "validate" script handler decides through the document's script
// manager (only 1 is valid; no scripts, valid), and without a handler its own value check on the form's
// entry layer does.

#include "core/testing/ZerurizFakes.h"
#include "forms/tests/FormPageFixture.h"

#include <gtest/gtest.h>

namespace {
// A form item whose value check fails with a message, counting its calls.
class CheckedItem : public formItem {
public:
  CheckedItem() : formItem(cfRect(SRect(0, 100, 200, 0)), "Checked") {}
  bool Qry_CheckValue(kLayer&, std::string& message) override
  {
    ++checks;
    message = "Checked is required.";
    return false;
  }
  int checks = 0;
};

struct ValidityCase {
  const char* name;
  bool handler;
  bool scripts;
  int answer;
  bool valid;
  int checks;
};

class FormItemValidity : public FormPageFixture, public testing::WithParamInterface<ValidityCase> {};

TEST_P(FormItemValidity, DecidesByHandlerOrCheck)
{
  auto owned = std::make_unique<CheckedItem>();
  CheckedItem& item = *owned;
  layer->Exec_AddShape(std::move(owned), false);
  if (GetParam().handler)
    item.Qry_ScriptHandlers()[3] = "CheckIt";
  FakeDocument document;
  if (GetParam().scripts) {
    document.scripts = std::make_shared<FakeScripts>();
    document.scripts->validateAnswer = GetParam().answer;
  }
  kParentResources resources{&document, nullptr, &drawing, nullptr, nullptr};
  std::string message = "stale";
  EXPECT_EQ(item.Exec_Validate(resources, message), GetParam().valid);
  EXPECT_EQ(item.checks, GetParam().checks);
  if (GetParam().scripts && GetParam().handler) {
    EXPECT_EQ(document.scripts->validated, std::vector<std::string>{"CheckIt"});
  }
}

const ValidityCase kValidityCases[] = {
    {"HandlerAnswersOne", true, true, 1, true, 0},         {"HandlerAnswersZero", true, true, 0, false, 0},
    {"HandlerAnswersTwo", true, true, 2, false, 0},        {"HandlerWithoutScripts", true, false, 0, true, 0},
    {"NoHandlerChecksTheValue", false, true, 1, false, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, FormItemValidity, testing::ValuesIn(kValidityCases),
                         [](const testing::TestParamInfo<ValidityCase>& info) { return info.param.name; });

TEST_F(FormPageFixture, AnItemOffTheEntryLayerIsValid)
{
  CheckedItem item;
  kDrawing bare{"Bare", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)};
  kParentResources resources{nullptr, nullptr, &bare, nullptr, nullptr};
  std::string message;
  EXPECT_TRUE(item.Exec_Validate(resources, message));
  EXPECT_EQ(item.checks, 0);
}
}  // namespace
