/*
 * Drives the whole symbol browser dialog, from tree clicks, searches and menus to dragging a
 * symbol into a drawing edit window. The fixture fills a small library and a drawing with an
 * active layer; Make then builds a dialog over them and activates it. Helpers find tree and list
 * entries by their visible label, act on them through the dialog's own methods and dispatch
 * pending events, so that the checks see the settled state. Callbacks and library entries that a
 * dialog needs from its start must be in place before Make. The start-up test goes through the
 * process-wide tool services instead, and puts the earlier ones back at its end.
 */
#include "control/tests/WindowDrawingFake.h"
#include "control/ui/dialogs/SymbolToolDialogs.h"
#include "control/ui/frame/FrameParts.h"
#include "control/ui/transfer/WxDragAndDrop.h"
#include "control/ui/transfer/WxEditDropTarget.h"
#include "control/ui/windows/kDrawingEditWnd.h"
#include "core/app/CAppCommon.h"
#include "core/app/LoaderThread.h"
#include "core/commands/WindowMessages.h"
#include "core/display/ClipboardFormats.h"
#include "core/language/LoadResString.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/ui/CTransparentStatic.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/kinds/kCfWrap.h"
#include "symbols/browser/ISymbolBar.h"
#include "symbols/browser/SymbolBrowserCommands.h"
#include "symbols/browser/SymbolDrag.h"
#include "symbols/tests/SymbolBrowserCaptions.h"
#include "symbols/tests/SymbolDrawingFixtures.h"
#include "symbols/ui/CSymbolDialog.h"
#include "symbols/ui/CSymbolListCtrl.h"
#include "symbols/ui/CSymbolTreeCtrl.h"
#include "symbols/ui/SymbolBrowserInstall.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/WxResourceEnvironment.h"
#include "wx/MessageEvent.h"
#include "wx/WxRuntime.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

namespace symbol_dialog_test {

// Registration happens while globals are initialised, so it precedes the test run. GoogleTest
// takes ownership of the environment, so nothing here deletes it; the pointer exists only to give
// the call a place.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

namespace {

using namespace symbol_drawing_fixtures;
using control_test::WindowDrawingFake;
using Labels = std::vector<std::string>;

// The scene type of the drawing (3) names the diagram "Incident", which a search puts in view.
constexpr char kSymbolsLayer[] = "FDX\\Coll\\Incident\\Symbols\\";

class FakeSymbolBar : public ISymbolBar {
public:
  // Returns whatever the test last stored in text, so a search is set up by assigning that field
  // before the dialog runs it.
  std::string GetSearchText() const override { return text; }
  std::string text;
};

// The frame's symbol bar, whose window is the test's frame.
class FakeFrameSymbolBar : public IFrameSymbolBar {
public:
  // The window may be null; the start-up test uses that to see that no dialog is made without a
  // parent.
  explicit FakeFrameSymbolBar(wxWindow* window) : m_window(window) {}
  wxWindow* Window() const override { return m_window; }
  int ActiveLayerTab() const override { return 0; }
  void SetOwnedByEditor(bool) override {}
  void ShowSideWindows(bool) override {}

private:
  wxWindow* m_window;
};

class SymbolDialogTest : public SymbolLibraryTest {
protected:
  SymbolDialogTest()
  {
    m_frame = new wxFrame(nullptr, wxID_ANY, "symbols", wxDefaultPosition, wxSize(220, 600));
    // The layer must exist before it can be activated, and the tests that set or read a pending
    // shape rely on there being an active layer.
    m_drawing.Exec_AddLayer("Sketch");
    m_drawing.Exec_ActivateLayer("Sketch", m_context);
    m_drawing.SetProperty(82, "3");
    // Names are added out of alphabetical order (Sedan before Coupe, Oak before Elm), so the
    // sorted labels expected by the tests cannot come from the order of adding.
    Add(std::string(kSymbolsLayer) + "Vehicles\\Cars\\Sedan", "Sedan.zqt");
    Add(std::string(kSymbolsLayer) + "Vehicles\\Cars\\Coupe", "Coupe.zqt");
    Add(std::string(kSymbolsLayer) + "Vehicles\\Cars\\Small\\Mini", "Mini.zqt");
    Add(std::string(kSymbolsLayer) + "Vehicles\\Trucks\\Van", "Van.zqt");
    Add(std::string(kSymbolsLayer) + "Trees\\Oak", "Oak.zqt");
    Add(std::string(kSymbolsLayer) + "Trees\\Elm", "Elm.zqt");
  }
  ~SymbolDialogTest() override
  {
    // The dialogs and the edit window are children of this frame. Their deletion is given a chance
    // to run here, before the members they refer to, such as the drawing, the document and the
    // search bar, are destroyed.
    m_frame->Destroy();
    DispatchPendingEvents();
  }

