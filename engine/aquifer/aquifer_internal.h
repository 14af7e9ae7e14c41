// Links between the source files of the aquifer module; not for other modules.
#pragma once

// Forgets the saturated-thickness caches (part of AQCACHERESET).
void aqSatCacheReset();

// The drawing calls of the plan drawing and of the section curves: the
// engine's drawing primitive (pen 0 moves, 1 draws, -1 marks), the drawing of
// a stored polygon and the choice of the drawing attribute. They are the
// output module's and the polygon store's routines; tests put recorders in
// their place.
struct AqPlotter {
  void (*draw)(const float& x, const float& y, const int& pen);
  void (*poly)(const int& n);
  void (*attr)(int& attribute);
};
extern AqPlotter aqPlotter;
