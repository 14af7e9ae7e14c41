// The properties dialogs of curvilinear strings: the dialog of a string's
// data point (its title and number fields by type) and the "String Key"
// dialog of a string.
#pragma once

namespace aem {

class AEMObject_c;

void CUPointDialog(AEMObject_c& object);
void StringKeyDialog(AEMObject_c& object);
// The dialogs are placed at the centre again when they next open.
void RecentreCurviDialogs();

}  // namespace aem
