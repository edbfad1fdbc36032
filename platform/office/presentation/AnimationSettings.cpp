/*
 * Builds, finds and edits the nodes in a slide's timing tree that make a media shape play. The
 * helpers make missing levels from the outside in: the timing, the root node's list, then the main
 * sequence, under which the play effect is added. The media node goes beside that sequence, in the
 * root's list. Nothing found is remembered: the accessors search the document again by shape id,
 * so they follow changes made elsewhere in the tree.
 */
#include "office/presentation/AnimationSettings.h"

#include "office/package/PackageError.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace office {
namespace {

constexpr const char* kPlayCommand = "playFrom(0.0)";

// The slide's timing, made with an empty main sequence when it has none, where the schema wants it:
// after the slide's transition (or colour mapping, or common data), before its extension list.
pugi::xml_node Timing(pugi::xml_document& slide)
{
  auto root = slide.document_element();
  if (auto timing = root.child("p:timing"))
    return timing;
  pugi::xml_node timing;
  if (const auto after = root.child("p:transition")  ? root.child("p:transition")
                         : root.child("p:clrMapOvr") ? root.child("p:clrMapOvr")
                                                     : root.child("p:cSld"))
    timing = root.insert_child_after("p:timing", after);
  else
    timing = root.append_child("p:timing");
  return timing;
}

// One past the largest time node id of the slide.
unsigned FreeNodeId(pugi::xml_document& slide)
{
  // Starting from 0 gives the first node of an empty timing the id 1. Only ids already in the
  // document count, so a caller that makes several nodes must attach each before asking again, or
  // count on by itself.
  unsigned largest = 0;
  for (const auto& found : slide.select_nodes("//p:cTn[@id]"))
    largest = std::max(largest, found.node().attribute("id").as_uint());
  return largest + 1;
}

pugi::xml_node Append(pugi::xml_node parent, const char* name)
{
  return parent.append_child(name);
}

// The time node list of the root node, made (with the root) when missing.
pugi::xml_node RootChildren(pugi::xml_document& slide)
{
  auto timing = Timing(slide);
  // The node list goes first in the timing because the schema puts it before the build list.
  auto list = timing.child("p:tnLst") ? timing.child("p:tnLst") : timing.prepend_child("p:tnLst");
  auto root = list.select_node("p:par/p:cTn[@nodeType='tmRoot']").node();
  if (!root) {
    root = list.prepend_child("p:par").append_child("p:cTn");
    root.append_attribute("id") = FreeNodeId(slide);
    root.append_attribute("dur") = "indefinite";
    root.append_attribute("restart") = "never";
    root.append_attribute("nodeType") = "tmRoot";
  }
  return root.child("p:childTnLst") ? root.child("p:childTnLst") : root.append_child("p:childTnLst");
}

// The main sequence's time node, made as the root's first child when missing.
pugi::xml_node MainSequence(pugi::xml_document& slide)
{
  auto children = RootChildren(slide);
  if (auto main = children.select_node("p:seq/p:cTn[@nodeType='mainSeq']").node())
    return main;
  // Put in front so that media nodes already in the root's list come after the main sequence.
  auto sequence = children.prepend_child("p:seq");
  sequence.append_attribute("concurrent") = 1;
  sequence.append_attribute("nextAc") = "seek";
  auto main = Append(sequence, "p:cTn");
  main.append_attribute("id") = FreeNodeId(slide);
  main.append_attribute("dur") = "indefinite";
  main.append_attribute("nodeType") = "mainSeq";
  // Going back and forth steps through the slide's effects.
  for (const auto& [list, event] : {std::pair{"p:prevCondLst", "onPrev"}, std::pair{"p:nextCondLst", "onNext"}}) {
    auto condition = sequence.append_child(list).append_child("p:cond");
    condition.append_attribute("evt") = event;
    condition.append_attribute("delay") = 0;
    condition.append_child("p:tgtEl").append_child("p:sldTgt");
  }
  return main;
}

pugi::xml_node TimeNode(pugi::xml_node parent, unsigned id, const char* fill = "hold")
{
  auto node = parent.append_child("p:cTn");
  node.append_attribute("id") = id;
  node.append_attribute("fill") = fill;
  return node;
}

void AddDelay(pugi::xml_node node, const char* delay)
{
  node.append_child("p:stCondLst").append_child("p:cond").append_attribute("delay") = delay;
}

// The schema wants the target after the time node, so callers add the time node to the same parent
// first.
void Target(pugi::xml_node parent, unsigned shapeId)
{
  parent.append_child("p:tgtEl").append_child("p:spTgt").append_attribute("spid") = shapeId;
}

}  // namespace

