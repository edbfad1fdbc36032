/*
 * Runs the commands that a user can type for a drawing and checks what each one changes, which
 * message it shows and whether it marks the document as edited. Text goes in through
 * Exec_TypedCommand, or through the prompt that a menu command opens. Message boxes are recorded
 * and edits are counted by a fake document, so a command that does nothing shows as no message and
 * no edit. The clipboard and prompt services are exchanged for the length of a call and then put
 * back.
 */
#include "core/seams/desktop/ClipboardServices.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/DrawingInputFakes.h"
#include "drawing/tests/DrawingWindowTest.h"
#include "drawing/tests/LayerFakes.h"
#include "drawing/tests/TestDibs.h"
#include "geometry/figures/input/InputEvents.h"
#include "profile/ProfileFile.h"
#include "shapes/kinds/kBM.h"
#include "tests/support/MessageBoxRecorder.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace drawing_typed_commands_test {
namespace {

// Follows the layer's name directly, hence the blank at its start.
constexpr const char* kAdded = " Layer added, save, close and re-open drawing";

// A frame whose area holds the points inside its bounds.
class Frame : public FakeMember {
public:
  using FakeMember::FakeMember;
  // The tolerance is ignored: a point is near when it lies within the bounds, which lets the whole
  // area of the frame be hit and not just its outline.
  bool Qry_IsNear(const SPoint& point, double) const override { return bounds.Contains(point); }
  // Builds the clone from the bounds alone, so properties set on a frame do not reach it.
  std::unique_ptr<kShape> Clone() const override { return std::make_unique<Frame>(bounds); }
};

class TypedCommands : public DrawingWindowTest {
protected:
  // Commands mark the document held by the context, so it has to be set before the first command
  // is typed.
  TypedCommands() { context.SetDocument(&document, nullptr, nullptr); }
  void Type(const std::string& text) { drawing.Exec_TypedCommand(context, text); }
  std::vector<std::string> LayerNames()
  {
    std::vector<std::string> names;
    drawing.Qry_LayerNames(names);
    return names;
  }

  ScopedStreetLayers streets;
  FakeDocument document;
  MessageBoxRecorder boxes;
};

// Each case gives the text to type, the messages, the number of edits and a check of the drawing.
// Keywords match in capitals or small letters and the layer's name is trimmed. Commands that only
// report, such as ?Scale, reply without an edit, while a command that finds nothing to do does
// neither.
TEST_F(TypedCommands, EachCommandChangesRepliesAndMarksAsItSays)
{
  profile::WriteString(profile.File(), "Symbolics", "Forms", "/srv/forms");
  profile::WriteString(profile.File(), "Symbolics", "Tmp", "/tmp");
  struct Case {
    const char* name;
    std::string text;
    // A function and not a fixed list, because the reply to ?SCALE is the description of the very
    // drawing the command ran on.
    std::function<std::vector<std::string>(kDrawing&)> replies;
    int edits;
    std::function<void(kDrawing&)> check;
  };
  const auto none = [](kDrawing&) { return std::vector<std::string>{}; };
  const Case cases[] = {
      {"add layer, keyword in capitals, name trimmed", "ADDLAYER: Streets ",
       [](kDrawing&) { return std::vector<std::string>{std::string("Streets") + kAdded}; }, 1,
       [](kDrawing& d) {
         ASSERT_NE(d.Qry_Layer("Streets"), nullptr);
         // The name alone decides the class: a layer called Streets is made by the street
         // services.
         EXPECT_TRUE(IsOfClassNamed(*d.Qry_Layer("Streets"), "kStrtLayer"));
         std::vector<std::string> names;
         d.Qry_LayerNames(names);
         EXPECT_EQ(names.back(), "Streets");
       }},
      {"insert layer at the head", "InsLayer:Top",
       [](kDrawing&) { return std::vector<std::string>{std::string("Top") + kAdded}; }, 1,
       [](kDrawing& d) {
         std::vector<std::string> names;
         d.Qry_LayerNames(names);
         EXPECT_EQ(names.front(), "Top");
       }},
      {"delete a missing layer", "dellayer: Missing", none, 0,
       [](kDrawing& d) { EXPECT_NE(d.Qry_Layer("Old"), nullptr); }},
      {"delete a layer", "DELLAYER:Old",
       [](kDrawing&) { return std::vector<std::string>{"Old Layer deleted, save, close and re-open drawing"}; }, 1,
       [](kDrawing& d) { EXPECT_EQ(d.Qry_Layer("Old"), nullptr); }},
      {"convert the scale", "cvtscale",
       [](kDrawing&) { return std::vector<std::string>{"Scale converted, save, close and re-open drawing"}; }, 1,
       [](kDrawing& d) { EXPECT_EQ(d.Qry_Scale(), kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 1.0, 1000)); }},
      {"describe the scale", "?SCALE",
       [](kDrawing& d) { return std::vector<std::string>{d.Qry_Scale().Qry_Description()}; }, 0,
       [](kDrawing& d) { EXPECT_EQ(d.Qry_Scale().Qry_Ratio(), 10.0); }},
      {"list the folder symbols", "?settings",
       [](kDrawing&) { return std::vector<std::string>{"Forms=/srv/forms\r\nTmp=/tmp\r\n"}; }, 0, [](kDrawing&) {}},
      {"copy a missing icon", "iconcopy", none, 0, [](kDrawing&) {}},
      {"paste without a bitmap", "iconpaste", none, 0, [](kDrawing& d) { EXPECT_EQ(d.Qry_Icon(), nullptr); }},
      {"a keyword needs its whole text", "cvtScale now", none, 0,
       [](kDrawing& d) { EXPECT_EQ(d.Qry_Scale().Qry_Ratio(), 10.0); }},
      {"unknown text", "hello", none, 0, [](kDrawing&) {}},
  };
  for (const Case& c : cases) {
    // Each case gets its own drawing with the layer Old and a ratio of 10, since deleting or
    // converting would otherwise change what the next case finds. cvtscale takes the ratio to 1,
    // and the cases that must leave the scale alone still find 10.
    kDrawing target("Scene", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000));
    target.Exec_AddLayer("Old");
    // A document for each case as well, so its count of edits starts afresh.
    FakeDocument fresh;
    context.SetDocument(&fresh, nullptr, nullptr);
    boxes.shown.clear();
    target.Exec_TypedCommand(context, c.text);
    EXPECT_EQ(boxes.Texts(), c.replies(target)) << c.name;
    EXPECT_EQ(fresh.edits, c.edits) << c.name;
    c.check(target);
  }
}