  CSymbolDialog& Make(const std::string& layer)
  {
    // Works on a copy, so m_editor keeps just what the test put in it. Callbacks must be set in
    // m_editor before Make, as later changes do not reach a dialog already made; the drawing
    // getter is always replaced by the fixture's.
    CSymbolDialog::Editor editor = m_editor;
    editor.drawing = [this] { return &m_drawing; };
    auto* dialog = new CSymbolDialog(m_frame, m_bar, m_symbols, editor, layer);
    dialog->SetSize(m_frame->GetClientSize());
    // A wParam of 0 activates the dialog and 1 suspends it. The frame owns the dialog, so a test
    // may call Make more than once and hold several browsers at a time.
    Post(*dialog, Messages::kActivateTool, 0);
    return *dialog;
  }
  static void Post(CSymbolDialog& dialog, UINT message, WPARAM wParam)
  {
    // The message is handled before ProcessWindowEvent returns; the dispatch afterwards is for
    // events that the handling itself has queued.
    MessageEvent event(message, wParam, 0);
    dialog.ProcessWindowEvent(event);
    DispatchPendingEvents();
  }
  static Labels Children(const CSymbolTreeCtrl& tree, const wxTreeItemId& parent)
  {
    // Lists direct children only and keeps the blanks around each label, which is why expected
    // values read " Trees " and not "Trees".
    Labels labels;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(parent, cookie); child.IsOk();
         child = tree.GetNextChild(parent, cookie))
      labels.push_back(tree.GetItemText(child).utf8_string());
    return labels;
  }
  static Labels Roots(const CSymbolDialog& dialog)
  {
    return Children(dialog.GetTree(), dialog.GetTree().GetRootItem());
  }
  static Labels ListLabels(const CSymbolDialog& dialog)
  {
    Labels labels;
    for (long item = 0; item < dialog.GetList().GetItemCount(); ++item)
      labels.push_back(dialog.GetList().GetItemText(item).utf8_string());
    return labels;
  }
  // Walks the tree with a stack of items still to be opened, testing the children of one parent
  // before going deeper. The caller gives the label without its surrounding blanks. A label that
  // is not there gives an invalid id, which tests use to check for absence. The match is exact, so
  // "Vehicles" does not match a group that currently reads "Vehicles (Cars)".
  static wxTreeItemId Find(const CSymbolDialog& dialog, const std::string& label)
  {
    const CSymbolTreeCtrl& tree = dialog.GetTree();
    std::vector<wxTreeItemId> open{tree.GetRootItem()};
    while (!open.empty()) {
      const wxTreeItemId parent = open.back();
      open.pop_back();
      wxTreeItemIdValue cookie;
      for (wxTreeItemId child = tree.GetFirstChild(parent, cookie); child.IsOk();
           child = tree.GetNextChild(parent, cookie)) {
        if (tree.GetItemText(child).utf8_string() == " " + label + " ")
          return child;
        open.push_back(child);
      }
    }
    return {};
  }
  static void Click(CSymbolDialog& dialog, const std::string& label)
  {
    const wxTreeItemId id = Find(dialog, label);
    // A failed ASSERT leaves only this helper: the calling test records the failure and goes on
    // with its next statement.
    ASSERT_TRUE(id.IsOk()) << label;
    dialog.ClickTreeItem(dialog.GetTree().ItemOf(id));
    DispatchPendingEvents();
  }
  static void SelectListItem(CSymbolDialog& dialog, const std::string& label)
  {
    CSymbolListCtrl& list = dialog.GetList();
    // Selects by label and leaves any earlier selection as it is. A label that is not in the list
    // selects nothing and reports nothing, so a wrong name shows up only in the checks that
    // follow.
    for (long item = 0; item < list.GetItemCount(); ++item)
      if (list.GetItemText(item).utf8_string() == label)
        list.SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    DispatchPendingEvents();
  }
  void Search(CSymbolDialog& dialog, const std::string& text)
  {
    // The text must be in the bar first, because RunSearch takes no text of its own.
    m_bar.text = text;
    dialog.RunSearch();
    DispatchPendingEvents();
  }