void AddMediaTiming(pugi::xml_document& slide, unsigned shapeId)
{
  const auto spid = std::to_string(shapeId);
  const auto query = "//p:video/p:cMediaNode/p:tgtEl/p:spTgt[@spid='" + spid + "']";
  // A shape already listed keeps its node and settings, so a repeated call adds no duplicate.
  if (slide.select_node(query.c_str()))
    return;
  // Called for its effect alone: the main sequence must exist, and hold its id, before the media
  // node takes the next free one.
  MainSequence(slide);
  auto node = RootChildren(slide).append_child("p:video").append_child("p:cMediaNode");
  node.append_attribute("vol") = 80000;
  auto time = TimeNode(node, FreeNodeId(slide));
  time.append_attribute("display") = 0;
  // An indefinite delay keeps the media from starting by the clock; something else has to start
  // it.
  AddDelay(time, "indefinite");
  Target(node, shapeId);
}

void RemoveMediaTiming(pugi::xml_document& slide, unsigned shapeId)
{
  // The play effect lies within the main sequence and the media node outside it, so removing one
  // does not remove the other.
  AnimationSettings(slide, shapeId).SetPlayOnEntry(false);
  const auto query = "//p:video[p:cMediaNode/p:tgtEl/p:spTgt/@spid='" + std::to_string(shapeId) + "']";
  if (const auto video = slide.select_node(query.c_str()).node())
    video.parent().remove_child(video);
}

pugi::xml_node AnimationSettings::Effect() const
{
  // The nodes around the effect also contain the shape's target, but they lack the preset class,
  // so the search finds the effect's own node. The handle returned points into the slide's
  // document, and the setters write through it.
  const auto query = "//p:cTn[@presetClass='mediacall'][.//p:spTgt[@spid='" + std::to_string(m_shapeId) + "']]";
  return m_slide.select_node(query.c_str()).node();
}

pugi::xml_node AnimationSettings::Outer(pugi::xml_node effect)
{
  // The effect's p:par, in the step's list, node and p:par, in the outer list, node and p:par.
  auto outer = effect;
  // The loop stops early at the top of the document, where the handle becomes empty; its name is
  // then an empty string, which leads to the fallback below.
  for (int level = 0; level < 7 && outer; ++level)
    outer = outer.parent();
  // An effect nested otherwise (another editor's) is removed alone.
  return std::string_view(outer.name()) == "p:par" ? outer : effect.parent();
}

bool AnimationSettings::PlayOnEntry() const
{
  return static_cast<bool>(Effect());
}

