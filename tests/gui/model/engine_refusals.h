// The engine's refusals of the values and places the model objects' setters
// check, as a dialog shows them (their first clause): the texts the
// engine's input writes.
#pragma once

namespace model_test {

inline constexpr const char* kRadiusRefused = "+++WELL RADIUS MUST BE POSITIVE+++";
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

}  // namespace model_test
