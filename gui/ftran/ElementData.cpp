// Engine wrappers: getting, adding and clearing the element data of every
// family.
#include "gui/ftran/FortranRoutines.h"

#include <algorithm>
#include <complex>
#include <vector>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/areas/aquitards.h"
#include "engine/areas/areas.h"
#include "engine/command/parse.h"
#include "engine/command/decimals.h"
#include "engine/command/queries.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/curvilinear/cutables.h"
#include "engine/curvilinear/strings.h"
#include "engine/density/density.h"
#include "engine/elements/doublets.h"
#include "engine/elements/wells.h"
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"
#include "engine/warel/warel.h"
#include "gui/ftran/convert.h"

using namespace nuvek;
using aem::ftran::FromDoubles;
using aem::ftran::FromSingles;
using aem::ftran::Narrow;
using aem::ftran::OneLine;
using aem::ftran::Set;
using aem::ftran::ToDouble;
using aem::ftran::ToDoubles;
using aem::ftran::Z;
using aem::ftran::Zs;

// ---------------------------------------------------------------------------
// Aquifer, reference point, given flow
// ---------------------------------------------------------------------------

void FTRANaqgetlayer(const int* layer, double* base, double* conductivity, double* thickness, double* porosity,
                     int* entered) {
  // The arguments are references into the caller's own storage, so the engine writes its results
  // straight there and a null pointer cannot be passed. FromDoubles then works on those same four
  // numbers, so it has to follow the call; before it, it would work on what the caller happened to
  // hold.
  AQGETLAYER(*layer, *base, *conductivity, *thickness, *porosity, *entered);
  FromDoubles({base, conductivity, thickness, porosity});
}

void FTRANaqputlayer(const int* layer, const double* base, const double* conductivity, const double* thickness,
                     const double* porosity, const int* entered) {
  AQPUTLAYER(*layer, ToDouble(base), ToDouble(conductivity), ToDouble(thickness), ToDouble(porosity), *entered);
}

int FTRANaqaddzone(const int* layer, const int* polygon) { return AQADDZONE(*layer, *polygon); }

void FTRANaqadditem(const int* kind, const int* layer, const int* zone, const double* value, const double* position) {
  AQADDPOINT(*kind, *layer, *zone, ToDouble(value), ToDoubles(position));
}

void FTRANaqgetitem(int* kind, int* layer, int* polygon, const int* n, double* value, double* position) {
  // Z gives the engine the caller's two doubles as one complex number, x in position[0] and y in
  // position[1]. The conversion list works on plain doubles, so the point has to appear in it as
  // two entries, position and position + 1.
  AQGETPOINT(*kind, *layer, *polygon, *n, *value, Z(position));
  FromDoubles({value, position, position + 1});
}

int FTRANaqitemlayer(const int* n) { return AQPOINTLAYER(*n); }
int FTRANaqitempoly(const int* n) { return AQPOINTPOLY(*n); }

void FTRANaqprops(const int* layer, const double* z, double* conductivity, double* thickness, double* base,
                  double* porosity) {
  // The four results reach the caller as the engine wrote them; unlike FTRANaqgetlayer, no
  // FromDoubles pass follows, so the two routines need not give bit-equal numbers for the same
  // layer.
  AQPROPS(*layer, Z(z), *conductivity, *thickness, *base, *porosity);
}

void FTRANaqclear() { AQRESETTABLES(); }

void FTRANgetrfpoint(const int* layer, double* head, double* point, int* set) {
  // The reference point is read back through FromSingles where the aquifer's layers use
  // FromDoubles. The helper is chosen for each family, so a new getter should use the one its
  // family already has.
  GetRfPoint(*layer, *head, Z(point), *set);
  FromSingles({head, point, point + 1});
}

void FTRANputrfpoint(const int* layer, const double* head, const double* point, const int* set) {
  aem::NoteGiven({*head, point[0], point[1]});
  PutRfPoint(*layer, *head, Z(point), *set);
}

bool FTRANlfrfset(const int* layer) { return Set(LfRfSet(*layer)); }
void FTRANputrfset(const int* layer, const int* set) { PutRfSet(*layer, *set); }