void AnimationSettings::SetPlayOnEntry(bool play)
{
  const auto existing = Effect();
  if (!play) {
    if (existing) {
      // Removing from the outer node down takes the step with the effect, so no empty step is left
      // for the viewer to pass through.
      const auto outer = Outer(existing);
      outer.parent().remove_child(outer);
    }
    return;
  }
  // An effect already there keeps the mode and delay set on it.
  if (existing)
    return;
  // An outer node starting with the sequence, a step node, the effect, and its play command.
  auto main = MainSequence(m_slide);
  auto list = main.child("p:childTnLst") ? main.child("p:childTnLst") : main.append_child("p:childTnLst");
  // Must follow MainSequence, which may use ids itself. On a slide without timing, the root takes
  // 1 and the sequence 2, so the outer node gets 3, the step 4, the effect 5 and the command's
  // behaviour 6.
  unsigned id = FreeNodeId(m_slide);
  auto outer = TimeNode(list.append_child("p:par"), id++);
  auto conditions = outer.append_child("p:stCondLst");
  // Either condition can start the outer node. This one waits for a click and stays in both modes;
  // the "onBegin" one below starts it with the sequence, and SetAdvanceMode removes it for mode 1.
  conditions.append_child("p:cond").append_attribute("delay") = "indefinite";
  auto begin = conditions.append_child("p:cond");
  begin.append_attribute("evt") = "onBegin";
  begin.append_attribute("delay") = 0;
  begin.append_child("p:tn").append_attribute("val") = main.attribute("id").as_uint();
  auto step = TimeNode(outer.append_child("p:childTnLst").append_child("p:par"), id++);
  AddDelay(step, "0");
  auto effect = step.append_child("p:childTnLst").append_child("p:par").append_child("p:cTn");
  effect.append_attribute("id") = id++;
  effect.append_attribute("presetID") = 1;
  effect.append_attribute("presetClass") = "mediacall";
  effect.append_attribute("presetSubtype") = 0;
  effect.append_attribute("fill") = "hold";
  effect.append_attribute("nodeType") = "afterEffect";
  // AdvanceTime and SetAdvanceTime work on this condition, so it is written even for no delay.
  AddDelay(effect, "0");
  auto command = effect.append_child("p:childTnLst").append_child("p:cmd");
  command.append_attribute("type") = "call";
  command.append_attribute("cmd") = kPlayCommand;
  auto behaviour = command.append_child("p:cBhvr");
  TimeNode(behaviour, id++).prepend_attribute("dur") = 1;
  Target(behaviour, m_shapeId);
}

int AnimationSettings::AdvanceMode() const
{
  const auto effect = Effect();
  if (!effect)
    return 0;
  // Every type but "clickEffect" reads as 2, so an effect that another editor made "withEffect"
  // does too.
  return std::string_view(effect.attribute("nodeType").value()) == "clickEffect" ? 1 : 2;
}

void AnimationSettings::SetAdvanceMode(int mode)
{
  const auto effect = Effect();
  if (!effect || (mode != 1 && mode != 2))
    throw PackageError("The shape " + std::to_string(m_shapeId) + " has no play effect of mode " +
                       std::to_string(mode) + ".");
  // The mode is kept in two places, this type and the outer node's conditions, and both must
  // change together: AdvanceMode reads only the type.
  effect.attribute("nodeType").set_value(mode == 1 ? "clickEffect" : "afterEffect");
  // After the previous effect, the outer node starts with the sequence; on a click, when clicked.
  auto conditions = Outer(effect).child("p:cTn").child("p:stCondLst");
  // Looking first makes setting the same mode twice harmless: no second "onBegin" condition is
  // added.
  const auto begin = conditions.find_child_by_attribute("p:cond", "evt", "onBegin");
  if (mode == 1 && begin)
    conditions.remove_child(begin);
  if (mode == 2 && !begin) {
    auto added = conditions.append_child("p:cond");
    added.append_attribute("evt") = "onBegin";
    added.append_attribute("delay") = 0;
  }
}

double AnimationSettings::AdvanceTime() const
{
  const auto effect = Effect();
  // The file holds milliseconds: a delay of 1500 reads as 1.5 seconds.
  return effect ? effect.child("p:stCondLst").child("p:cond").attribute("delay").as_double() / 1000.0 : 0.0;
}

void AnimationSettings::SetAdvanceTime(double seconds)
{
  const auto effect = Effect();
  if (!effect)
    throw PackageError("The shape " + std::to_string(m_shapeId) + " has no play effect.");
  // Whole milliseconds, none below 0.
  const auto delay = std::max(0LL, std::llround(seconds * 1000.0));
  // For example, 1.5 seconds is written as 1500, while 0.0004 and -2 both become 0.
  effect.child("p:stCondLst").child("p:cond").attribute("delay").set_value(delay);
}

}  // namespace office
