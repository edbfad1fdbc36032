// Seeds of the slide filling: one form item for a shape of the fill template, as the lines the harness
// reads (shape, type, value, links, shape tags, slide tags, table cells, highlights, photograph,
// settings): texts with colour tags, tables with their search colour and highlights, pivot tables,
// photographs with frame tags, diagram views and malformed tags of each kind.

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"

#include <string>

namespace seeds {
namespace {

// The ten lines of one input.
std::string Lines(const std::string& shape, const std::string& type, const std::string& value, const std::string& links,
                  const std::string& shapeTags, const std::string& slideTags, const std::string& cells,
                  const std::string& highlights, const std::string& photo, const std::string& settings)
{
  return shape + "\n" + type + "\n" + value + "\n" + links + "\n" + shapeTags + "\n" + slideTags + "\n" + cells + "\n" +
         highlights + "\n" + photo + "\n" + settings;
}

}  // namespace

void WriteSlideFillingSeeds()
{
  const char* harness = "slide_filling";
  const std::string grid = "2|Grid|1|1|one\t2|Grid|2|2|a word here\t2|grid|5|0|five";
  Put(harness, "text-colours",
      Lines("Summary", "fiCombo", "yes<br />no", "0", "FillColorY=0,128,0\tFillColor=255,0,0\tTextColor=0,0,300", "",
            "", "", "", "16.0|Overview.pptx|0"));
  Put(harness, "text-removed",
      Lines("Notes", "fiText", "   ", "0", "MasterDelete=TRUE", "", "", "", "", "16.0|Overview.pptx|0"));
  Put(harness, "table-search-colour",
      Lines("Grid", "fiText", "", "0", "TextColor=255,0,0\tText=word, 2\tHasHeader=false", "", grid,
            "9|Grid|1|#00FF00\t9|GRID|2|", "", "11.0|Overview.pptx|0"));
  Put(harness, "table-bad-text-tag",
      Lines("Grid", "fiText", "", "0", "TextColor=255,0,0\tText=word", "", grid, "", "", "16.0|Overview.pptx|0"));
  Put(harness, "table-bad-row",
      Lines("Grid", "fiText", "", "0", "", "", "2|Grid|x|1|v", "", "", "16.0|Overview.pptx|0"));
  Put(harness, "pivot",
      Lines("Grid", "fiText", "", "0", "Pivot=2", "", "2|Grid|9|9|p1\t2|Grid|9|9|p2\t2|Grid|9|9|p3\t2|Grid|9|9|p4", "",
            "", "16.0|Overview.pptx|0"));
  Put(harness, "photo-crop",
      Lines("Photo", "fiEvidLink", "", "1,p1",
            "FrameColorSECRET=255,0,0\tStampTxtLeft=L\tStampTxtRight=R\tLineColor=0,0,255\tLineWidth=2pt\tZOrder=0\t"
            "Group=G",
            "", "", "", "400|300|SECRET", "16.0|Overview.pptx|0"));
  Put(harness, "photo-failed-job",
      Lines("Photo", "fiEvidLink", "", "1,p1", "LineColor=1,2", "SlideName=Own", "", "", "1600|1200|",
            "16.0|Overview|4"));
  Put(harness, "photo-no-size",
      Lines("Photo", "fiEvidLink", "", "1,p1", "", "", "", "", "0|300|", "16.0|Overview.pptx|0"));
  Put(harness, "evidence-missing",
      Lines("Photo", "fiEvidLink", "", "1,nothing", "MasterDelete=true", "", "", "", "", "16.0|Overview.pptx|0"));
  Put(harness, "diagram-view",
      Lines("Photo", "fiDrView", "", "3,d1,d2,d3", "DiagramNum=", "DiagramName=Map", "", "", "",
            "16.0|Overview.pptx|0"));
  // As many copies as the harness lets a count ask for.
  Put(harness, "diagram-view-many-links",
      Lines("Photo", "fiDrView", "", "500,d1", "DiagramNum=", "DiagramName=Map", "", "", "", "16.0|Overview.pptx|0"));
  Put(harness, "diagram-view-no-dot", Lines("Photo", "fiDrView", "", "1,d1", "", "", "", "", "", "16.0|Overview|0"));
  Put(harness, "video-missing", Lines("Photo", "fiVideo", "clip.avi", "0", "", "", "", "", "", "16.0|Overview.pptx|0"));
  Put(harness, "invalid-utf8",
      Lines("Summary", "fiCombo", "\xFF\xC3(<br />", "\xFF", "FillColor\xC3=\xFF,0,0", "\xFE=\xFF", "\xFF|\xFE", "",
            "\xFF|\xFF", "\xC3"));
}

}  // namespace seeds