void FTRANgvgetpond(const int* n, double* centre, double* radius, double* rate) {
  // The centre goes in as a plain array of two doubles rather than through Z, because this engine
  // routine takes a pointer there; the conversion still names both of its elements.
  GVGETPOND(*n, centre, *radius, *rate);
  FromSingles({centre, centre + 1, radius, rate});
}

void FTRANgvgetrain(double* rate, double* centre, double* a, double* b, double* angle) {
  GVGETRAIN(*rate, centre, *a, *b, *angle);
  FromSingles({rate, centre, centre + 1, a, b, angle});
}

void FTRANgvgetuniflow(const int* layer, double* rate, double* direction) {
  GVGETUNIF(*layer, *rate, *direction);
  FromSingles({rate, direction});
}

// ---------------------------------------------------------------------------
// Polygon store
// ---------------------------------------------------------------------------

void FTRANbnaddpoly(const double* nodes, const int* n, const int* key, const int* keyLength) {
  // Zs presents the flat array x0, y0, x1, y1 and so on as complex nodes. The count is of nodes,
  // not of doubles, so a triangle has n = 3 and six doubles behind the pointer.
  BNPUTPOLY(Zs(nodes), *n, key, *keyLength);
}

void FTRANbngetpoly(double* nodes, int* n, int* key, int* keyLength, const int* polygon) {
  // No capacity is passed for the nodes or the key, so the caller's buffers must already be large
  // enough for the polygon asked for.
  BNGETPOLY(Zs(nodes), *n, key, *keyLength, *polygon);
  // The count is read after the engine has set it, so only the nodes just written are converted:
  // four nodes make 2 * 4 = 8 doubles. Taking n before the call would use the caller's old number.
  FromDoubles(nodes, 2 * *n);
}

void FTRANbnbounds() { BNFINISH(); }
void FTRANbnclear() { BNCLEAR(); }

bool FTRANbnpolycheck(const double* z, const int* n, const double* vertices) {
  return Set(BNPTINLISTD(Z(z), *n, Zs(vertices)));
}

int FTRANbncoincidingnode(const double* entered, const int* n, const double* z) {
  // The engine's index is returned without any shift, unlike the element numbers of
  // FTRANculocatepoints, which are raised by one.
  return bn::coincidingNode(Zs(entered), *n, Z(z));
}

int FTRANprkeyfault(const char* key, const int* length) {
  // This key is an array of characters, while FTRANbnaddpoly and FTRANbngetpoly deal in keys of
  // ints; the two forms cannot be swapped. The result leaves as a bare integer, so callers depend
  // on the engine's numbering of the faults.
  return static_cast<int>(pr::keyFault(key, *length));
}

std::string FTRANbncoincidingnodetext(const double* z, const int* node) {
  return OneLine(bn::coincidingNodeLines(Z(z), *node));
}

// ---------------------------------------------------------------------------
// Wells
// ---------------------------------------------------------------------------

void FTRANwladdwell(int* layer, int* layers, int* kind, double* position, double* radius, double* value,
                    const int* label) {
  // The numbers are noted before the engine call because the call receives references to the same
  // storage; noted afterwards, they might no longer be what the caller gave.
  aem::NoteGiven({position[0], position[1], *radius, *value});
  WLADDWELL(*layer, *layers, *kind, Z(position), *radius, *value, label);
}

void FTRANwladdtwell(int* layer, double* position, double* radius, double* discharge, double* startTime,
                     double* specificYield, const int* label) {
  // A transient well has six numbers to note, the start time and specific yield besides the four
  // of FTRANwladdwell; the layer and the label are integers and stay out of the list.
  aem::NoteGiven({position[0], position[1], *radius, *discharge, *startTime, *specificYield});
  WLADDTWELL(*layer, Z(position), *radius, *discharge, *startTime, *specificYield, label);
}

void FTRANwlgetgiven(int* layer, int* n, double* position, double* radius, double* discharge, int* label,
                     int* labelLength) {
  // The label buffer is filled without a capacity being given, so it must hold the longest label
  // the engine can return; labelLength tells how much of it counts.
  WLGETGIVEN(*layer, *n, Z(position), *radius, *discharge, label, *labelLength);
  FromSingles({position, position + 1, radius, discharge});
}

void FTRANwlgethead(int* layer, int* n, double* position, double* radius, double* head, int* label,
                    int* labelLength) {
  WLGETHEAD(*layer, *n, Z(position), *radius, *head, label, *labelLength);
  FromSingles({position, position + 1, radius, head});
}

