// Seeds of the slide update passes, as the lines the harness reads (shape names, shape tags, slide
// tags, form items, table cells, settings): items under the template number and the data slide, shapes
// sharing a name, master shapes continued onto further slides, slides refusing inherited data, the
// logo, slides emptied of shapes without data, duplicated slides to complete, broken colour tags; photo
// slides with their meta entries and missing or refused templates; footers and slides to delete.

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"

#include <string>

namespace seeds {
namespace {

// The seven lines of one input.
std::string Lines(const std::string& names, const std::string& shapeTags, const std::string& slideTags,
                  const std::string& items, const std::string& cells, const std::string& settings,
                  const std::string& photo = {})
{
  return names + "\n" + shapeTags + "\n" + slideTags + "\n" + items + "\n" + cells + "\n" + settings + "\n" + photo;
}

}  // namespace

void WriteSlideUpdateSeeds()
{
  const char* harness = "slide_update";
  const std::string tenLines = "L1<br />L2<br />L3<br />L4<br />L5<br />L6<br />L7<br />L8<br />L9<br />L10";
  Put(harness, "template-number", Lines("Title\tNotes", "", "", "3|Title|from template|fiText|", "", "3|0||"));
  Put(harness, "data-slide-wins",
      Lines("Title\tNotes", "", "", "3|Title|by template|fiText|\t2|Title|by data slide|fiText|", "", "3|0||"));
  Put(harness, "one-item-two-shapes", Lines("Note\tNote\tPhoto\tGrid", "", "", "2|Note|n|fiText|", "", "1|0||"));
  Put(harness, "master-continued",
      Lines("Body\tSkipMe", "MasterShape=True;OverFlowTo=fill.pptx;OverFlowMsg=More", "SlideNum=3",
            "2|Body|" + tenLines + "|fiText|", "", "1|0||"));
  Put(harness, "master-pages",
      Lines("Body\tContTo", "MasterShape=true;ContOverFlow=fill.pptx;OverFlowShape=Notes", "SlideID=Scene",
            "2|Body|" + tenLines + "|fiCombo|", "", "1|0||"));
  Put(harness, "master-table",
      Lines("Summary\tNotes\tPhoto\tGrid", "\t\t\tMasterShape=True", "",
            "2|Grid||fiText|\t2|Notes||fiText|\t2|Summary|s|fiText|\t2|Photo|p|fiText|",
            "2|Grid|1|1|a\t2|Grid|2|1|b\t2|Grid|3|1|c\t2|Grid|30|2|z", "1|0||"));
  Put(harness, "no-inherited-data",
      Lines("Other\tlogo", "NoInheritData=1", "NoInheritData=Yes", "5|Other|o|fiText|", "", "1|0|20|10"));
  Put(harness, "logo", Lines("Logo\tNotes", "", "", "2|Notes|n|fiText|", "", "1|0|20|10"));
  Put(harness, "logo-item", Lines("Logo", "", "", "7|logo|Acme|fiText|", "", "1|0|x|10"));
  Put(harness, "nothing-matches", Lines("A\tB\tC\tD", "MasterDelete=TRUE", "", "", "", "1|0||"));
  Put(harness, "cont-to-and-empty", Lines("ContTo\tBody", "", "", "2|Body||fiText|", "", "1|0||"));
  Put(harness, "broken-colour-first",
      Lines("Summary\tNotes", "FillColor=1,2", "", "2|Summary|a|fiText|\t2|Notes|b|fiText|", "", "1|0||"));
  Put(harness, "broken-colour-later",
      Lines("Summary\tNotes", "\tFillColor=1,2", "", "2|Summary|a|fiText|\t2|Notes|b|fiText|", "", "1|0||"));
  Put(harness, "duplicate-completed",
      Lines("57\tTitle\tSkipMe\tGrid", "Skip=skip\tSkip=Skip", "Duplicate=Duplicate\tSlideNum=2",
            "9|Title|again|fiText|\t9|Grid|g|fiText|", "2|Grid|1|1|v", "1|1||"));
  Put(harness, "duplicate-no-check",
      Lines("Body", "ContOverFlow=fill.pptx", "Duplicate=x\tCheckOverFlow=No", "2|Body|" + tenLines + "|fiText|", "",
            "1|0||"));
  Put(harness, "views-and-links",
      Lines("View\tEvidence", "", "", "2|View||fiDrView|d1,d2\t2|Evidence||fiEvidLink|p1", "", "1|0||"));
  Put(harness, "counts-out-of-range", Lines("Title", "", "", "2|Title|t|fiText|", "", "70000|-40000||"));
  Put(harness, "photo-slide",
      Lines("PhotoImage\tPhotoNumber\tClass\tGrid\tReturnToDiagram\tReturnBtn2\tReturnBtn7\tlogo",
            "FillColorRed=0,0,255", "", "2|Other|o|fiText|", "", "1|0|20|10",
            "SlideSelector|fill.pptx|\tClass|Red car|fiCombo\tGrid|cells|fiText\tCheck||fiCBox\tOdd|x|fiOther"));
  Put(harness, "photo-without-selector", Lines("Summary", "", "", "", "", "1|0||", "Selector|fill.pptx|"));
  Put(harness, "photo-missing-template", Lines("Summary", "", "", "", "", "1|0||", "slideselector|missing.pptx|"));
  Put(harness, "photo-outside-folder", Lines("Summary", "", "", "", "", "1|0||", "SlideSelector|../fill.pptx|"));
  Put(harness, "finish-footers",
      Lines("SkipMe\tHeading\tFooterRight", "\tHeader=True\tFooter=Right", "Delete=True\tAddFooter=1",
            "2|FooterRight|Page|fiText|", "", "1|0||", "SlideSelector|fill.pptx|"));
  Put(harness, "invalid-utf8",
      Lines("\xFF\tSkip\xC3", "MasterShape=\xFF;\xFE=1", "\xC3=\xFF", "\xFF|\xFE|\xC3|fiText|\xFF", "\xFF|\xFE",
            "\xC3|\xFF", "SlideSelector|\xFF.pptx|\t\xFE|\xC3|fiCombo"));
}

}  // namespace seeds
