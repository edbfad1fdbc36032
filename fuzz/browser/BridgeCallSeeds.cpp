// The calls the bridge's test page makes, as the injected script posts them: toolbar changes, drawing
// tools, the answers to a store and the load report; and download names a server may suggest, which
// the same harness cleans.

#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"

namespace seeds {

// The harness takes no selector byte: it runs each input as a download name, as a data URL and as
// a posted call, so all three kinds share "bridge_call" and need no prefix.
void WriteBridgeCallSeeds()
{
  Put("bridge_call", "toolbar-enable",
      R"({"x":"v8/zarnik","f":"ToolbarEnable","a":[{"k":"array","s":"undo,copy","e":[{"k":"string","s":"undo"},)"
      R"({"k":"string","s":"copy"}]},{"k":"boolean","s":"true","b":true}]})");
  // A number sits among the array's strings and another comes before the boolean, so a call is
  // tried whose values are not all of the kinds above.
  Put("bridge_call", "toolbar-enable-mixed",
      R"({"x":"v8/zarnik","f":"ToolbarEnable","a":[{"k":"array","s":"undo,5,nope","e":[{"k":"string","s":"undo"},)"
      R"({"k":"number","s":"5","n":5},{"k":"string","s":"nope"}]},{"k":"number","s":"7","n":7},)"
      R"({"k":"boolean","s":"false","b":false}]})");
  Put("bridge_call", "draw-start", R"({"x":"v8/zarnik","f":"ToolbarDrawStart","a":[{"k":"string","s":"polyArc"}]})");
  Put("bridge_call", "draw-terminated", R"({"x":"v8/zarnik","f":"ToolbarDrawTerminated","a":[]})");
  // The data URL is a property inside the only argument, so the harness's own image check, which
  // needs a second argument, does not reach it.
  Put("bridge_call", "store-success",
      R"({"x":"v8/zarnik","f":"onStoreDiagramSuccess","a":[{"k":"object","s":"<svg>stored</svg>","p":)"
      R"({"image":{"k":"string","s":"data:image/png;base64,iVBORw0KGgo="}}}]})");
  Put("bridge_call", "store-error",
      R"({"x":"v8/zarnik","f":"onStoreDiagramError","a":[{"k":"string","s":"store failed"}]})");
  Put("bridge_call", "load-completed", R"({"x":"v8/zarnik","f":"loadCompleted","a":[]})");
  Put("bridge_call", "map-image",
      R"({"x":"v8/mapLayer","f":"onGetMapImageSuccess","a":[{"k":"null","s":"null"},{"k":"undefined","s":"undefined"},)"
      R"({"k":"function","s":"function () {}"}]})");
  Put("bridge_call", "map-image-png",
      R"({"x":"v8/mapLayer","f":"onGetMapImageSuccess","a":[{"k":"string","s":"e"},)"
      R"({"k":"string","s":"data:image/png;base64,QUJD"}]})");
  Put("bridge_call", "map-image-jpeg",
      R"({"x":"v8/mapLayer","f":"onGetMapImageSuccess","a":[{"k":"string","s":"1,2,3,4"},)"
      R"({"k":"string","s":"data:image/jpeg;base64,/9j/4A=="}]})");
  // Without ";base64," there is no header to strip, so the harness accepts only "data:x" itself as
  // the result.
  Put("bridge_call", "map-image-short",
      R"({"x":"v8/mapLayer","f":"onGetMapImageSuccess","a":[{"k":"string","s":"e"},{"k":"string","s":"data:x"}]})");
  Put("bridge_call", "data-url-png", "data:image/png;base64,iVBORw0KGgo=");
  Put("bridge_call", "data-url-jpeg", "data:image/jpeg;base64,/9j/4A==");
  // The comma that ends a header is missing, so this text must come back unchanged.
  Put("bridge_call", "data-url-short", "data:;base64");
  Put("bridge_call", "register-context", R"({"x":"register","f":"contextCreated","a":[]})");
  Put("bridge_call", "register-map-init",
      R"js({"x":"register","f":"register","a":[{"k":"function","s":"function MapInit(o) {}","fn":"MapInit"}]})js");
  Put("bridge_call", "download-name-parents", "../../x");
  Put("bridge_call", "download-name-folders", "a/b");
  // The explicit length 11 keeps the trailing NUL, which a length measured from the literal would
  // lose; bytes 0x01, 0x0A, 0x7F and 0x00 must all be absent from the cleaned name.
  Put("bridge_call", "download-name-controls", std::string_view("ma\x01p\n.k\x7Fml\0", 11));
  // Even an empty suggestion has to give a name that is not empty.
  Put("bridge_call", "download-name-empty", "");
}

}  // namespace seeds
