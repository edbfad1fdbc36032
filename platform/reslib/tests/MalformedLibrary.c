/* A resource library whose cursor and accelerator table are malformed, as a hand-made or damaged
   library of another language could be. */
#include <stddef.h>
#include <stdint.h>

#define EXPORTED __attribute__((visibility("default")))

static const unsigned char cursor[] = {1, 2, 0};
static const unsigned char noTab[] = "Ctrl+L 40022\n";
static const unsigned char badCommand[] = "Ctrl+L\t40022x\n";
static const unsigned char blankLines[] = "\nF5\t7\n\n";

EXPORTED const unsigned char* QuendaFindResource(uint32_t kind, uint32_t number, size_t* size)
{
  const unsigned char* data = 0;
  size_t length = 0;
  if (kind == 5 && number == 1) {
    data = cursor;
    length = 2;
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
