// The shell's type table: every kind of model object, once, with the
// identities the rest of the shell reads (its type code, names, model-file
// keyword, changed-flag kind, engine type and the part that owns it).
//
// An object class names only its type code; TypeName, FamilyName,
// ClassName, Keyword, Kind and EngineType come from the code's row. The
// type codes, type names and keywords are those of the model file and the
// dialogs: they never change.
#pragma once

namespace aem {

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

// The kinds a raised kind raises with it (itself first), ending at 0; an
// empty list for a kind that raises nothing.
const int* KindRaises(int kind);
// A kind of the families' changes: one that raises flags (the others are
// never raised, or are the engine's).
bool IsFamilyKind(int kind);

}  // namespace aem