void FTRANwlgettrans(int* layer, int* n, double* position, double* radius, double* discharge, double* startTime,
                     double* specificYield, int* label, int* labelLength) {
  WLGETTRANS(*layer, *n, Z(position), *radius, *discharge, *startTime, *specificYield, label, *labelLength);
  // All six numbers noted by FTRANwladdtwell come back through FromSingles, which keeps the two
  // lists in step.
  FromSingles({position, position + 1, radius, discharge, startTime, specificYield});
}

void FTRANwlgetmulti(int* topLayer, int* layers, int* n, double* position, double* radius, double* discharge,
                     int* label, int* labelLength) {
  WLGETMULTI(*topLayer, *layers, *n, Z(position), *radius, *discharge, label, *labelLength);
  FromSingles({position, position + 1, radius, discharge});
}

void FTRANwlclear() { WLCLEAR(); }

// ---------------------------------------------------------------------------
// Doublets
// ---------------------------------------------------------------------------

void FTRANdbaddelem(const int* layer, const double* z1, const double* z2, const int* order, const int* overspec) {
  DBADDELEM(*layer, Z(z1), Z(z2), *order, *overspec);
}

void FTRANdbgetelem(const int* n, int* layer, double* z1, double* z2, int* order, int* overspec) {
  DBGETELEM(*n, *layer, Z(z1), Z(z2), *order, *overspec);
  FromDoubles({z1, z1 + 1, z2, z2 + 1});
}

void FTRANdbbylayer() { DBBYLAYER(); }
void FTRANdbclear() { DBCLEAR(); }

// ---------------------------------------------------------------------------
// Area elements
// ---------------------------------------------------------------------------

void FTRANaraddelement(const int* kind, const int* layer, const int* boundary, const int* iface,
                       const double* control, const double* c1, const double* c2, const double* c3, const double* c4,
                       const double* porosity, const double* thickness, const double* resistance,
                       const double* resistance2, const double* separatingHead, const double* head,
                       const double* head2, const double* strength, const int* label) {
  // The list holds each double of the call: ten from the five points and eight single values, 18
  // in all. The kind, layer, boundary, interface and label are integers and are not noted.
  aem::NoteGiven({control[0], control[1], c1[0], c1[1], c2[0], c2[1], c3[0], c3[1], c4[0], c4[1], *porosity, *thickness,
                  *resistance, *resistance2, *separatingHead, *head, *head2, *strength});
  // Eight neighbouring arguments are plain doubles, so two exchanged by mistake would still
  // compile. Their order here must match the engine's: porosity, thickness, two resistances,
  // separating head, two heads, strength.
  ARADDELEMENT(*kind, *layer, *boundary, *iface, Z(control), Z(c1), Z(c2), Z(c3), Z(c4), *porosity, *thickness,
               *resistance, *resistance2, *separatingHead, *head, *head2, *strength, label);
}

void FTRANargetelement(const int* kind, int* layer, int* top, int* iface, int* n, double* control, double* c1,
                       double* c2, double* c3, double* c4, double* porosity, double* thickness, double* resistance,
                       double* resistance2, double* separatingHead, double* head, double* head2, double* strength,
                       int* label, int* labelLength) {
  ARGETELEMENT(*kind, *layer, *top, *iface, *n, Z(control), Z(c1), Z(c2), Z(c3), Z(c4), *porosity, *thickness,
               *resistance, *resistance2, *separatingHead, *head, *head2, *strength, label, *labelLength);
  // The five points are converted two doubles at a time and the eight single values below in one
  // list, which together cover the same 18 numbers that FTRANaraddelement notes.
  for (double* point : {control, c1, c2, c3, c4}) FromSingles(point, 2);
  FromSingles({porosity, thickness, resistance, resistance2, separatingHead, head, head2, strength});
}

bool FTRANarctrlpoint(const double* c1, const double* c2, const double* c3, const double* c4, double* control) {
  // The engine writes the corner mean in every case; the caller's point
  // takes it only when it is a valid control point.
  dcomplex mean;
  const bool valid = Set(ARCTRLPOINT(Z(c1), Z(c2), Z(c3), Z(c4), mean));
  if (valid) Z(control) = mean;
  return valid;
}

