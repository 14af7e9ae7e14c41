// The quantities a grid can hold: one table, from which the grid dialog
// draws its radio buttons, the shell hands the engine its kind number, and
// the engine's kind number comes back to the dialog's choice.
#pragma once

#include "gui/model/TypeTable.h"

namespace aem {

// The engine's grid kinds, by the engine's numbers (GRID's keywords HEAD ..
// MFHE): these numbers are the engine's and never change.
enum class GridCode : int {
  Head = 1,
  Potential = 2,
  StreamFunction = 3,
  Surface = 4,
  Base = 5,
  Leakage = 6,
  RResistance = 7,
  LResistance = 8,
  SurfaceHead = 9,
  LeakageError = 10,
  MeasuredHead = 11,
  HeadError = 12,
  Density = 13,
  FreshWaterHead = 14,
  Qx = 15,
  Qy = 16,
  Qz = 17,
  MResistance = 18,
  MHead = 19,
};

struct GridKind {
  const char* tab;
  const char* label;
  int index;      // the grid dialog's number of the quantity (the grid settings keep it)
  GridCode code;  // the engine's kind
  // The engine takes the quantity at the leakage boundary selected for
  // output, so that a grid belongs to a boundary as well as to a layer.
  bool bySide;
};

// Every kind once, in the order of the grid dialog's tabs and of the
// choices within each tab.
TableRows<GridKind> GridKinds();
// The engine's kind number of a dialog index; 0 for an index of no kind.
int GridKindCode(int index);
// The dialog index of an engine kind number; -1 for a number of no kind.
int GridKindIndex(int code);
// The kind of a dialog index is taken at a leakage boundary (false for an
// index of no kind).
bool GridKindBySide(int index);

}  // namespace aem