  // The canonical file of a symbol whose first drawing's layer "Symbol" holds a rectangle and the
  // properties.
  void WriteSymbol(const std::string& file, const std::map<WORD, std::string>& properties)
  {
    // The layer pointer is borrowed from the drawing, so the shape and properties are added before
    // the drawing moves into the workbook and the workbook into the document.
    auto drawing =
        std::make_unique<kDrawing>("Symbol drawing", kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100));
    kLayer* layer = drawing->Exec_AddLayer("Symbol");
    layer->Exec_AddShape(std::make_unique<kCfWrap>(SPoint(0, 0), 200, 100), false);
    for (const auto& [number, text] : properties)
      layer->SetProperty(number, text);
    auto workbook = std::make_unique<kWrkBk>();
    workbook->Exec_AppendDrawing(std::move(drawing));
    CCasebookDoc document(std::move(workbook));
    // The folders of the canonical path may not exist yet, and saving a file does not in general
    // create them.
    std::filesystem::create_directories(std::filesystem::path(CanonicalPath(file)).parent_path());
    std::string error;
    EXPECT_TRUE(document.SaveFlatToPath(CanonicalPath(file), error)) << error;
    SetReads(false, true);
  }
  // A drawing edit window over a recording drawing of a casebook, taking the drag formats.
  WindowDrawingFake& MakeEditWindow()
  {
    m_editWindow = new kDrawingEditWnd;
    m_editWindow->Create(m_frame, kDrawingEditWnd::kControlId, wxPoint(0, 0), wxSize(300, 300));
    m_editWindow->SetDragFormats(m_formats);
    auto drawing = std::make_unique<WindowDrawingFake>();
    drawing->bounds = SRect(-1000, 1000, 1000, -1000);
    drawing->scale = kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);
    // The reference is taken before the move, which leaves the local pointer null. It stays usable
    // only as long as the edit window keeps the drawing.
    WindowDrawingFake& kept = *drawing;
    m_editWindow->SetDrawing(&m_document, nullptr, std::move(drawing), 1, 0);
    return kept;
  }

  SymbolBrowserCaptions m_captions;
  CSymbolDialog::Editor m_editor;
  DragFormats m_formats{RegisterClipboardFormat("ZQT156_Shape"), RegisterClipboardFormat("Rich Text Format")};
  CCasebookDoc m_document;
  kDrawingEditWnd* m_editWindow = nullptr;
  wxFrame* m_frame = nullptr;
  FakeSymbolBar m_bar;
  kDrawWndContext m_context;
  kDrawing m_drawing{"Scene", kDgmScale()};
};

