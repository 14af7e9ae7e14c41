// The properties dialogs of curvilinear strings: the dialog of a string's
// data point (its title and number fields by type) and the "String Key"
// dialog of a string. Each is an edit record filled from the object, an
// apply that holds the rules of OK, and a draw that binds the record's
// fields to the widgets.
#pragma once

#include <string>
#include <vector>

#include "gui/dialogs/DialogRefusals.h"
#include "gui/dialogs/ShellDialogs.h"
#include "gui/model/Point2d.h"

namespace aem {

// What the open dialog edits (one properties dialog shows at a time).
struct CUEdit {
  Point2d position;
  float width = 0.0f;
  std::vector<float> values;
  float totalDischarge = 0.0f;
};

// The key the "String Key" dialog edits.
struct StringKeyEdit {
  std::string key;
};

// The record of an open curvilinear dialog, made when it opens.
struct CurviDialogState : DialogRecord {
  CUEdit cu;
  StringKeyEdit stringKey;
  std::string keyMessage;
  // OK's refusal of a data point's value, shown beside its field.
  FieldNote note;
};

class AEMObject_c;
class Host_c;
class CU_c;
class CurviStore;
class CurviString_c;

// The dialogs; each is handed a CurviDialogState.
void CUPointDialog(Host_c& host, AEMObject_c& object, DialogRecord& record);
void StringKeyDialog(Host_c& host, AEMObject_c& object, DialogRecord& record);

// The point's position, width and the values of its type (the total
// discharge of a discharge drain included), in single precision. A data
// point has no label: the engine's input of string data holds none.
CUEdit CUEditOf(CU_c& point);
// OK of a data point's dialog: the width and the values go first through
// the point's setter: a value the engine's string input refuses for the
// point's type (a resistance, transmissivity or width its condition divides
// by that is not positive) is refused in the engine's words beside its
// field, with the point as it was. Else each number whose single-precision
// value, widened, differs from the stored double is stored; the point is
// deselected (and its string); an edited position only marks the point for
// update, the point keeps its place on its element; a discharge drain gives
// its total discharge to its string. The update is
// registered, the dialog flag cleared and the point rehomed.
OkResult ApplyCUPoint(const CUEdit& edit, CU_c& point);

// What OK of the "String Key" dialog decided: close, or stay and show the
// container's message in "String Error".
using StringKeyResult = OkResult;
StringKeyEdit StringKeyEditOf(const CurviString_c& string);
// The key goes through the string's key road (CurviString_c::PutKey: the
// container's test, which takes it in upper case); an accepted key is
// stored and the string deselected, its update registered, rehomed and its
// dialog flag cleared. A refused key leaves the string as it was. Without a
// container no key can be checked: every key is refused, as the polygon
// key's dialog refuses it.
StringKeyResult ApplyStringKey(const StringKeyEdit& edit, CurviString_c& string, const CurviStore* store);

}  // namespace aem