void FTRANargeom(const int* first) { ARGEOM(*first); }
void FTRANarclear() { ARCLEAR(); }

// ---------------------------------------------------------------------------
// Aquitard data
// ---------------------------------------------------------------------------

int FTRANataddpoly(int* layerCode, int* polygon) { return ATADDPOLY(*layerCode, *polygon); }

void FTRANataddpoint(int* kind, int* layer, int* boundary, int* secondLayer, int* aquitardPolygon, double* position,
                     double* valueA, double* valueB, const double* tableX, const double* tableY, int* rows,
                     const int* label) {
  // The tables are copied so that the caller's const arrays stay unchanged by the conversion. The
  // max keeps the end of each range from falling before its start: 3 rows copy three values into
  // each vector, while 0 or -1 rows copy none.
  std::vector<double> x(tableX, tableX + std::max(*rows, 0)), y(tableY, tableY + std::max(*rows, 0));
  // Both vectors were built from the same row count, so one index serves the two of them.
  for (std::size_t i = 0; i < x.size(); ++i) {
    x[i] = ToDouble(&x[i]);
    y[i] = ToDouble(&y[i]);
  }
  // The values and the position are converted into locals, so nothing the engine does to them
  // reaches the caller. FTRANcuaddelement differs: it copies its point back.
  double a = ToDouble(valueA), b = ToDouble(valueB);
  std::complex<double> z = ToDoubles(position);
  ATADDPOINT(*kind, *layer, *boundary, *secondLayer, *aquitardPolygon, z, a, b, x.data(), y.data(), *rows, label);
}

void FTRANatgetpoint(int* kind, int* layer, int* top, int* n, double* position, double* valueA, double* valueB,
                     double* tableX, double* tableY, int* rows, int* polygon, int* label, int* labelLength) {
  ATGETPOINT(*kind, *layer, *top, *n, Z(position), *valueA, *valueB, tableX, tableY, *rows, *polygon, label,
             *labelLength);
  // These four are converted whether or not a point was found, so the caller must look at the
  // layer before using them; zero there means no point.
  FromDoubles({position, position + 1, valueA, valueB});
  // The table's rows are the engine's only when it found a table point.
  if (*layer != 0 && (*kind == ATKMRES || *kind == ATKMFHE)) {
    // Each table has one double for a row, so the count is used as it is, without the doubling
    // that polygon nodes need. It is read after the call, when it is the engine's.
    FromDoubles(tableX, *rows);
    FromDoubles(tableY, *rows);
  }
}

void FTRANatclear() { ATCLEAR(); }

double FTRANatrresat(const int* layer, const int* boundary, const double* z, const double* unused) {
  // In spite of its name the argument is read and handed on, so the pointer must be valid. The
  // position goes through Narrow here, not through Z as in the getters.
  const float u = static_cast<float>(*unused);
  return ATRRESAT(*layer, *boundary, Narrow(z), u);
}

double FTRANatlresat(const int* unused, const int* boundary, const double* z, const double* unused2) {
  // Both arguments called unused are dereferenced and passed on, the first in the place where the
  // two sister routines pass the layer. Callers must supply real values for them.
  const float u = static_cast<float>(*unused2);
  return ATLRESAT(*unused, *boundary, Narrow(z), u);
}

double FTRANatfheaat(const int* layer, const int* boundary, const double* z, const double* unused) {
  const float u = static_cast<float>(*unused);
  return ATFHEAAT(*layer, *boundary, Narrow(z), u);
}

// ---------------------------------------------------------------------------
// Variable-strength area elements
// ---------------------------------------------------------------------------

int FTRANvaaddcont(const int* layer, const int* polygon, const int* boundary, const int* kind) {
  return VAADDCONT(*layer, *polygon, *boundary, *kind);
}

void FTRANvaaddelement(int* kind, const int* layer, const int* boundary, const int* iface, const int* useAquitard,
                       const int* polygon, const double* position, const int* extra, const double* porosity,
                       const double* thickness, double* resistance, const double* unused1, const double* unused2,
                       const double* head, const double* unused3, const double* strength, const int* label) {
  // The resistance needs a variable of its own because it is handed back below: the caller's
  // number is replaced by r, as converted and as the engine leaves it. The other doubles of this
  // call are inputs only.
  double r = ToDouble(resistance);
  // The three unused numbers skip the conversion but are still dereferenced, so they cannot be
  // null.
  VAADDVAREL(*kind, *layer, *boundary, *iface, *useAquitard, *polygon, ToDoubles(position), *extra, ToDouble(porosity),
             ToDouble(thickness), r, *unused1, *unused2, ToDouble(head), *unused3, ToDouble(strength), label);
  *resistance = r;
}