TEST_F(SymbolDialogTest, MainLayerShowsTheFavouritesFirstAndSearchesReturnToIt)
{
  CSymbolDialog& dialog = Make("Symbols");
  EXPECT_EQ(Roots(dialog), (Labels{" Favorites ", " Trees ", " Vehicles "}));
  EXPECT_EQ(Children(dialog.GetTree(), Find(dialog, "Favorites")),
            (Labels{" My Favorites ", " Frequently Used ", " Recently Used "}));

  // None of the six symbols is called Zebra, so this shows that the view changes to search mode
  // even when nothing is found. An empty text then leads back to browsing with the same top-level
  // groups.
  Search(dialog, "Zebra");
  EXPECT_EQ(dialog.GetViewMode(), SymbolViewMode::kSearch);
  EXPECT_EQ(dialog.GetItemMap().size(), 1u) << "the empty result's placeholder only";
  EXPECT_EQ(ListLabels(dialog), Labels{}) << "filled at once, with nothing";
  EXPECT_EQ(dialog.GetTree().GetForegroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));

  Search(dialog, "");
  EXPECT_EQ(dialog.GetViewMode(), SymbolViewMode::kBrowse);
  EXPECT_EQ(Roots(dialog), (Labels{" Favorites ", " Trees ", " Vehicles "}));
}

TEST_F(SymbolDialogTest, ClicksOnAnOpenTopLevelGroupCloseItAndOpenItWhole)
{
  CSymbolDialog& dialog = Make("Symbols");
  // The three clicks on one group go through open, closed and open again. The third is the one
  // after which the nested Cars group is checked to be open too.
  Click(dialog, "Vehicles");
  const wxTreeItemId vehicles = Find(dialog, "Vehicles");
  ASSERT_TRUE(vehicles.IsOk());
  EXPECT_TRUE(dialog.GetTree().IsExpanded(vehicles));
  EXPECT_TRUE(dialog.IsTreeOnly()) << "a group of groups hides the list";
  Click(dialog, "Vehicles");
  EXPECT_FALSE(dialog.GetTree().IsExpanded(vehicles));
  Click(dialog, "Vehicles");
  EXPECT_TRUE(dialog.GetTree().IsExpanded(vehicles));
  EXPECT_TRUE(dialog.GetTree().IsExpanded(Find(dialog, "Cars"))) << "the whole subtree opens";

  Click(dialog, "Cars");
  EXPECT_FALSE(dialog.IsTreeOnly());
  // The list of a group also holds the symbols of its subgroups: Mini is filed under Cars\Small
  // and still appears, in sorted place between Coupe and Sedan.
  EXPECT_EQ(ListLabels(dialog), (Labels{"Coupe", "Mini", "Sedan"}));
  EXPECT_TRUE(Find(dialog, "Vehicles (Cars)").IsOk()) << "the top-level group names its open group";
}

TEST_F(SymbolDialogTest, FrequentlyUsedKeepsItsSelectionWhenAFavouriteIsAdded)
{
  auto sedan = m_symbols.GetDictionary().GetSymbolInfo(std::string(kSymbolsLayer) + "Vehicles\\Cars\\Sedan");
  // The use is recorded before the dialog exists, so that the group has an entry when it is
  // clicked.
  m_symbols.RecordUse(sedan);
  CSymbolDialog& dialog = Make("Symbols");
  Click(dialog, "Frequently Used");
  EXPECT_EQ(dialog.GetViewMode(), SymbolViewMode::kFrequent);
  ASSERT_EQ(ListLabels(dialog), Labels{"Sedan"});
  SelectListItem(dialog, "Sedan");
  dialog.RunCommand(SymbolBrowserCommands::kAddFavorite);
  DispatchPendingEvents();
  EXPECT_TRUE(sedan->IsFavorite());
  const SymbolTreeItem selected = dialog.GetTree().GetCaretItem();
  // Compares the label and not the item number, as numbers are given in the order items are made
  // and need not survive a rebuilt tree.
  EXPECT_EQ(dialog.GetTree().GetItemLabel(selected), "Frequently Used") << "the selection path is kept";
  EXPECT_EQ(Roots(dialog).front(), " Favorites ");
}

