// Seeds of the word-processor generator's data file: the export's form with document selectors, the
// display filter's corners, alternating tables, link references, photographs with their class meta
// item, diagrams without sizes, custom images, and counts that are empty or no numbers.

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"

namespace seeds {

void WriteQuillworkDataSeeds()
{
  const char* harness = "quillwork_data";
  Put(harness, "empty", "");
  Put(harness, "no-form-items", "[counts]\r\nphotos=2\r\n[FormText]\r\nItemCount=0\r\n");
  Put(harness, "empty-photo-count", "[counts]\r\nphotos=\r\n[FormText]\r\nItemCount=1\r\n");
  Put(harness, "selectors-and-tables",
      "[HostApp]\r\nStringFile=\r\n[FormText]\r\nItemCount=7\r\n"
      "[FormItem1]\r\nName=I0\r\nValue=v\r\nClassification=U\r\n"
      "[FormItem2]\r\nName=DocSelector\r\nValue=A.docx\r\n"
      "[FormItem3]\r\nName=c1\r\nType=fiText\r\nTableName=Loss\r\nRow=1\r\nColumn=1\r\nValue=x<br />y\r\n"
      "[FormItem4]\r\nName=c2\r\nTableName=LOSS\r\nRow=2\r\nColumn=1\r\nClassification=S\r\n"
      "[FormItem5]\r\nName=docselector\r\nValue=\r\n"
      "[FormItem6]\r\nName=SlideSelector\r\nValue=S.pptx\r\n"
      "[FormItem7]\r\nName=Seal\r\nValue=s\r\n");
  Put(harness, "links-photos-diagrams",
      "[FormText]\r\nItemCount=2\r\n[counts]\r\nphotos=1\r\ndiagrams=1\r\ncustomImages=1\r\n"
      "[FormItem1]\r\nName=DocSelector\r\nValue=Report.docx\r\n"
      "[FormItem2]\r\nName=Scene\r\nType=fiDrView\r\nClassification=U\r\nLinkReferenceCount=2\r\n"
      "LinkReference1=Diagram1\r\nLinkReference2=Diagram2\r\nLinkReference=Photo1\r\n"
      "[Photo1]\r\nItemCount=2\r\nMetaItem1=PhotoSecurityClass\r\nText1=Secret\r\n"
      "MetaItem2=photosecurityclass\r\nText2=x\r\n"
      "[Diagram1]\r\npath=/w/d.png\r\nlinkcount=1\r\nlink1=G,1,2,3,4\r\n"
      "[CustomImage1]\r\nname=C\r\n");
  Put(harness, "counts-no-numbers",
      "[FormText]\r\nItemCount=2\r\n[counts]\r\ndiagrams=1\r\n"
      "[FormItem1]\r\nName=DocSelector\r\nValue=A.docx\r\n[FormItem2]\r\nName=a\r\nClassification=U\r\n"
      "LinkReferenceCount=many\r\n[Diagram1]\r\nlinkcount=99999\r\n");
}

}  // namespace seeds
