// The engine's refusals of the values and places the model objects' setters
// check, as a dialog shows them (their first clause): the texts the
// engine's input writes.
#pragma once

namespace model_test {

inline constexpr const char* kRadiusRefused = "+++WELL RADIUS MUST BE POSITIVE+++";
inline constexpr const char* kDischargeRefused = "+++DISCHARGE OR HEAD BEYOND THE RANGE OF NUMBERS+++";
inline constexpr const char* kConductivityRefused = "+++HYDRAULIC CONDUCTIVITY MUST BE GREATER THAN 0+++";
inline constexpr const char* kThicknessRefused = "+++THICKNESS MUST BE GREATER THAN 0+++";
inline constexpr const char* kProductRefused = "+++CONDUCTIVITY TIMES THICKNESS OUT OF RANGE+++";
inline constexpr const char* kDataPointCoincides = "+++DATA POINT COINCIDES WITH AN EARLIER POINT+++";
inline constexpr const char* kVarelResistanceRefused = "+++RESISTANCE OF A VAREL MUST BE GREATER THAN 0+++";
inline constexpr const char* kArelResistanceRefused = "+++RESISTANCE OF AN AREA ELEMENT MUST BE GREATER THAN 0+++";
inline constexpr const char* kControlPointOutside = "+++CONTROL POINT OF VAREL ELEMENT OUTSIDE BOUNDARY+++";
inline constexpr const char* kControlPointCoincides = "+++CONTROL POINT COINCIDES WITH AN EARLIER POINT+++";
inline constexpr const char* kConditionsRefused =
    "+++ILLEGAL OR MISSING BOUNDARY CONDITIONS IN CURVILINEAR ELEMENT+++";
// The zone doublets' order beyond the aquifer input's limit.
inline constexpr const char* kOrderRefused = "+++ORDER OF ZONE DOUBLETS MUST BE 1 TO 6+++";
// Layer 2 with its base at -5 and 10 thick under layer 1 with its base at 0:
// the aquifer input's report of the separating boundary, in its format.
inline constexpr const char* kLayer2DoesNotStack =
    "Negative thickness of separating boundary found between\n"
    "aquifer  1 with base at   0.00000E+00 and\n"
    "aquifer  2 with base at  -5.00000E+00 and thickness   1.00000E+01.\n";
// A left-discharge condition on a closed string, which the SD input refuses.
inline constexpr const char* kClosedLeftDischarge =
    "+++CLOSED LEFT DISCHARGE SPECIFIED ELEMENTS ARE NOT IMPLEMENTED+++";
// The second data point of a string at the place of the first.
inline constexpr const char* kSecondPointIgnored = "+++CURVILINEAR ELEMENT BOUNDARY CONDITION,    2, IS IGNORED+++";
// A polygon's node at the origin on its first node, and at (40, 0) on its
// second: the polygon input's refusal, the place in 1PD13.5.
inline constexpr const char* kOriginCoincidesWithNode1 =
    "+++LAST NODE ENTERED, AT   0.00000D+00  0.00000D+00 COINCIDES WITH NODE NUMBER      1+++";
inline constexpr const char* kCornerCoincidesWithNode2 =
    "+++LAST NODE ENTERED, AT   4.00000D+01  0.00000D+00 COINCIDES WITH NODE NUMBER      2+++";

}  // namespace model_test
