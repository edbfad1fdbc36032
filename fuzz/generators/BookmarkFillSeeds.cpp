// Seeds of the word-processor generator's bookmark walk, one a kind of filling and its failures: the
// template's lines and the items' as the data file gives them.

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"

namespace seeds {

void WriteBookmarkFillSeeds()
{
  const char* harness = "bookmark_fill";
  Put(harness, "no-bookmarks", "I 1|Incident|Hit|fiText|0");
  Put(harness, "marked-texts",
      "A\nB Incident\nB DeviceRowLabel\nB Empty\nI 1|Incident|Hit|fiText|0\nI 1|DeviceRowLabel|Row|fiCombo|0\n"
      "I 1|Empty||fiRichText|0");
  Put(harness, "marker-in-other-case", "B addu\nB Incident\nI 1|incident|a<br />b|fiText|0");
  Put(harness, "another-part-only", "B Incident\nS Incident\nB Other\nI 2|Incident|Hit|fiText|0");
  // The template's table has three rows and two columns, so row 5, column 9 lies outside it.
  Put(harness, "table-rows", "T Loss\nI 1|Loss||fiText|0\nC 1|loss|0|2|a\nC 1|LOSS|1|0|b\nC 1|Loss|5|9|c");
  Put(harness, "table-without-cells", "T Loss\nI 1|Loss||fiText|0\nC 2|Loss|0|1|x");
  // Row 1999 is just under the harness's fold at 2000 and arrives unchanged; 2500 would become
  // 500.
  Put(harness, "table-far-rows",
      "T Loss\nB Next\nI 1|Loss||fiText|0\nC 1|Loss|1999|2|x\nC 1|Loss|1500|1|y\nI 1|Next|n|fiText|0");
  // The largest 16-bit number is exempt from the fold, while 32766 would arrive as 766.
  Put(harness, "table-row-overflow", "T Loss\nB Next\nI 1|Loss||fiText|0\nC 1|Loss|32767|1|x\nI 1|Next|n|fiText|0");
  Put(harness, "evidence-photo", "B Scene\nS Scene\nP p1|40|30\nI 1|Scene||fiEvidLink|1|P1");
  Put(harness, "evidence-custom-image", "B Scene\nS Scene\nM c1|40|10\nI 1|Scene||fiEvidLink|1|c1");
  Put(harness, "evidence-zero-width", "B Scene\nS Scene\nM c1|0|10\nI 1|Scene||fiEvidLink|1|c1");
  Put(harness, "evidence-nothing", "B Scene\nS Scene\nI 1|Scene||fiEvidLink|1|none");
  Put(harness, "evidence-no-placeholder", "B Scene\nI 1|Scene||fiEvidLink|1|none");
  Put(harness, "drawing-views", "G\nB View\nS View\nD d1\nD d2\nD d3\nI 1|View||fiDrView|3|d1|d2|d3");
  Put(harness, "drawing-first-missing", "B View\nS View\nD d2\nI 1|View||fiDrView|2|x|d2");
  Put(harness, "drawing-count-zero", "B View\nS View\nI 1|View||fiDrView|0");
  // The count claims 900 links but one follows; if saving fails, the harness sets the count to 1
  // and saves again.
  Put(harness, "drawing-count-past-links", "B View\nS View\nD d1\nI 1|View||fiDrView|900|d1");
  Put(harness, "video", "B Clip\nI 1|Clip|movie|fiVideo|0");
  Put(harness, "nested-bookmarks", "B Outer\nB Outer\nI 1|Outer|x|fiText|0");
  Put(harness, "not-numbers", "B Incident\nT Loss\nI x|Incident|Hit|fiText|0\nI 1|Loss||fiText|0\nC 1|Loss|r|c|v");
  Put(harness, "markup-names", "B <a&\"b>\nS <a&\"b>\nI 1|<a&\"b>|<w:t>|fiText|0");
  Put(harness, "whole-missing-and-reserved",
      "B Incident\nB Secret\nB Empty\nB Confidential\nI 1|Empty||fiText|0\n"
      "I 1|Secret|x|fiText|0");
  Put(harness, "whole-classification",
      "H IncidentSecurityClassHeader|Banner\nF IncidentSecurityClassFooter|Footer\n"
      "I 1|Banner|SECRET|fiText|0\nI 1|Footer|Confidential - internal|fiText|0");
  Put(harness, "whole-classification-missing",
      "H IncidentSecurityClassHeader|Nothing\nH IncidentSecurityClassFooter|"
      "\nI 1|Banner|UNCLASSIFIED|fiText|0");
  Put(harness, "whole-table-names",
      "T Loss\nN Extra~Loss\nN Extra~loss\nN NoTilde\nC 7|Loss|1|2|own\n"
      "C 1|Extra~Loss|0|2|dropped\nC 1|Extra~Loss|0|1|x1\nC 1|Extra~Loss|0|2|x2");
  Put(harness, "whole-table-rows", "T Loss\nC 1|loss|0|2|a\nC 1|LOSS|5|0|b\nC 1|Loss|1|9|c\nC 1|Loss|x|1|d");
  // A hex digit typed straight after one of these escapes would be read as part of it.
  Put(harness, "invalid-utf8", "B \xFF\xC3\nS \xFF\xC3\nH \xFF|\xC3\nN \xFF~\xC3\nI 1|\xFF\xC3|\xC3\xA9\xFF|fiCombo|0");
}

}  // namespace seeds