TEST_F(SymbolDialogTest, HidingASearchResultTakesItOutOfTheListOnly)
{
  CSymbolDialog& dialog = Make("Symbols");
  // The letter occurs in several symbol names, among them Sedan, Coupe and Elm. At least two
  // results are needed, so that the list is not empty once one is hidden.
  Search(dialog, "e");
  ASSERT_EQ(dialog.GetViewMode(), SymbolViewMode::kSearch);
  const Labels roots = Roots(dialog);
  // Selects the first item and fills the list directly, which gives a known starting list without
  // going through the dialog's click handling.
  dialog.GetTree().SelectItem(dialog.GetTree().ItemId(1));
  dialog.GetList().FillForTreeItem(dialog.GetTree(), dialog.GetItemMap());
  const Labels before = ListLabels(dialog);
  ASSERT_GE(before.size(), 2u);
  SelectListItem(dialog, before[0]);
  dialog.RunCommand(SymbolBrowserCommands::kAddHidden);
  // The remaining symbols must keep their order: with results A, B, C and A hidden, the list has
  // to read B, C.
  Labels expected(before.begin() + 1, before.end());
  EXPECT_EQ(ListLabels(dialog), expected);
  EXPECT_EQ(Roots(dialog), roots) << "no rebuild";
}

TEST_F(SymbolDialogTest, OtherLayersHaveNoFavourites)
{
  // Developer mode decides which menu entries exist, so it is set explicitly and not left to the
  // configuration's default.
  m_symbols.GetConfig()->SetDeveloperMode(false);
  CSymbolDialog& dialog = Make("Streets");
  EXPECT_EQ(Roots(dialog), (Labels{" Trees ", " Vehicles "}));
  Click(dialog, "Trees");
  ASSERT_EQ(ListLabels(dialog), (Labels{"Elm", "Oak"}));
  SelectListItem(dialog, "Oak");
  std::unique_ptr<wxMenu> menu{dialog.MakeListMenu()};
  // No menu at all is accepted as well as a menu without the entry; either way a favourite cannot
  // be added from this layer.
  EXPECT_TRUE(menu == nullptr || menu->FindItem(SymbolBrowserCommands::kAddFavorite) == nullptr);

  CSymbolDialog& main = Make("Symbols");
  Click(main, "Trees");
  SelectListItem(main, "Oak");
  std::unique_ptr<wxMenu> mainMenu{main.MakeListMenu()};
  ASSERT_NE(mainMenu, nullptr);
  // Oak is not a favourite yet, so both entries are present but only adding is enabled. Edit
  // Metadata, by contrast, is left out of the menu altogether.
  EXPECT_TRUE(mainMenu->FindItem(SymbolBrowserCommands::kAddFavorite)->IsEnabled());
  EXPECT_FALSE(mainMenu->FindItem(SymbolBrowserCommands::kRemoveFavorite)->IsEnabled());
  EXPECT_EQ(mainMenu->FindItem(SymbolBrowserCommands::kEditMetadata), nullptr) << "developer mode only";
  EXPECT_EQ(main.MakeTreeMenu(), nullptr);
  m_symbols.GetConfig()->SetDeveloperMode(true);
  // Menus are made anew on request, so the same dialog follows the changed mode without being
  // rebuilt. The caller owns the returned menu, hence the unique_ptr.
  std::unique_ptr<wxMenu> developer{main.MakeListMenu()};
  EXPECT_NE(developer->FindItem(SymbolBrowserCommands::kAddExcluded), nullptr);
  EXPECT_NE(developer->FindItem(SymbolBrowserCommands::kEditMetadata), nullptr);
  std::unique_ptr<wxMenu> tree{main.MakeTreeMenu()};
  EXPECT_NE(tree, nullptr);
}

