// The callers that reach a casebook's scripts through the document, against the real script manager
// that start-up installs: the casebook's own script initialisation and the form entry window's
// FormReady.

#include "core/seams/casebook/CasebookParts.h"
#include "forms/items/formItem.h"
#include "forms/scripts/CasebookScriptWrapper.h"
#include "forms/scripts/tests/ScriptCasebookFixture.h"
#include "forms/startup/FormServices.h"
#include "geometry/figures/input/kDrawWndContext.h"

namespace landed_script_callers_test {
namespace {
// The document flag that makes the next Exec_InitDocScripts announce the forms again; that call
// also clears it.
constexpr std::uint32_t kFormsInserted = 0x400000;

class LandedScriptCallers : public ScriptCasebookFixture {
protected:
  LandedScriptCallers()
  {
    InstallFormServices();
    form = &AddForm("Summary", "Crash Summary");
  }

  // The cast to a reference throws std::bad_cast when another kind of manager is installed, so a
  // test fails here instead of using the wrong type.
  CDocScriptMgr& Manager() { return dynamic_cast<CDocScriptMgr&>(*casebook->GetScriptMgr()); }

  kDrawing* form = nullptr;

private:
  // As a member it is constructed before the constructor body calls InstallFormServices, and
  // destroyed before the base fixture.
  SavedCasebookParts m_previousParts;
};

TEST_F(LandedScriptCallers, TheCasebookMakesARealManagerAndAnnouncesAgainAfterFormsWereInserted)
{
  ASSERT_TRUE(casebook->Exec_InitDocScripts()) << log.Text();
  ASSERT_NE(dynamic_cast<CDocScriptMgr*>(casebook->GetScriptMgr()), nullptr);
  EXPECT_NE(Manager().Qry_Script(), nullptr);
  EXPECT_EQ(Calls(Manager()), "ready CrashSummary Summary");

  // The call log accumulates: one entry from the first initialisation, then two more, one for each
  // form now present.
  AddForm("Inserted", "Inserted Form");
  casebook->SetDocFlags(casebook->GetDocFlags() | kFormsInserted);
  EXPECT_TRUE(casebook->Exec_InitDocScripts());
  EXPECT_EQ(Calls(Manager()), "ready CrashSummary Summary|ready CrashSummary Summary|ready InsertedForm Inserted")
      << "announce-only: every form again";
  EXPECT_EQ(casebook->GetDocFlags() & kFormsInserted, 0u);
}

TEST_F(LandedScriptCallers, ShowingAFormInTheFormEntryWindowSendsFormReady)
{
  kDrawWndContext context;
  context.SetDocument(casebook.get(), workbook, form);
  // This test never calls Exec_InitDocScripts itself, yet "ready" is expected before "formready":
  // showing the form has to get the scripts initialised first.
  form->Ntfy_FormEntryShown(context);
  EXPECT_EQ(Calls(Manager()), "ready CrashSummary Summary|formready Summary");
}

TEST_F(LandedScriptCallers, AnItemsValidationHandlerRunsThroughTheItem)
{
  formItem& speed = AddItem<formItem>(*form, "Speed");
  ASSERT_TRUE(casebook->Exec_InitDocScripts());
  // The item keeps the handler's name, not the function, in the entry with index 3.
  EXPECT_EQ(speed.Qry_ScriptHandlers().at(3), "CheckSpeed") << "registered by the ready callback";
  kParentResources resources(casebook.get(), workbook, form, nullptr, nullptr);
  std::string message;
  EXPECT_FALSE(speed.Qry_IsValid(resources, message)) << "the handler answers val.error";
  // Registering the same name again replaces the function, so the item's next validation uses it
  // without any change to the item; a result of 1 counts as valid.
  Manager().Exec_RunString("Framework.Register('CheckSpeed', function() return '<r><result>1</result></r>' end)");
  EXPECT_TRUE(speed.Qry_IsValid(resources, message));
}

}  // namespace
}  // namespace landed_script_callers_test
