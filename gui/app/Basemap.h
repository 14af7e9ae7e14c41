// The base map's arithmetic: the transform that two pairs of points ask
// for, and the placement of the image's rectangle under a transform.
#pragma once

#include <glm/glm.hpp>

namespace aem {

struct BasemapTransform {
  float scale = 1.0f;
  glm::vec3 translation{0.0f, 0.0f, 0.0f};
};

// The scale and translation that carry current point 1 to desired point 1
// and current point 2 to desired point 2 (the mean of the x and y scales,
// the mean of the two translations), in single precision.
BasemapTransform TransformFromPoints(float x1, float y1, float x2, float y2, float x1p, float y1p, float x2p,
                                     float y2p);

// The rectangle's location and scaling under the transform, always from
// the loaded ones: the location is scaled, then translated.
void ApplyBasemapTransform(const BasemapTransform& t, const glm::vec3& loadedLocation,
                           const glm::vec3& loadedScaling, glm::vec3& location, glm::vec3& scaling);

// The state of the base map that the view keeps besides its texture.
struct BasemapState {
  glm::vec3 location{0.0f}, scaling{1.0f};
  glm::vec3 loadedLocation{0.0f}, loadedScaling{1.0f};
  int inputBrightness = 80, resultsBrightness = 40;
  BasemapTransform transform;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, x1p = 0, y1p = 0, x2p = 0, y2p = 0;
  bool fromPoints = false, copyCalculated = false, showNote = false;
};
// A typed brightness, limited to 0..150 percent.
int LimitBrightness(int percent);

}  // namespace aem