TEST_F(SymbolDialogTest, ClicksDropTheDrawingsPendingToolAndSuspendedChangesWait)
{
  CSymbolDialog& dialog = Make("Symbols");
  // The shape is put on the layer the fixture activated, which is where the check after the click
  // looks for it.
  m_drawing.Qry_ActiveLayer()->Exec_SetPendingShape(std::make_unique<kDrawing>("Pending", kDgmScale()), 33811);
  Click(dialog, "Trees");
  EXPECT_EQ(m_drawing.Qry_ActiveLayer()->Qry_PendingShape(), nullptr);

  // The order matters: the dialog is suspended, the library changes, and the notice arrives while
  // it is suspended. The new group may appear only on the next activation.
  Post(dialog, Messages::kActivateTool, 1);
  EXPECT_FALSE(dialog.IsShown());
  Add(std::string(kSymbolsLayer) + "Signs\\Stop", "Stop.zqt");
  Post(dialog, Messages::kSymbolsChanged, 0);
  EXPECT_EQ(Find(dialog, "Signs").IsOk(), false) << "suspended: only marked";
  Post(dialog, Messages::kActivateTool, 0);
  EXPECT_TRUE(dialog.IsShown());
  EXPECT_TRUE(Find(dialog, "Signs").IsOk());
}

TEST_F(SymbolDialogTest, LabelNumberRowTypesAndSteps)
{
  MessageBoxRecorder boxes;
  CSymbolDialog& dialog = Make("Symbols");
  auto* edit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(static_cast<long>(CSymbolDialog::kLabelEdit)));
  ASSERT_NE(edit, nullptr);
  // The fixture sets neither the edit field nor the drawing's property, so both values come with a
  // newly made dialog.
  EXPECT_EQ(edit->GetValue(), "1");
  EXPECT_EQ(m_drawing.Qry_Property(1018), "1");
  // SetValue on a wxTextCtrl sends a text event just as typing does, so each call runs the
  // dialog's handler. Zero is accepted as a number; "x" is not one, so the property keeps the
  // preceding 12.
  edit->SetValue("0");
  EXPECT_EQ(m_drawing.Qry_Property(1018), "0");
  edit->SetValue("12");
  EXPECT_EQ(m_drawing.Qry_Property(1018), "12");
  edit->SetValue("x");
  EXPECT_EQ(m_drawing.Qry_Property(1018), "12");
}

TEST_F(SymbolDialogTest, TheNextLabelCaptionHasNoBackgroundOfItsOwn)
{
  CSymbolDialog& dialog = Make("Symbols");
  // The layout's static gave its place to one that lets the browser's white show through.
  auto* caption = dynamic_cast<CTransparentStatic*>(dialog.FindWindow(static_cast<long>(CSymbolDialog::kLabelCaption)));
  // The cast gives null for a plain static with the same id, so this checks the type of the
  // caption as well as its presence.
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->GetLabel().utf8_string(), LoadResString(8888));
  int captions = 0;
  // FindWindow stops at its first match and would miss a leftover static with the same id, so the
  // direct children are counted.
  for (const wxWindow* child : dialog.GetChildren())
    captions += child->GetId() == static_cast<int>(CSymbolDialog::kLabelCaption) ? 1 : 0;
  EXPECT_EQ(captions, 1);
}

TEST_F(SymbolDialogTest, ABrowserWaitsForTheLoaderBeforeItReadsTheLibrary)
{
  CAppCommon app{ModuleHooks()};
  const std::string late = std::string(kSymbolsLayer) + "Late\\Bird";
  // The pause makes the order visible: a dialog that read the library at once would do so about
  // 300 ms before Bird is added, and would show no "Late" group. The name is captured by value, so
  // the loader has its own copy.
  app.SetSymbolLoader(std::make_shared<LoaderThread>([this, late] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Add(late, "Bird.zqt");
  }));
  // The loader takes its time: the browser must wait for it before it reads the library.
  CSymbolDialog& dialog = Make("Symbols");
  EXPECT_TRUE(Find(dialog, "Late").IsOk());
  // Gives up the app's hold on the loader, whose function refers to this fixture, before the test
  // ends.
  app.SetSymbolLoader(nullptr);
}

