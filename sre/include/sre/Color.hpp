#pragma once
// Color: sRGB-encoded r, g, b and alpha.
#include <glm/glm.hpp>

namespace sre {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  Color() = default;
  Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
  bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const Color& o) const { return !(*this == o); }
  glm::vec4 toLinear() const;
  void setLinear(const glm::vec4& linear);
  // The shell's spelling of setLinear.
  void setFromLinear(const glm::vec4& linear) { setLinear(linear); }
};

// Single channel conversions (in single precision).
float srgbToLinear(float c);
float linearToSrgb(float v);

}  // namespace sre