void FTRANvagetsvarel(int* layer, int* top, int* n, double* position, int* extra, double* strength, int* polygon,
                      int* label, int* labelLength) {
  // The given-strength getter has a single value after the position, so three doubles are
  // converted; extra, polygon and the label are integers and need nothing.
  VAGETGIVENNTH(*layer, *top, *n, Z(position), *extra, *strength, *polygon, label, *labelLength);
  FromDoubles({position, position + 1, strength});
}

void FTRANvagetrvarel(int* layer, int* top, int* n, double* position, int* useAquitard, int* extra,
                      double* resistance, double* head, double* thickness, int* polygon, int* label,
                      int* labelLength) {
  VAGETRESNTH(*layer, *top, *n, Z(position), *useAquitard, *extra, *resistance, *head, *thickness, *polygon, label,
              *labelLength);
  // This list and the one in the leaky getter name the family's own values, so a value added to
  // the engine call has to be added here too, or it would reach the caller unconverted.
  FromDoubles({position, position + 1, resistance, head, thickness});
}

void FTRANvagetmrvarel(int* layer, int* top, int* n, double* position, int* extra, double* unused1, double* unused2,
                       double* unused3, double* unused4, double* unused5, double* thickness, int* polygon, int* label,
                       int* labelLength) {
  VAGETMRESNTH(*layer, *top, *n, Z(position), *extra, *unused1, *unused2, *unused3, *unused4, *unused5, *thickness,
               *polygon, label, *labelLength);
  // Only the position and the thickness are converted; the five unused numbers stay as the engine
  // call leaves them, yet each needs valid storage because a reference to it is passed.
  FromDoubles({position, position + 1, thickness});
}

void FTRANvagetlvarel(int* iface, int* iface2, int* n, double* position, int* useAquitard, int* extra,
                      double* resistance, double* porosity, int* polygon, int* label, int* labelLength) {
  // Two interface numbers stand here where the other getters of the family have the layer and the
  // top flag, so a caller cannot treat the first two results alike for every kind.
  VAGETLEAKNTH(*iface, *iface2, *n, Z(position), *useAquitard, *extra, *resistance, *porosity, *polygon, label,
               *labelLength);
  FromDoubles({position, position + 1, resistance, porosity});
}

void FTRANvaclear() { VACLEAR(); }

void FTRANvalinseries(const double* unused1, const double* unused2, const double* a, double* twiceReal, double* c,
                      const int* n) {
  // Each entry of c is a complex number and takes two doubles, so n = 10 entries need room for 20.
  // Neither result passes through a conversion.
  VAMULTIPLES(*unused1, *unused2, Z(a), *twiceReal, Zs(c), *n);
}

// ---------------------------------------------------------------------------
// Well-area elements
// ---------------------------------------------------------------------------

void FTRANwaguisetbnd(const int* resetFirst, const int* boundary, const int* polygon, const double* resistance) {
  WAGUISETBND(*resetFirst, *boundary, *polygon, *resistance);
}

void FTRANwaaddgui(const int* layer, const int* topLayer, int* semiConfined, const double* centre,
                   const double* discharge, const double* radius, const int* label) {
  WAADDGUI(*layer, *topLayer, *semiConfined, ToDoubles(centre), ToDouble(discharge), ToDouble(radius), label);
}

bool FTRANwagetelement(const int* n, const int* k, int* elementLayer, int* wellLayer, double* centre,
                       double* discharge, double* radius, int* polygon) {
  // The answer is kept in a local because the conversion has to come between the engine call and
  // the return.
  const bool found = Set(WAGETELEMENT(*n, *k, *elementLayer, *wellLayer, Z(centre), *discharge, *radius, *polygon));
  // The conversion runs even when no element was found, so on false the four numbers have no
  // meaning for the caller and only the returned flag counts.
  FromDoubles({centre, centre + 1, discharge, radius});
  return found;
}

void FTRANwaclear() { WACLEAR(); }