TEST_F(SymbolDialogTest, DraggedSymbolsAndCommandSymbolsDropIntoADrawingEditWindow)
{
  // The three symbols cover three cases: Sedan has a document without properties, Oak has a
  // document with command properties and the matching type, and Elm has no document.
  WriteSymbol("Sedan.zqt", {});
  WriteSymbol("Oak.zqt", {{SymbolDrag::kPropCmd, "ADDLINE"}, {SymbolDrag::kPropS1, "Hedge"}});
  m_symbols.GetDictionary().GetSymbolInfo(std::string(kSymbolsLayer) + "Trees\\Oak")->GetSymbol()->SetType("command");
  WindowDrawingFake& drawing = MakeEditWindow();
  std::vector<UINT> offered;
  m_editor.formats = m_formats;
  // Plays the drop target's part within the call instead of starting a real drag. It is set before
  // Make, which copies the editor callbacks into the dialog.
  m_editor.startDrag = [&](wxWindow&, UINT format, const GlobalBlock& block) {
    // The list lends the block to this process's drop targets while the drag runs.
    const InProcessDragScope lent(format, block);
    offered.push_back(format);
    WxEditDropTarget* target = m_editWindow->Qry_DropTarget();
    // The pointer enters, leaves and then drops at another place, following wx's order of OnDrop
    // before OnData. Leaving first shows that an abandoned hover does not spoil a later drop.
    EXPECT_EQ(target->OnEnter(100, 100, wxDragCopy), wxDragCopy);
    target->OnLeave();
    EXPECT_TRUE(target->OnDrop(120, 120));
    EXPECT_EQ(target->OnData(120, 120, wxDragCopy), wxDragCopy);
    return true;
  };
  CSymbolDialog& dialog = Make("Symbols");

  Click(dialog, "Cars");
  SelectListItem(dialog, "Sedan");
  dialog.DragSelectedSymbol();
  ASSERT_EQ(offered, std::vector<UINT>{m_formats.shape}) << "a plain symbol offers its document";
  ASSERT_FALSE(drawing.drags.empty());
  EXPECT_EQ(drawing.drags.front().keyword, "ADDSHAPE");
  EXPECT_EQ(drawing.drags.back().phase, event_OLEDrag::kDrop);
  // Dragging counts as a use of the symbol, as the count goes from 0 to 1. The Elm case at the end
  // stays at 0 because no drag starts.
  EXPECT_EQ(
      m_symbols.GetDictionary().GetSymbolInfo(std::string(kSymbolsLayer) + "Vehicles\\Cars\\Sedan")->GetUseCount(), 1u);
  EXPECT_EQ(dialog.GetList().GetSelectedItemCount(), 0) << "the dragged item is let go";

  // The recording is emptied so that front() below is the first entry of Oak's drag and not
  // Sedan's.
  drawing.drags.clear();
  Click(dialog, "Trees");
  SelectListItem(dialog, "Oak");
  dialog.DragSelectedSymbol();
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[1], m_formats.record) << "a command symbol offers its record";
  ASSERT_FALSE(drawing.drags.empty());
  EXPECT_EQ(drawing.drags.front().keyword, "ADDLINE");
  EXPECT_EQ(drawing.drags.back().phase, event_OLEDrag::kDrop);

  SelectListItem(dialog, "Elm");
  dialog.DragSelectedSymbol();
  EXPECT_EQ(offered.size(), 2u) << "a symbol without a document starts no drag";
  EXPECT_EQ(m_symbols.GetDictionary().GetSymbolInfo(std::string(kSymbolsLayer) + "Trees\\Elm")->GetUseCount(), 0u);
}

