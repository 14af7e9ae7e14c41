// The shell's family sequence: every operation the model container runs
// over all its families (send to the engine, read back, draw, draw the
// highlighted objects, un-select, delete the user's selection, count, the
// edit tool's picks) goes through one table of the families' parts.
//
// A part is one family, or one of the two halves of a family that stands in
// two places of the orders (the global aquifers and the aquifer
// inhomogeneities). Each part is described once, in its family's own file
// pair in gui/model, and listed by one row of the type table's part list
// (TypeTable.h): the order of enum Part is the order in which the parts are
// sent to the engine and read back. The other orders derive from the type
// table's three order lists (the map's order from bottom to top, the
// deletion order and the pick order): each holds only the parts with its
// operation.
//
// A part whose family is not built yet has a description without
// operations: its changed flag is lowered when raised, and it never touches
// the engine, so that what the engine holds of it stays there.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "gui/model/Point2d.h"
#include "gui/model/TypeTable.h"

namespace aem {

class ArrayContainer_c;
class AEMObject_c;

// A family's own lists, owned by the container.
class FamilyStore {
 public:
  virtual ~FamilyStore() = default;
};

// The layer state the current-layer lists are built for, read once.
struct LayerState {
  int layer;  // L
  int top;    // T: 1 on the top side
  int sbed;   // S: the separating bed of the side
};

// The objects an edit-tool pass found: the properties dialogs to open, and
// the objects selected while the button is held. Valid during the press
// only.
struct PickResult {
  std::vector<AEMObject_c*> opened;
  std::vector<AEMObject_c*> selected;
};

struct ShellPart {
  Part part;
  const char* name;
  // The changed flag the transfer answers to; 0 for none.
  int kind;
  // Written to standard output as "     arrays->" + echo + "()" when the
  // part is sent; null for none.
  const char* echo;
  FamilyStore* (*createStore)();
  // The model check run on every transfer, whatever the flags; report 1
  // shows its messages.
  void (*check)(ArrayContainer_c&, int report);
  // Sends the part (its flag is raised): clear the engine's table, send
  // the objects not in the selection list, clear the engine's mark.
  void (*send)(ArrayContainer_c&);
  // Reads the part back when its engine module reports a change.
  void (*readBack)(ArrayContainer_c&);
  void (*buildLayerLists)(ArrayContainer_c&, const LayerState&);
  // Draws the part (input mode), its highlighted objects, un-highlights
  // them all, and deletes the highlighted ones.
  void (*draw)(ArrayContainer_c&);
  void (*drawHighlighted)(ArrayContainer_c&);
  void (*unselect)(ArrayContainer_c&);
  void (*deleteHighlighted)(ArrayContainer_c&);
  // Before "Delete Selected": highlight what goes with the highlighted
  // objects (a polygon's elements, a well's well-area elements).
  void (*prepareDelete)(ArrayContainer_c&);
  // Deletes the object when it belongs to the part; false otherwise.
  bool (*deleteObject)(ArrayContainer_c&, AEMObject_c*);
  // Highlights the element when it belongs to the part and is not
  // highlighted; false when it does not belong to it.
  bool (*highlightElement)(ArrayContainer_c&, AEMObject_c*);
  // A right click of the family's tools at the point: toggles highlights;
  // true when something changed.
  bool (*highlightAt)(ArrayContainer_c&, const Point2d&, double tolerance);
  int (*count)(const ArrayContainer_c&);
  // The object of the part at an index (over all its lists, in order), and
  // the index of an object (-1 when it is not the part's).
  AEMObject_c* (*at)(const ArrayContainer_c&, int index);
  int (*indexOf)(const ArrayContainer_c&, const AEMObject_c*);
  // One pass (1..11) of the edit tool's pick at the point; true stops the
  // pick.
  bool (*pick)(ArrayContainer_c&, int pass, const Point2d&, double tolerance, PickResult&);
  // The part's blocks of the model file for a layer (the model-file writer
  // calls it in the file's order, layer 1 to the number of layers; a part
  // written once, not per layer (polygons, the bounding polygon, the string
  // geometries), is called with layer 0). writeMoreBlocks is the part's
  // second run of blocks, per layer, after all layers of the first: the
  // area elements on AREL polygons after the variable-strength elements,
  // the curvilinear elements after the strings.
  void (*writeBlocks)(ArrayContainer_c&, std::FILE*, int layer, bool highlightedOnly);
  void (*writeMoreBlocks)(ArrayContainer_c&, std::FILE*, int layer, bool highlightedOnly);
};

// The parts in transfer order; every part appears once.
const std::vector<const ShellPart*>& ShellParts();
const ShellPart& PartOf(Part part);
// The orders in which the container draws, draws the highlighted objects,
// un-selects, deletes the selection and picks: the parts with the
// operation, each once.
const std::vector<Part>& DrawOrder();
const std::vector<Part>& HighlightOrder();
const std::vector<Part>& UnselectOrder();
const std::vector<Part>& DeleteOrder();
const std::vector<Part>& PickOrder();

// An object held by a tool across frames: its part, its index there and
// its serial number, which tells whether the slot still holds it.
struct ObjectRef {
  Part part = Part::Count;
  int index = -1;
  std::uint64_t serial = 0;
};

}  // namespace aem