TEST_F(TypedCommands, WithMessagesOffTheCommandsRunSilently)
{
  // The setting silences only the replies: the layer is still added.
  profile::WriteString(profile.File(), "Visual", "MessageDisplay", "0");
  Type("addlayer:Quiet");
  Type("?Scale");
  EXPECT_NE(drawing.Qry_Layer("Quiet"), nullptr);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TypedCommands, IconCopyRepliesOnlyWhenTheClipboardTookTheIcon)
{
  // The first attempt has an icon but no clipboard that takes it, so the command stays silent and
  // does not claim success.
  drawing.Exec_SetIcon(std::make_unique<kBM>(SolidDib(4, 4)));
  Type("iconcopy");
  EXPECT_TRUE(boxes.shown.empty()) << "no clipboard";

  std::vector<ClipboardContent> offered;
  ClipboardServices clipboard;
  clipboard.setContent = [&offered](const ClipboardContent& content) {
    offered.push_back(content);
    return true;
  };
  const ClipboardServices previous = SetClipboardServices(clipboard);
  Type("ICONCOPY");
  // Put back before the checks, because a failing ASSERT leaves the test at once and the service
  // would keep a reference to the local list.
  SetClipboardServices(previous);
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_FALSE(offered.front().dib.IsNull());
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Icon was copied to the clipboard."});
  // Copying leaves the drawing as it was, so no edit is counted.
  EXPECT_EQ(document.edits, 0);
}

TEST_F(TypedCommands, IconPasteRepliesAndMarksWhenABitmapWasPasted)
{
  ClipboardServices clipboard;
  // Answers with a bitmap for the DIB format only and with an empty block for the others, so the
  // paste has to ask for that format.
  clipboard.getBlock = [](UINT format) { return format == kClipboardDibFormat ? SolidDib(6, 3) : GlobalBlock(); };
  const ClipboardServices previous = SetClipboardServices(clipboard);
  Type("iconpaste");
  SetClipboardServices(previous);
  EXPECT_NE(dynamic_cast<const kBM*>(drawing.Qry_Icon()), nullptr);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Icon pasted from the clipboard."});
  EXPECT_EQ(document.edits, 1);
}

