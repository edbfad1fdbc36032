// Seeds of the presentation generator's data file: the forms the casebook's export writes, and the
// corners of the run (selectors, tables, highlights, link references, photographs with metadata,
// diagrams with links, custom images, counts that are no numbers).

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"

namespace seeds {

// Hands Put whole data files in INI form, which the presentation harness writes to case.ini and
// runs against its recording model and builder. Adjacent literals join with nothing between them,
// so each piece must end its own line with \r\n. ItemCount under [FormText] matches the number of
// [FormItemN] sections, and an added item needs it raised. The last seed is the fullest: there
// [FormText] follows the items it counts, and LinkReference1 names Diagram2 although only Diagram1
// is present.
void WriteGeneratorSeeds()
{
  const char* harness = "slatework_data";
  Put(harness, "empty", "");
  // No [FormText] section at all, so the item count is absent rather than zero.
  Put(harness, "custom-images-alone", "[counts]\r\ncustomImages=1\r\n[CustomImage1]\r\nwidth=5\r\n");
  // One item stands before the first selector, three between the two, and none after the last. The
  // first selector names case.ini because the harness has just written that file to the folder it
  // passes to the run; the second points out of that folder.
  Put(harness, "selectors-tables-highlights",
      "[HostApp]\r\nStringFile=\r\n[FormText]\r\nItemCount=6\r\n"
      "[FormItem1]\r\nName=Title\r\nType=fiText\r\nValue=a<br />b\r\nLabel=T\r\n"
      "[FormItem2]\r\nName=SlideSelector\r\nValue=case.ini\r\n"
      "[FormItem3]\r\nName=H\r\nType=fiHighlightRgn\r\nValue=1\r\nTableName=Tbl\r\nRow=2\r\n"
      "[FormItem4]\r\nName=c\r\nTableName=Tbl\r\nRow=1\r\nColumn=2\r\nValue=x<br />y\r\n"
      "[FormItem5]\r\nName=L\r\nLinkReferenceCount=2\r\nLinkReference1=a\r\nLinkReference2=b\r\nLinkReference=c\r\n"
      "[FormItem6]\r\nName=SlideSelector\r\nValue=../x.pptx\r\n");
  // The photograph has a width but no height or path, and the diagram has a path but no size.
  Put(harness, "photos-diagrams-logo",
      "[FormText]\r\nItemCount=1\r\n[counts]\r\nphotos=1\r\ndiagrams=1\r\ncustomImages=1\r\n"
      "[FormItem1]\r\nName=SlideSelector\r\nValue=case.ini\r\n"
      "[Photo1]\r\nwidth=640\r\nItemCount=1\r\nMetaItem1=PhotoSecurityClass\r\nText1=Secret\r\n"
      "[Diagram1]\r\npath=/w/d.png\r\nlinkcount=1\r\nlink1=S,1,2,3,4\r\n"
      "[CustomImage1]\r\nname=C\r\n[logo]\r\nwidth=7\r\nheight=8\r\npath=/w/l.png\r\n");
  // 99999 is a number, but past 32767, the most a signed 16-bit integer holds, and no link1 entry
  // backs it.
  Put(harness, "counts-no-numbers",
      "[FormText]\r\nItemCount=2\r\n[counts]\r\nphotos=x\r\ndiagrams=1\r\n"
      "[FormItem1]\r\nName=a\r\nLinkReferenceCount=many\r\n[FormItem2]\r\nName=SlideSelector\r\nValue=\r\n"
      "[Diagram1]\r\nlinkcount=99999\r\n");
  // The casebook export's own form, as its writer lays it out.
  Put(harness, "casebook-export",
      "[HostApp]\r\nStringFile=/nowhere/lang.ini\r\n\r\n[logo]\r\nwidth=64\r\nheight=32\r\npath=/w/logo.png\r\n\r\n"
      "[counts]\r\ndiagrams=1\r\nphotos=1\r\ncustomImages=1\r\n\r\n"
      "[Diagram1]\r\npath=/w/d1.png\r\nwidth=496\r\nheight=330\r\nwhr=1.500000\r\nclassification=\r\n"
      "hostform=Diagram\r\nlinkcount=1\r\nlink1=Diagram1,15,15,615,405\r\n\r\n"
      "[Photo1]\r\nwidth=1024\r\nheight=768\r\npath=/w/p.jpg\r\nname=Front view\r\nguid=G\r\n"
      "descrip=Front<br />bumper\r\nMetaItem1=Taken\r\nType1=fiDate\r\nLabel1=Taken\r\nText1=2026-12-01\r\n"
      "MetaItem2=Class\r\nType2=fiCombo\r\nLabel2=Class\r\nText2=Evidence\r\nclassificationMetaitem=MetaItem2\r\n"
      "classification=Evidence\r\nItemCount=2\r\n\r\n"
      "[CustomImage1]\r\nwidth=320\r\nheight=200\r\npath=/w/c.jpg\r\nname=Sketch\r\nguid=C\r\n\r\n"
      "[CoverPage]\r\nLabel1=Case\r\nText1=2026-0042\r\nHeader1=City Police<br />Traffic Unit\r\nHeaderCount=1\r\n"
      "ItemCount=1\r\n\r\n"
      "[FormItem1]\r\nName=Narrative\r\nValue=Line one<br />Line two\r\nType=fiRichText\r\nLabel=Narrative\r\n"
      "ClassificationCode=N1\r\nClassification=Public\r\nLinkReference=Photo1\r\nLinkReference1=Diagram2\r\n"
      "LinkReference2=Diagram1\r\nLinkReferenceCount=2\r\nDataPath=/w/n.rtf\r\nRow=2\r\nColumn=3\r\n"
      "TableName=Vehicles\r\n\r\n"
      "[FormItem2]\r\nName=Lower\r\nValue=x\r\nType=\r\nLabel=\r\n\r\n[FormText]\r\nItemCount=2\r\n");
}

}  // namespace seeds
