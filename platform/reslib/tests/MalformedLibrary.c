/* A resource library whose resources are malformed, as a hand-made or damaged library of another
   language could be: cursor 1, accelerator tables 1 and 2, dialog 1 (broken XML) and icon 1 (not an
   image). Accelerator table 3 is well formed. */
#include <stddef.h>
#include <stdint.h>

#define EXPORTED __attribute__((visibility("default")))

static const unsigned char cursor[] = {1, 2, 0};
static const unsigned char noTab[] = "Ctrl+L 40022\n";
static const unsigned char badCommand[] = "Ctrl+L\t40022x\n";
static const unsigned char blankLines[] = "\nF5\t7\n\n";
static const unsigned char brokenDialog[] = "<resource><object class=\"wxDialog\" name=\"1\">";
static const unsigned char notAnImage[] = "\x89PNG\r\n\x1a\n broken";

EXPORTED const unsigned char* QuendaFindResource(uint32_t kind, uint32_t number, size_t* size)
{
  const unsigned char* data = 0;
  size_t length = 0;
  if (kind == 5 && number == 1) {
    data = cursor;
    length = 2;
  } else if (kind == 2 && number == 1) {
    data = brokenDialog;
    length = sizeof brokenDialog - 1;
  } else if (kind == 4 && number == 1) {
    data = notAnImage;
    length = sizeof notAnImage - 1;
  } else if (kind == 8 && number <= 3) {
    data = number == 1 ? noTab : number == 2 ? badCommand : blankLines;
    length = number == 1 ? sizeof noTab - 1 : number == 2 ? sizeof badCommand - 1 : sizeof blankLines - 1;
  }
  *size = length;
  return data;
}

EXPORTED const char* QuendaLoadString(uint32_t number, size_t* length)
{
  (void)number;
  *length = 0;
  return 0;
}
