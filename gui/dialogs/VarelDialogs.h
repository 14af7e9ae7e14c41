// The properties dialogs of variable-strength and area elements:
// "Given-Strength VAREL" (or AREL), "Resistance VAREL" and "Leakage VAREL";
// and the key dialog of polygons, "Polygon Key".
#pragma once

namespace aem {

class AEMObject_c;

void GivenVarelDialog(AEMObject_c& object);
void ResVarelDialog(AEMObject_c& object);
void LeakyVarelDialog(AEMObject_c& object);
void PolygonKeyDialog(AEMObject_c& object);
// The dialogs are placed at the centre again when they next open.
void RecentreVarelDialogs();
void RecentrePolygonKeyDialog();

}  // namespace aem
