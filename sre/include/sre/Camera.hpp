#pragma once
// Cameras.
#include <array>
#include <memory>

#include <glm/glm.hpp>

namespace sre {

class Camera {
 public:
  enum class ProjectionKind : int32_t { Perspective = 0, Orthographic = 1, WindowCoordinates = 2, Custom = 3 };

  Camera();

  void lookAt(glm::vec3 eye, glm::vec3 at, glm::vec3 up);
  void setPositionAndRotation(glm::vec3 position, glm::vec3 rotationEulerDegrees);
  glm::vec3 getPosition();
  glm::vec3 getRotationEuler();
  glm::mat4 getViewTransform() const { return viewTransform; }
  void setViewTransform(const glm::mat4& v);
  glm::mat4 getProjectionTransform(glm::uvec2 viewportSize) const;
  glm::mat4 getInfiniteProjectionTransform(glm::uvec2 viewportSize) const;
  void setProjectionTransform(const glm::mat4& p);
  void setPerspectiveProjection(float fieldOfViewY, float nearPlane, float farPlane);
  void setOrthographicProjection(float halfHeight, float nearPlane, float farPlane);
  void setWindowCoordinates();
  void setViewport(glm::vec2 offset, glm::vec2 size);
  glm::vec2 getViewportOffset() const { return viewportOffset; }
  glm::vec2 getViewportSize() const { return viewportSize; }
  ProjectionKind getProjectionKind() const { return projectionKind; }

  // Origin and unit direction of the ray under a window pixel (origin at the bottom left).
  std::array<glm::vec3, 2> screenPointToRay(glm::vec2 position) const;
  // The same for an explicit window size in pixels (no renderer needed).
  std::array<glm::vec3, 2> screenPointToRay(glm::vec2 position, glm::ivec2 windowSizeInPixels) const;
  // The world point under a window pixel (origin at the bottom left, on the near plane) in double
  // precision: what the pointer names in a model. The ray above, in single precision, serves drawing.
  glm::dvec3 screenPointToWorld(glm::dvec2 position, glm::ivec2 windowSizeInPixels) const;

  bool isChanged() const { return changed; }
  void resetChangedFlag() { changed = false; }

 protected:
  void setChangedFlag() { changed = true; }
  // The projection built in the precision T (float for drawing).
  template <typename T>
  glm::mat<4, 4, T> projection(glm::uvec2 viewportSize) const;
  // The points under a window pixel on the near and the far plane, computed in the precision T.
  template <typename T>
  std::array<glm::vec<3, T>, 2> unproject(glm::vec<2, T> position, glm::ivec2 windowSizeInPixels) const;

  ProjectionKind projectionKind = ProjectionKind::Orthographic;
  bool changed = true;
  union {
    struct {
      float projectionValue;
      float nearPlane;
      float farPlane;
    } projectionValue;
    float customProjection[16];
  };
  glm::mat4 viewTransform{1.0f};
  glm::vec2 viewportOffset{0, 0};
  glm::vec2 viewportSize{1, 1};
};

template <typename B>
class CustomCamera : public Camera {
 public:
  virtual ~CustomCamera() = default;
  void move(glm::vec3 delta);
  void setPosition(glm::vec3 p);
  glm::vec3 getCameraPosition() const { return position; }
  glm::vec3 getDirection() const { return direction; }
  glm::vec3 getUpDirection() const { return upDirection; }
  glm::vec3 getRight() const { return right; }
  float getWorldHalfHeight() const { return worldHalfHeight; }
  float getFieldOfView() const { return fieldOfView; }
  float getSpeed() const { return speed; }
  void setSpeed(float s) {
    speed = s;
    setChangedFlag();
  }
  void setWorldHalfHeight(float h);
  // Multiplies the orthographic half height by (1 + a); a factor a <= -1 (or not a number)
  // would make the projection degenerate or inverted, and is refused with a warning.
  virtual void zoom(float amount);

 protected:
  CustomCamera() { setChangedFlag(); }
  void init();

  glm::vec3 position{0, 0, 0};
  glm::vec3 direction{0, 0, -1};
  glm::vec3 upDirection{0, 1, 0};
  glm::vec3 right{1, 0, 0};
  float nearPlane = 0.1f;
  float farPlane = 100.0f;
  float worldHalfHeight = 0;
  float fieldOfView = 0;
  float maxFieldOfView = 0;
  float speed = 1.0f;

  template <typename>
  friend class CustomCameraBuilder;
};

template <typename B>
class CustomCameraBuilder {
 public:
  virtual ~CustomCameraBuilder() = default;
  B& withPosition(glm::vec3 p) {
    camera->position = p;
    return static_cast<B&>(*this);
  }
  B& withDirection(glm::vec3 d) {
    camera->direction = d;
    return static_cast<B&>(*this);
  }
  B& withUpDirection(glm::vec3 u) {
    camera->upDirection = u;
    return static_cast<B&>(*this);
  }
  B& withSpeed(float s) {
    camera->speed = s;
    return static_cast<B&>(*this);
  }
  B& withNearPlane(float n) {
    camera->nearPlane = n;
    return static_cast<B&>(*this);
  }
  B& withFarPlane(float f) {
    camera->farPlane = f;
    return static_cast<B&>(*this);
  }
  B& withFieldOfView(float degrees) {
    camera->fieldOfView = degrees;
    return static_cast<B&>(*this);
  }

 protected:
  std::shared_ptr<CustomCamera<B>> camera;
};

class FPS_Camera;
class FlightCamera;

class FPS_CameraBuilder : public CustomCameraBuilder<FPS_CameraBuilder> {
 public:
  FPS_CameraBuilder& withWorldHalfHeight(float h);
  FPS_CameraBuilder& withWorldUpDirection(glm::vec3 up);
  std::shared_ptr<FPS_Camera> build();

 private:
  FPS_CameraBuilder();
  friend class FPS_Camera;
};

class FlightCameraBuilder : public CustomCameraBuilder<FlightCameraBuilder> {
 public:
  std::shared_ptr<FlightCamera> build();

 protected:
  FlightCameraBuilder();
  friend class FlightCamera;
};

class FPS_Camera : public CustomCamera<FPS_CameraBuilder> {
 public:
  enum class Direction { Forward = 0, Backward = 1, Left = 2, Right = 3, Up = 4, Down = 5 };
  static FPS_CameraBuilder create();
  virtual ~FPS_Camera() = default;
  virtual void move(float distance, Direction d);
  using CustomCamera<FPS_CameraBuilder>::move;
  virtual void pitchAndYaw(float pitchDegrees, float yawDegrees);
  glm::vec3 getWorldUpDirection() const { return worldUpDirection; }
  glm::vec3 getHorizontalDirection() const { return horizontalDirection; }
  float getHorizontalLength() const { return horizontalLength; }

 protected:
  FPS_Camera() = default;
  void init();
  void updateHorizontal();

  glm::vec3 worldUpDirection{0, 0, 0};
  glm::vec3 horizontalDirection{0, 0, -1};
  float horizontalLength = 1;

  struct MakeSharedEnabler;
  friend class FPS_CameraBuilder;
};

class FlightCamera : public CustomCamera<FlightCameraBuilder> {
 public:
  static FlightCameraBuilder create();
  virtual ~FlightCamera() = default;
  virtual void move(float distance);
  using CustomCamera<FlightCameraBuilder>::move;
  virtual void pitchAndYaw(float pitchDegrees, float yawDegrees);
  virtual void roll(float angleDegrees);

 protected:
  FlightCamera() = default;
  struct MakeSharedEnabler;
  friend class FlightCameraBuilder;
};

}  // namespace sre
