#pragma once
// What the symbol rings of the shapes use of the symbol library and of the drawings: a symbol's
// record in the symbol dictionary with its ring neighbours, the casebook document of a dictionary
// symbol, and a symbol shape built from a drawing. The symbol library and the drawing subsystem
// each install their part at start-up; until then no ring steps.

#include <functional>
#include <memory>
#include <string>

class ICasebookDocument;
class IDrawing;
class kDgmScale;
class kShape;

// A symbol's record in the symbol dictionary as far as rings read it.
class ISymbolRingInfo {
public:
  virtual ~ISymbolRingInfo() = default;
  // Above 0 when the symbol belongs to a ring.
  virtual int Qry_RingOrder() const = 0;
  // The records of the next and the previous ring member; null when none.
  virtual std::shared_ptr<ISymbolRingInfo> Qry_NextInRing() const = 0;
  virtual std::shared_ptr<ISymbolRingInfo> Qry_PrevInRing() const = 0;
  virtual bool Qry_IsUsable() const = 0;
  virtual std::string GetSymbolName() const = 0;
  // The symbol's path in the dictionary.
  virtual std::string Qry_SymbolPath() const = 0;
  // The text that names the symbol in messages.
  virtual std::string Qry_IdText() const = 0;
};

struct SymbolDictionaryServices {
  // The dictionary's record of the symbol path; null when the dictionary has none.
  std::function<std::shared_ptr<ISymbolRingInfo>(const std::string& symbolPath)> lookup;
  // The casebook document of the symbol, owned by the caller; null with a reason in `message`.
  std::function<std::shared_ptr<ICasebookDocument>(const ISymbolRingInfo& symbol, std::string& message)> openDocument;
};

struct DrawingSymbolServices {
  // Gives the drawing the scale and builds a symbol shape of it at that scale, owned by the caller;
  // null when none can be built.
  std::function<std::unique_ptr<kShape>(IDrawing& drawing, const kDgmScale& scale)> makeSymbol;
};

// Installs the services and returns the ones they replace.
SymbolDictionaryServices SetSymbolDictionaryServices(SymbolDictionaryServices services);
// The installed services; empty while none are.
SymbolDictionaryServices GetSymbolDictionaryServices();
// Installs the services and returns the ones they replace.
DrawingSymbolServices SetDrawingSymbolServices(DrawingSymbolServices services);
// The installed services; empty while none are.
DrawingSymbolServices GetDrawingSymbolServices();
// The dictionary's record of the symbol path; null when the dictionary has none or none is installed.
std::shared_ptr<ISymbolRingInfo> LookUpRingSymbol(const std::string& symbolPath);
// The casebook document of the symbol; null with a reason in `message`, or with `message` untouched
// while no dictionary is installed.
std::shared_ptr<ICasebookDocument> OpenRingSymbolDocument(const ISymbolRingInfo& symbol, std::string& message);
// Whether a drawing's symbol can be built.
bool CanMakeDrawingSymbol();
// The symbol shape of the drawing at the scale; null when none can be built or no builder is installed.
std::unique_ptr<kShape> MakeDrawingSymbol(IDrawing& drawing, const kDgmScale& scale);
