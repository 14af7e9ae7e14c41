/*
 * Holds a GPU texture, flat or cubemap, colour or depth, with the sampling settings it was built
 * with. Texture::create() returns a builder that gathers images and settings, and build() turns
 * them into a shared_ptr<Texture>. The constructor is private, so outside code gets its textures
 * through the builder or the shared default getters. Afterwards size, wrap mode, filtering and
 * colour space can be read but have no public setters.
 */
#pragma once
// Textures.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sre {

// shared_from_this() needs a shared_ptr that already owns the object, so it cannot be used in the
// constructor.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  enum class Wrap : int32_t { Repeat = 0, ClampToEdge = 1, ClampToBorder = 2, MirroredRepeat = 3 };
  enum class SamplerColorspace : int32_t { Srgb = 0, Linear = 1 };
  // None marks a texture without depth data; isDepthTexture() tests for exactly this value.
  enum class DepthPrecision : int32_t {
    Depth16 = 0, Depth24 = 1, Depth32 = 2, Depth32F = 3, Depth24Stencil8 = 4, Depth32FStencil8 = 5, Stencil8 = 6,
    None = 7
  };
  // Runs 0 to 5 in the order of GL's consecutive cube face targets, so a side can serve as an
  // offset from the positive X target: NegativeY is 3.
  enum class CubemapSide { PositiveX = 0, NegativeX, PositiveY, NegativeY, PositiveZ, NegativeZ };

  struct TextureDefinition {
    int width = 0;
    int height = 0;
    bool transparent = false;
    int bytesPerPixel = 0;
    uint32_t format = 0;
    std::string resourceName;
    std::vector<uint8_t> data;
  };

  class TextureBuilder {
   public:
    TextureBuilder(TextureBuilder&& other) noexcept;
    ~TextureBuilder();
    TextureBuilder& withFile(std::string_view filename);
    TextureBuilder& withFileCubemap(const std::string& filename, CubemapSide side);
    TextureBuilder& withRGBAData(const uint8_t* data, int width, int height);
    TextureBuilder& withRGBData(const uint8_t* data, int width, int height);
    TextureBuilder& withWhiteData(int width = 2, int height = 2);
    TextureBuilder& withWhiteCubemapData(int width = 2, int height = 2);
    TextureBuilder& withDepth(int width, int height, DepthPrecision precision = DepthPrecision::Depth16);
    TextureBuilder& withName(const std::string& n);
    TextureBuilder& withFilterSampling(bool b);
    TextureBuilder& withGenerateMipmaps(bool b);
    TextureBuilder& withWrapUV(Wrap w);
    TextureBuilder& withSamplerColorspace(SamplerColorspace s);
    TextureBuilder& withDumpDebug();
    std::shared_ptr<Texture> build();

   private:
    TextureBuilder();
    // A builder carries a textureId, and a copy would leave two builders with the same id, so it
    // can be moved but not copied.
    TextureBuilder(const TextureBuilder&) = delete;
    DepthPrecision depthPrecision = DepthPrecision::None;
    std::string name;
    bool transparent = false;
    bool generateMipmaps = false;
    bool filterSampling = true;
    Wrap wrapUV = Wrap::Repeat;
    bool dumpDebug = false;
    SamplerColorspace samplerColorspace = SamplerColorspace::Srgb;
    uint32_t target = 0;
    uint32_t textureId = 0;
    // A map, so that one builder can gather several images, as a cubemap does with one for each
    // side.
    std::map<uint32_t, TextureDefinition> textures;
    friend class Texture;
  };

  static TextureBuilder create();
  // Holding the returned pointer keeps the texture alive past resetDefaultTextures(), which can
  // drop no reference but the cache's.
  static std::shared_ptr<Texture> getWhiteTexture();
  static std::shared_ptr<Texture> getSphereTexture();
  static std::shared_ptr<Texture> getDefaultCubemapTexture();
  // Drops the cached default textures (before the Renderer goes away).
  static void resetDefaultTextures();

  virtual ~Texture();
  int getWidth() const { return width; }
  int getHeight() const { return height; }
  // False for a texture built from an image that could not be loaded (size 0 x 0).
  bool isValid() const { return width > 0 && height > 0; }
  bool isMipmapped() const { return mipmapped; }
  bool isTransparent() const { return transparent; }
  bool isFilterSampling() const { return filterSampling; }
  DepthPrecision getDepthPrecision() const { return depthPrecision; }
  const std::string& getName() const { return name; }
  SamplerColorspace getSamplerColorSpace() const { return samplerColorspace; }
  Wrap getWrapUV() const { return wrapUV; }
  uint32_t getNativeTextureId() const { return nativeTextureId; }
  uint32_t getTarget() const { return target; }
  bool isCubemap() const;
  bool isDepthTexture() const { return depthPrecision != DepthPrecision::None; }
  // Passes on the mipmapped flag, so the size follows whether this texture has mipmaps.
  int getDataSize() const { return dataSize(mipmapped); }
  std::vector<uint8_t> getRawImage();
  void ReGenerateMipmaps();

  // Decodes an image file (stb_image). On failure: logs the reason, returns empty data and
  // sets width and height to 0.
  static std::vector<uint8_t> loadImageFromFile(const std::string& filename, uint32_t& format, bool& transparent,
                                                int& width, int& height, int& bytesPerPixel, bool flip);

 private:
  // Takes the id of a texture that exists already and the size as given; a 0 x 0 size makes
  // isValid() false.
  Texture(uint32_t textureId, int width, int height, uint32_t target, std::string name);
  int dataSize(bool withMipmaps) const;
  void updateTextureSampler(bool filterSampling, Wrap wrap);
  void invokeGenerateMipmap();

  int width = 0;
  int height = 0;
  uint32_t target = 0;
  bool mipmapped = false;
  bool transparent = false;
  DepthPrecision depthPrecision = DepthPrecision::None;
  std::string name;
  SamplerColorspace samplerColorspace = SamplerColorspace::Srgb;
  bool filterSampling = true;
  Wrap wrapUV = Wrap::Repeat;
  uint32_t nativeTextureId = 0;
};

}  // namespace sre
