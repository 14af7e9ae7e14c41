// Helpers shared by the line-sink files.
#pragma once

#include <complex>
#include <string>
#include <string_view>

namespace nuvek {

namespace ls {

using nv::errorLine;
using nv::isLayer;
// The 16-character label of line-sink n as stored (blank when none).
std::string label(int n);
// A segment with a length: the kernels divide by z2 - z1.
bool validSegment(const std::complex<float>& z1, const std::complex<float>& z2);
// Stores the end points of line-sink n with its midpoint and length.
void setGeometry(int n, const std::complex<float>& z1, const std::complex<float>& z2);
// Line-sinks of a kind in a layer (0 for a layer or kind that names none),
// and the number of the i-th of them (1..count).
int count(int layer, int kind);
int number(int layer, int kind, int i);

}  // namespace ls

}  // namespace nuvek
