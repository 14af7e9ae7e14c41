// The shell's type table: every kind of model object, once, with the
// identities the rest of the shell reads (its type code, names, model-file
// keyword, changed-flag kind, engine type and the part that owns it), and
// every list of the model library that runs over the families: the parts
// with their descriptions, the orders of the map, the deletion and the edit
// tool's picks, the model file's steps and count lines, and per
// changed-flag kind the kinds it raises and the engine marks that lower it.
// TypeTable.cpp holds the types and the kinds, TypeTableLists.cpp the
// parts' lists; a family is listed here and nowhere else in the library.
//
// An object class names only its type code; TypeName, FamilyName,
// ClassName, Keyword, Kind and EngineType come from the code's row. The
// type codes, type names and keywords are those of the model file and the
// dialogs: they never change.
#pragma once

#include <cstddef>

namespace aem {

class ArrayContainer_c;
struct ShellPart;

// A run of rows of one of the table's lists.
template <class T>
struct TableRows {
  const T* first;
  const T* last;
  const T* begin() const { return first; }
  const T* end() const { return last; }
  std::size_t size() const { return static_cast<std::size_t>(last - first); }
};

// The families' parts in the order of the transfers to and from the
// engine (a family that stands in two places of the orders is two parts).
enum class Part : int {
  Polygons,
  BoundingPolygon,
  Wells,
  Aquitards,
  Warels,
  Varels,
  Strings,
  InfAquifers,
  PolyAquifers,
  Doublets,
  Densities,
  Count
};
constexpr int kNumParts = static_cast<int>(Part::Count);

// The changed-flag kinds: a raised kind sends its family at the next
// transfer (Values_c::SetChanged raises the kinds built on it too). The
// last two are the engine's own and never count as the shell's changes.
enum Kind : int {
  kBoundingPolygonKind = 1,
  kPolygonKind = 2,
  kWellKind = 3,
  kVarelKind = 4,
  kAquitardKind = 5,
  kCurviKind = 6,
  kDoubletKind = 7,
  kAquiferKind = 8,
  kDensityKind = 9,
  kWarelKind = 10,
  kPhreaticRecordKind = 11,
  kReferencePointKind = 12,
  kGridKind = 13,
  kKindCount  // one past the last kind
};

// The type codes. The properties dialogs are registered by them.
enum class Type : int {
  LeakyCU = 1,
  ImpermCU = 2,
  CrackCU = 3,
  DrainCU = 4,
  QDrainCU = 5,
  HeadCU = 6,
  GivenCU = 7,
  LdisCU = 8,
  ResCU = 9,
  MResCU = 10,
  GivenWell = 11,
  HeadWell = 12,
  ResVarel = 13,
  LeakyVarel = 14,
  GivenVarel = 15,
  GivenConstVarel = 16,
  MResVarel = 17,
  PStoreVarel = 18,
  ResAquitard = 19,
  LeakyAquitard = 20,
  HeadAquitard = 21,
  MResAquitard = 22,
  MHeadAquitard = 23,
  Doublet = 24,
  GlobalAquifer = 25,
  AquiferInhomogeneity = 26,
  String = 27,
  CurviElement = 28,
  MultiWell = 29,
  Density = 30,
  Warel = 31,
  Polygon = 32,
  BoundingPolygon = 33,
  PhreaticRecord = 36,
  TheissWell = 37,
};

constexpr int Code(Type type) { return static_cast<int>(type); }

struct TypeRow {
  Type type;
  Part part;
  Kind kind;
  const char* typeName;
  const char* familyName;
  const char* className;
  // The keyword that introduces the type in its model-file block; null for
  // a type without one.
  const char* keyword;
  // The type number the object's engine transfer passes first.
  int engineType;
};

// Every row, in type-code order.
const TypeRow* TypeRowsBegin();
const TypeRow* TypeRowsEnd();
// The row of a type code; null for a code no type has.
const TypeRow* FindType(int code);
// The row of a type (every type has one).
const TypeRow& TypeOf(Type type);

// A changed-flag kind that an edit raises or an engine mark lowers.
struct KindRow {
  Kind kind;
  // The kinds a raised flag of the kind raises with it (itself first),
  // ending at 0; empty for a kind that raises nothing.
  int raises[7];
  // The engine modules' change marks that stand for the kind (null-ended)
  // and what sets them to 0. After a read-back, row by row: when any of
  // the marks is set, they are zeroed and the kind's flag is lowered; each
  // row asks the marks as the rows before it left them.
  bool (*marks[4])();
  void (*zeroMarks)();
};

// The kinds' rows, in the order in which the engine's marks are cleared.
TableRows<KindRow> KindRows();
// The kinds a raised kind raises with it (itself first), ending at 0; an
// empty list for a kind that raises nothing.
const int* KindRaises(int kind);
// A kind of the families' changes: one that raises flags (the others are
// never raised, or are the engine's).
bool IsFamilyKind(int kind);

// ---------------------------------------------------------------------------
// The parts' lists (TypeTableLists.cpp)
// ---------------------------------------------------------------------------

// The description of a part (Families.h), one per part in the order of
// enum Part.
using PartDescription = const ShellPart& (*)();
TableRows<PartDescription> PartDescriptionRows();

// The orders the operations follow, each listing every part that may have
// the operation: the map from bottom to top (drawing, drawing the
// highlighted objects, un-selecting), "Delete Selected", the edit tool's
// passes.
TableRows<Part> MapOrderRows();
TableRows<Part> DeleteOrderRows();
TableRows<Part> PickOrderRows();

// The model file's blocks in the file's order, a model with layers or
// without.
enum class BlockScope {
  Once,           // the part's writeBlocks with layer 0
  EachLayer,      // writeBlocks for every layer
  EachLayerMore,  // writeMoreBlocks for every layer
  LineSinks,      // the engine's line-sink section (the whole model only)
  Preamble,       // the window line, the given block, the density settings
};

struct BlockStep {
  Part part;  // Part::Count for a step of no part
  BlockScope scope;
};

TableRows<BlockStep> ModelFileStepRows(bool layered);

// A console line that counts what a saved model file holds.
struct CountLine {
  // Where an object stands: the area elements and their polygons are
  // those on AREL polygons.
  enum class Where { Any, NotOnArel, OnArel };
  // Both: the whole and the selected-only form; WholeOnly: the whole form.
  enum class Form { Both, WholeOnly };
  // What the line counts when it is not one object per entry of a part.
  using Counter = int (*)(const ArrayContainer_c&, bool highlightedOnly);

  const char* format;
  Part part;
  // The types counted, ending at Type{0}; Type{0} alone: every object of
  // the part.
  const Type* types;
  Form form;
  // Counted whole in the selected-only form too.
  bool alwaysWhole;
  Where where = Where::Any;
  Counter counter = nullptr;
};

// In the order of the console.
TableRows<CountLine> CountLineRows();

}  // namespace aem