TEST_F(SymbolDialogTest, StartUpMakesBrowsersForTheEditorViewAndTheirQuickCommandsReachTheDrawing)
{
  // The services are shared by the whole process, so the current set is kept here and put back at
  // the end, after which the browser no longer counts as installed.
  const SymbolToolServices previous = GetSymbolToolServices();
  InstallSymbolBrowser([this] { return &m_symbols; });
  EXPECT_TRUE(IsSymbolBrowserInstalled());
  const SymbolToolServices services = GetSymbolToolServices();
  services.setContext("Vehicle", "Structures");
  EXPECT_EQ(m_symbols.GetContext()->GetDiagram(), "Vehicle");
  EXPECT_EQ(m_symbols.GetContext()->GetLayer(), "Structures");
  // The context goes back to the diagram and layer under which the fixture filed its symbols,
  // before a browser is made from it.
  services.setContext("Incident", "Symbols");

  WriteSymbol("Elm.zqt", {{SymbolDrag::kPropDCMode, "LPaint"}});
  WindowDrawingFake& drawing = MakeEditWindow();
  FakeFrameSymbolBar bar(m_frame);
  // The dialog's parent is the window of the bar in the request, not the edit window. Unlike Make,
  // this call does not activate the dialog, so it starts hidden and suspended.
  wxWindow* made = services.makeSymbolDialog(SymbolDialogRequest{bar, *m_editWindow, 3, "Symbols", nullptr});
  auto* dialog = dynamic_cast<CSymbolDialog*>(made);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetParent(), m_frame);
  EXPECT_EQ(dialog->GetLayerName(), "Symbols");
  EXPECT_FALSE(dialog->IsShown()) << "hidden until activated";
  EXPECT_TRUE(dialog->IsSuspended());
  Post(*dialog, Messages::kActivateTool, 0);
  EXPECT_TRUE(dialog->IsShown());

  Click(*dialog, "Trees");
  SelectListItem(*dialog, "Elm");
  dialog->RunSelectedSymbol();
  ASSERT_EQ(drawing.commands.size(), 1u);
  EXPECT_EQ(drawing.commands[0].command, 33137u);
  // The command carries the symbol's full library path, not its file name Elm.zqt.
  EXPECT_EQ(drawing.commands[0].texts[0], std::string(kSymbolsLayer) + "Trees\\Elm");

  FakeFrameSymbolBar windowless(nullptr);
  EXPECT_EQ(services.makeSymbolDialog(SymbolDialogRequest{windowless, *m_editWindow, 3, "Symbols", nullptr}), nullptr);
  SetSymbolToolServices(previous);
  EXPECT_FALSE(IsSymbolBrowserInstalled());
}

TEST_F(SymbolDialogTest, Screenshot)
{
  CSymbolDialog& dialog = Make("Symbols");
  // The frame has to be on the screen, because the picture is copied from there and not from the
  // dialog's own memory.
  m_frame->Show();
  Click(dialog, "Cars");
  // GTK paints only in paint handlers: the picture is taken off the screen once the panel is painted.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  // Keeps dispatching for the full half second, since a single round need not be enough for the
  // window to be shown and painted.
  while (std::chrono::steady_clock::now() < end)
    DispatchPendingEvents();
  const wxRect area = dialog.GetScreenRect();
  wxScreenDC screen;
  wxBitmap bitmap(area.GetSize());
  wxMemoryDC target(bitmap);
  target.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
  // The bitmap is released from the memory DC before it is read, as wx does not support using a
  // bitmap that is still selected.
  target.SelectObject(wxNullBitmap);
  const wxImage image = bitmap.ConvertToImage();
  // The panel's white background and the tree's dark label texts both show.
  int white = 0;
  int dark = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      // The sum of the three channels runs from 0 to 765. Only pure white reaches 765, and a sum
      // below 300 counts as dark. In a picture of 200 by 400 pixels, more than 20000 must be
      // white, while one dark pixel is enough.
      const int sum = image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y);
      white += sum == 3 * 255 ? 1 : 0;
      dark += sum < 3 * 100 ? 1 : 0;
    }
  EXPECT_GT(white, image.GetWidth() * image.GetHeight() / 4);
  EXPECT_GT(dark, 0);
  // The build folder comes from the environment, and the test fails if the variable is not set.
  const char* build = std::getenv("QUENDA_BUILD_DIR");
  ASSERT_NE(build, nullptr);
  EXPECT_TRUE(bitmap.SaveFile((std::filesystem::path(build) / "symbol-browser.png").string(), wxBITMAP_TYPE_PNG));
}

}  // namespace
}  // namespace symbol_dialog_test
