/*
 * Converts colour channels between the sRGB curve and linear light with the standard two-piece
 * formula; alpha passes through unchanged in both directions.
 */
#include "sre/Color.hpp"

#include <algorithm>
#include <cmath>

namespace sre {

float srgbToLinear(float c) {
  if (c <= 0.04045f) return c * 0.07739938f;
  return std::pow((c + 0.055f) * 0.9478673f, 2.4f);
}

float linearToSrgb(float v) {
  // The factor is 1/12.92, the inverse of the slope in linearToSrgb.
  v = std::clamp(v, 0.0f, 1.0f);
  if (v < 0.0031308f) return 12.92f * v;
  return 1.055f * std::pow(v, 0.41666f) - 0.055f;
}

glm::vec4 Color::toLinear() const { return {srgbToLinear(r), srgbToLinear(g), srgbToLinear(b), a}; }

void Color::setLinear(const glm::vec4& linear) {
  r = linearToSrgb(linear.x);
  g = linearToSrgb(linear.y);
  b = linearToSrgb(linear.z);
  a = linear.w;
}

}  // namespace sre
