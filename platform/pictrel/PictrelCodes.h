#pragma once
// What an image job answers: 0 when the output picture was written, else the reason nothing usable was.
// The generators log the codes 2 to 8 with a text of their own and rely on 0 meaning that the output
// file exists.

namespace pictrel {

enum Code : int {
  kWritten = 0,
  kBadJob = 1,            // the job text is no XML, has no image, or a size it needs is no number
  kStreamCreate = 2,      // the picture could not be held in memory
  kStreamOperation = 3,   // the picture could not be scaled or composed
  kInvalidImage = 4,      // the input is missing or no picture
  kInvalidGraphic = 5,    // the frame's graphic is missing or no picture
  kOutputNotWritten = 6,  // the output folder is missing or cannot be written, or the format is unknown
  kInvalidColour = 7,     // a colour is no "r,g,b" of three numbers from 0 to 255
  kTextTooLong = 8,       // the frame text does not fit its frame, even cut short
  kOutputIsInput = 9,     // the output would replace the input
};

}  // namespace pictrel