// ---------------------------------------------------------------------------
// Density data
// ---------------------------------------------------------------------------

void FTRANvdaddpoint(const int* layer, const double* position, const double* density, const double* elevation,
                     const int* switchedOff) {
  VDADDPOINT(*layer, ToDoubles(position), ToDouble(density), ToDouble(elevation), *switchedOff);
}

void FTRANvdgetpoint(int* n, int* layer, double* position, double* density, double* elevation, int* switchedOff) {
  VDGETPOINT(*n, *layer, Z(position), *density, *elevation, *switchedOff);
  // The on/off state is an integer and stays out of the conversion, in step with FTRANvdaddpoint,
  // which passes it on as it is.
  FromDoubles({position, position + 1, density, elevation});
}

void FTRANvdclear() { VDCLEAR(); }

int FTRANvdlayerswithpoints() { return vd::layersWithPoints(); }

void FTRANvdswitchoffemptied(const int* layers) { vd::switchOffEmptied(*layers); }

// ---------------------------------------------------------------------------
// Geometry strings and curvilinear strings
// ---------------------------------------------------------------------------

bool FTRANstnewstring(const int* key, const int* keyLength, const int* open) {
  return Set(STBEGINSTRING(key, *keyLength, *open));
}

bool FTRANstaddstring(const int* tip, double* start, const double* end, double* anchor) {
  // The start and the anchor are non-const, so these views let the engine change the caller's
  // points in place; the end is const. Callers that still need the points they typed should keep
  // copies.
  return Set(STADDELEMENT(*tip, Z(start), Z(end), Z(anchor)));
}

int FTRANstgetstring(const int* s, int* key, int* keyLength, int* open, double* tolerance, int* elements) {
  // The result is held while the tolerance is converted, the only double among the outputs.
  const int found = STSTRINGINFO(*s, key, *keyLength, *open, *tolerance, *elements);
  FromDoubles(tolerance, 1);
  return found;
}

void FTRANstgetelement(const int* s, const int* i, int* tip, double* start, double* end, double* anchor) {
  STELEMENTINFO(*s, *i, *tip, Z(start), Z(end), Z(anchor));
  // Each of the three points is a pair, so six doubles are converted in all.
  for (double* point : {start, end, anchor}) FromDoubles(point, 2);
}

void FTRANstclear() { STCLEAR(); }

bool FTRANcuaddstring(const int* geometryString, const int* type, const int* layer, const double* totalDischarge) {
  return Set(LFCUSETSTR(*geometryString, *type, *layer, ToDouble(totalDischarge)));
}

bool FTRANcuaddelements(const int* order, const double* overspec) {
  // No string is named here, nor in the calls that number elements, add data points, end the
  // string or make control points. Which string they work on therefore rests on the engine's state
  // and on the order of calls, whereas the getters further down take the string's number.
  return Set(LFCUBUILDELEMENTS(*order, ToDouble(overspec)));
}

bool FTRANcuelemnumber(const int* n, const int* order, const double* overspec) {
  return Set(LFCUSETELEMENT(*n, *order, ToDouble(overspec)));
}

bool FTRANcuaddelement(double* location, const double* resistance, const double* resistance2,
                       const double* thickness, const double* porosity, const double* transmissivity,
                       const double* discharge, const double* head, const double* separatingHead) {
  // The point is passed as a local so that the engine can adjust it; the eight values are
  // converted as they are passed and do not come back.
  std::complex<double> z = ToDoubles(location);
  const bool added = Set(LFCUADDBC(z, ToDouble(resistance), ToDouble(resistance2), ToDouble(thickness),
                                   ToDouble(porosity), ToDouble(transmissivity), ToDouble(discharge), ToDouble(head),
                                   ToDouble(separatingHead)));
  // The point is written back before the flag is returned, and also when the engine refused it. A
  // caller that wants its typed coordinates after a false result must have saved them.
  location[0] = z.real();
  location[1] = z.imag();
  return added;
}

bool FTRANcuendstring() { return Set(LFCUSETSTRENGTHFLAGS()); }
bool FTRANcuctrlpoints() { return Set(LFCUGENERATECON()); }
void FTRANcusetvalues() { CUGIVENSTRENGTHS(); }