// Sets up a selected frame of 100 by 100 on the active layer Form. Item1 and Total lie inside it,
// Outside lies to its right, and Note1 lies over the same area on another layer.
class Duplication : public TypedCommands {
protected:
  Duplication()
  {
    layer = drawing.Exec_AddLayer("Form");
    other = drawing.Exec_AddLayer("Notes");
    drawing.Exec_ActivateLayer("Form", context);
    layer->Exec_AddShape(std::make_unique<Frame>(SRect(0, 100, 100, 0)), true);
    Named(*layer, SRect(10, 90, 40, 80), "Item1").SetProperty(18, "Row1");
    Named(*layer, SRect(50, 30, 90, 20), "Total");
    Named(*layer, SRect(200, 90, 240, 80), "Outside");
    Named(*other, SRect(60, 70, 80, 60), "Note1");
  }
  // Property 17 is the name. The returned reference stays valid after the move, because the layer
  // takes over the same object.
  kShape& Named(kLayer& target, const SRect& bounds, const std::string& name)
  {
    auto member = std::make_unique<FakeMember>(bounds);
    member->SetProperty(17, name);
    kShape& added = *member;
    target.Exec_AddShape(std::move(member), false);
    return added;
  }
  // Each member's name and bounds' top, in list order.
  static std::vector<std::pair<std::string, std::int32_t>> NamesAndTops(const kLayer& target)
  {
    std::vector<std::pair<std::string, std::int32_t>> members;
    for (const auto& member : target.Qry_Shapes().Qry_Members())
      members.emplace_back(member->Qry_Property(17), member->Qry_Bounds().top);
    return members;
  }

  kLayer* layer = nullptr;
  kLayer* other = nullptr;
};

// Each copy lies one frame height further down: Item1 with its top at 90 goes to -10, -110 and
// -210. A number at the end of a name or of property 18 counts on, from Item1 to Item4 and from
// Row1 to Row4, while Total has none and is repeated unchanged. The frame and Outside are not
// copied.
TEST_F(Duplication, TheFramesContentIsCopiedDownwardsAndNumberedOn)
{
  Type("DUP=3");
  using Members = std::vector<std::pair<std::string, std::int32_t>>;
  EXPECT_EQ(NamesAndTops(*layer), (Members{{"", 100},
                                           {"Item1", 90},
                                           {"Total", 30},
                                           {"Outside", 90},
                                           {"Item2", -10},
                                           {"Total", -70},
                                           {"Item3", -110},
                                           {"Total", -170},
                                           {"Item4", -210},
                                           {"Total", -270}}));
  const auto& copies = layer->Qry_Shapes().Qry_Members();
  // Entries 0 to 3 are the originals and each round adds two, so 4 is Item2 and 8 is Item4.
  EXPECT_EQ(copies[4]->Qry_Property(18), "Row2");
  EXPECT_EQ(copies[8]->Qry_Property(18), "Row4");
  EXPECT_EQ(NamesAndTops(*other), (Members{{"Note1", 70}, {"Note2", -30}, {"Note3", -130}, {"Note4", -230}}))
      << "every layer's members over the frame";
  EXPECT_TRUE(boxes.shown.empty());
  // Three rounds over two layers still count as a single edit.
  EXPECT_EQ(document.edits, 1);
}

// Zero, an empty count, a word and a negative number all copy nothing, even with the frame
// selected.
TEST_F(Duplication, NoCountOrNoSelectionCopiesNothing)
{
  for (const char* text : {"dup=0", "dup=", "dup=x", "dup=-2"})
    Type(text);
  // Without a selection there is no frame to take the area from, so even a valid count has no
  // effect.
  layer->Qry_Shapes().Exec_DeselectAll(context);
  Type("dup=2");
  EXPECT_EQ(layer->Qry_Shapes().Qry_Members().size(), 4u);
  EXPECT_EQ(other->Qry_Shapes().Qry_Members().size(), 1u);
  EXPECT_EQ(document.edits, 0);
}

TEST_F(TypedCommands, TheCommandPromptHandsTheTypedTextOver)
{
  std::vector<std::string> prompts;
  std::string answer = "addlayer:Prompted";
  bool confirm = false;
  DrawingDialogs dialogs;
  // Hands the text over in both rounds and varies only the return value, so the cancelled round
  // shows that the answer counts and not the text.
  dialogs.askCommand = [&](IDrawingWindow*, const std::string& prompt, std::string& text) {
    prompts.push_back(prompt);
    text = answer;
    return confirm;
  };
  const DrawingDialogs previous = SetDrawingDialogs(dialogs);
  event_cmd cancelled(&context, 40021, {});
  // Returns 0 whether the prompt was cancelled or confirmed, so only the layers tell the two
  // apart.
  EXPECT_EQ(drawing.Exec_Command(cancelled), 0);
  confirm = true;
  event_cmd confirmed(&context, 40021, {});
  EXPECT_EQ(drawing.Exec_Command(confirmed), 0);
  SetDrawingDialogs(previous);
  EXPECT_EQ(prompts, (std::vector<std::string>{"Enter drawing command", "Enter drawing command"}));
  EXPECT_EQ(LayerNames(), std::vector<std::string>{"Prompted"}) << "only the confirmed text runs";
}

}  // namespace
}  // namespace drawing_typed_commands_test