void FTRANcugetstring(const int* s, int* geometryString, int* type, int* layer, double* totalDischarge,
                      int* dataPoints, int* controlPoints) {
  CUSENDSTR(*s, *geometryString, *type, *layer, *totalDischarge, *dataPoints, *controlPoints);
  FromDoubles(totalDischarge, 1);
}

int FTRANcugetstrgeom(const int* s) { return CUGETSTRGEOM(*s); }

void FTRANcugetelparams(const int* s, const int* i, int* order, double* overspec) {
  CUSENDELEMENT(*s, *i, *order, *overspec);
  FromDoubles(overspec, 1);
}

void FTRANcugetelement(const int* s, const int* i, double* location, double* resistance, double* resistance2,
                       double* thickness, double* porosity, double* transmissivity, double* discharge, double* head,
                       double* separatingHead) {
  CUSENDBC(*s, *i, Z(location), *resistance, *resistance2, *thickness, *porosity, *transmissivity, *discharge, *head,
           *separatingHead);
  // The point's two doubles and the eight values make ten conversions, in the same order of values
  // as FTRANcuaddelement takes them.
  FromDoubles(location, 2);
  FromDoubles({resistance, resistance2, thickness, porosity, transmissivity, discharge, head, separatingHead});
}

void FTRANcureset() { CURESET(); }

bool FTRANcuinsertpoint(const int* s, const int* k, double* location, const double* resistance,
                        const double* resistance2, const double* thickness, const double* porosity,
                        const double* transmissivity, const double* discharge, const double* head,
                        const double* separatingHead) {
  std::complex<double> z = ToDoubles(location);
  // insertDataPoint knows the values by position alone: v[0] is the resistance, v[2] the
  // thickness, v[6] the head and v[7] the separating head. The order is that of
  // FTRANcuaddelement's arguments, and changing it would silently give one value another's
  // meaning.
  const double v[8] = {ToDouble(resistance), ToDouble(resistance2), ToDouble(thickness),    ToDouble(porosity),
                       ToDouble(transmissivity), ToDouble(discharge), ToDouble(head), ToDouble(separatingHead)};
  const bool inserted = cu::insertDataPoint(*s, *k, z, v);
  // As in FTRANcuaddelement, the point goes back to the caller whether or not it was inserted.
  location[0] = z.real();
  location[1] = z.imag();
  return inserted;
}

bool FTRANcuremovepoint(const int* s, const int* k) { return cu::removeDataPoint(*s, *k); }
void FTRANcuclearsolution() { cu::clearSolution(); }
void FTRANcusettotaldischarge(const int* s, const double* totalDischarge) {
  LFCUSETSTRQTOT(*s, ToDouble(totalDischarge));
}

// ---------------------------------------------------------------------------
// Input checks
// ---------------------------------------------------------------------------

std::string FTRANaqvaluerefusal(const int* kind, const double* value) { return aq::valueRefusal(*kind, *value); }

std::string FTRANaqproductrefusal(const double* conductivity, const double* thickness) {
  return aq::productRefusal(*conductivity, *thickness);
}

std::string FTRANaqstackingrefusal(const int* n, const double* bases, const double* thicknesses) {
  // Both arrays must hold n entries, with the base and the thickness of one layer at the same
  // index.
  return aq::stackingRefusal(*n, bases, thicknesses);
}

int FTRANaqdoubletsettingsrefusal(const int* order, const int* overspec, std::string* why) {
  return aq::doubletSettingsRefusal(*order, *overspec, why);
}

std::string FTRANwlradiusrefusal(const double* radius) {
  // The radius is judged in single precision, so a number too small for a float is judged as zero:
  // 1.0e-50 becomes 0.0f before the engine sees it.
  const char* why = wells::radiusRefusal(static_cast<float>(*radius));
  // The engine answers null when it has no objection. A std::string must not be built from null,
  // so that case becomes the empty string, which callers read as accepted.
  return why != nullptr ? why : "";
}

std::string FTRANwlvaluerefusal(const int* kind, const double* value) {
  // Here the value is tested in double precision, unlike the radius above; the kind tells the
  // engine which of the well's values it is.
  const char* why = wells::valueRefusal(*kind, *value);
  return why != nullptr ? why : "";
}

std::string FTRANvaresistancerefusal(const double* resistance) {
  const char* why = va::resistanceRefusal(*resistance);
  return why != nullptr ? why : "";
}

std::string FTRANarresistancerefusal(const int* kind, const double* resistance) {
  // The engine's check takes two resistances but only one is asked about, so the second is held at
  // 1.0 and the answer varies with the kind and the given resistance alone.
  return ar::resistancesOk(*kind, *resistance, 1.0) ? "" : ar::kResistanceRefused;
}

bool FTRANvactrlpointinside(const double* z, const int* n, const double* vertices) {
  return va::controlPointInside(Z(z), *n, Zs(vertices));
}

std::string FTRANvaoutsideboundary() { return va::kOutsideBoundary; }

bool FTRANvactrlpointscoincide(const double* a, const double* b) { return va::controlPointsCoincide(Z(a), Z(b)); }

std::string FTRANvacoincides() { return va::kCoincides; }

std::string FTRANatcoincides() { return at::kCoincides; }

int FTRANcurefusedvalue(const int* type, const double* resistance, const double* resistance2,
                        const double* thickness, const double* transmissivity) {
  return cu::refusedValue(*type, *resistance, *resistance2, *thickness, *transmissivity);
}

std::string FTRANcuillegalconditions() { return cu::kIllegalConditions; }

// The engine's message consists of several lines; OneLine makes the one string that the caller
// gets.
std::string FTRANcuignoredpoint(const int* count) { return OneLine(cu::ignoredPointLines(*count)); }

void FTRANcuelementshape(const double* start, const double* anchor, const double* end, const int* straight,
                         FtranCuShape* shape) {
  // The engine takes the anchor between the two ends, while the shape handed back lists start, end
  // and then bigG. The anchor itself is not among its fields, so a caller that needs it later must
  // keep it.
  const cu::ElementShape e = cu::elementShape(Z(start), Z(anchor), Z(end), *straight != 0, false);
  *shape = FtranCuShape{{e.z1.real(), e.z1.imag()}, {e.z2.real(), e.z2.imag()}, {e.bigG.real(), e.bigG.imag()},
                        e.dymima, e.chord, e.arc, e.straight ? 1 : 0};
}

void FTRANculocatepoints(const int* count, const FtranCuShape* shapes, const int* n, double* z, int* elements,
                         double* arcs) {
  // A count below zero gives an empty vector. Cast directly to std::size_t, -1 would become the
  // largest value of that type and the vector could not be made.
  std::vector<cu::ElementShape> string(static_cast<std::size_t>(*count > 0 ? *count : 0));
  for (std::size_t k = 0; k < string.size(); ++k) {
    // This undoes FTRANcuelementshape field by field: start, end and bigG become complex again and
    // the 1 or 0 becomes a bool. A field added to the shape has to be carried in both routines, or
    // the engine would work here with an incomplete element.
    const FtranCuShape& f = shapes[k];
    cu::ElementShape& e = string[k];
    e.z1 = Z(f.start);
    e.z2 = Z(f.end);
    e.bigG = Z(f.bigG);
    e.dymima = f.dymima;
    e.chord = f.chord;
    e.arc = f.arc;
    e.straight = f.straight != 0;
  }
  // The z array holds two doubles for each of the n points, elements and arcs one entry each; with
  // n zero or less nothing is written.
  for (int i = 0; i < *n; ++i) {
    const cu::DataPointPlace place = cu::locateDataPoint(string.data(), *count, Zs(z)[i]);
    // The place found overwrites the point that was asked about, so the caller's original
    // coordinates are gone after the call.
    Zs(z)[i] = place.z;
    // The engine counts elements from zero and the caller from one: element 0 is reported as 1,
    // element 4 as 5.
    elements[i] = place.element + 1;
    arcs[i] = place.arc;
  }
}

bool FTRANcuignoredafter(const double* arc, const double* previous) { return cu::ignoredAfter(*arc, *previous); }

std::string FTRANcuconditionrefusal(const int* type, const bool* open) { return cu::conditionRefusal(*type, *open); }
bool FTRANcugivenplace(const double* placed, double* given) {
  std::complex<double> z;
  // The engine writes to a local first, so when it finds no place the function returns false with
  // the caller's given point untouched.
  if (!cmd::givenPlace({placed[0], placed[1]}, z)) return false;
  given[0] = z.real();
  given[1] = z.imag();
  return true;
}
