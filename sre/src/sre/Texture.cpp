/*
 * Creates OpenGL textures from files, memory or depth formats and keeps the renderer's texture
 * list and byte counts in step with them. A builder reserves a GL id, collects image definitions
 * keyed by GL target, and uploads them in build(), which hands the id to a new Texture. From then
 * on the Texture owns the id and deletes it in its destructor. The Renderer must exist before a
 * builder is made, and destructors leave GL alone once it is gone. Three default textures are
 * built on first request and shared until they are reset.
 */
#include "sre/Texture.hpp"

#include <GL/glew.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "sre/Log.hpp"
#include "sre/Renderer.hpp"

namespace sre {

namespace {
// The static pointer is returned by reference, so the getters can fill it and resetDefaultTextures
// can empty it.
std::shared_ptr<Texture>& whiteSlot() {
  static std::shared_ptr<Texture> t;
  return t;
}
std::shared_ptr<Texture>& sphereSlot() {
  static std::shared_ptr<Texture> t;
  return t;
}
std::shared_ptr<Texture>& cubeSlot() {
  static std::shared_ptr<Texture> t;
  return t;
}

GLint glWrap(Texture::Wrap w) {
  switch (w) {
    case Texture::Wrap::Repeat: return GL_REPEAT;
    case Texture::Wrap::ClampToBorder: return GL_CLAMP_TO_BORDER;
    case Texture::Wrap::MirroredRepeat: return GL_MIRRORED_REPEAT;
    default: return GL_CLAMP_TO_EDGE;
  }
}
}  // namespace

// ---------------------------------------------------------------- builder

Texture::TextureBuilder Texture::create() { return TextureBuilder(); }

// glGenTextures only reserves an id; the first bind in build() decides whether it is a 2D or a
// cubemap texture.
Texture::TextureBuilder::TextureBuilder() {
  if (Renderer::instance == nullptr) {
    SRE_LOG_FATAL("Cannot instantiate sre::Texture before sre::Renderer is created.");
  }
  // Without sRGB sampler support the default drops to Linear, which makes upload choose plain RGB
  // or RGBA storage.
  if (!renderInfo().supportTextureSamplerSRGB) samplerColorspace = SamplerColorspace::Linear;
  GLuint id = 0;
  glGenTextures(1, &id);
  textureId = id;
}

Texture::TextureBuilder::TextureBuilder(TextureBuilder&& o) noexcept
    : depthPrecision(o.depthPrecision),
      name(std::move(o.name)),
      transparent(o.transparent),
      generateMipmaps(o.generateMipmaps),
      filterSampling(o.filterSampling),
      wrapUV(o.wrapUV),
      dumpDebug(o.dumpDebug),
      samplerColorspace(o.samplerColorspace),
      target(o.target),
      textureId(o.textureId),
      textures(std::move(o.textures)) {
  // The id now belongs to the new builder. If it stayed here, this object's destructor would
  // delete a texture still in use.
  o.textureId = 0;
}

// Frees the id of a builder that never completed build(); a successful build() sets it to 0.
Texture::TextureBuilder::~TextureBuilder() {
  if (textureId != 0 && Renderer::instance != nullptr) {
    GLuint id = textureId;
    glDeleteTextures(1, &id);
  }
}

// Reads the file at once, not in build(). The image is flipped because GL expects the bottom row
// first. After a failed load the entry is still stored, with size 0 x 0 and no data.
Texture::TextureBuilder& Texture::TextureBuilder::withFile(std::string_view filename) {
  std::string file(filename);
  if (name.empty()) name = file;
  TextureDefinition def;
  def.data = loadImageFromFile(file, def.format, def.transparent, def.width, def.height, def.bytesPerPixel, true);
  def.resourceName = file;
  transparent = def.transparent;
  textures[GL_TEXTURE_2D] = std::move(def);
  return *this;
}

// Cubemap faces are loaded unflipped, unlike 2D images. The GL face targets are consecutive
// numbers, so the values of CubemapSide must follow their order: +X, -X, +Y, -Y, +Z, -Z. The
// transparent flag is that of the face loaded last.
Texture::TextureBuilder& Texture::TextureBuilder::withFileCubemap(const std::string& filename, CubemapSide side) {
  TextureDefinition def;
  def.data = loadImageFromFile(filename, def.format, def.transparent, def.width, def.height, def.bytesPerPixel, false);
  def.resourceName = filename;
  transparent = def.transparent;
  textures[GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<uint32_t>(side)] = std::move(def);
  return *this;
}

// Copies w * h * 4 bytes, so the caller may free its buffer afterwards. Null data is allowed and
// yields a texture of that size with undefined content. The transparent flag keeps its earlier
// value; the pixels are not examined.
Texture::TextureBuilder& Texture::TextureBuilder::withRGBAData(const uint8_t* data, int w, int h) {
  TextureDefinition def{w, h, transparent, 4, GL_RGBA, "memory", {}};
  if (data) def.data.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  textures[GL_TEXTURE_2D] = std::move(def);
  return *this;
}

// Rows must be tightly packed at three bytes per pixel: a row 5 pixels wide takes 15 bytes, with
// no padding.
Texture::TextureBuilder& Texture::TextureBuilder::withRGBData(const uint8_t* data, int w, int h) {
  TextureDefinition def{w, h, transparent, 3, GL_RGB, "memory", {}};
  if (data) def.data.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  textures[GL_TEXTURE_2D] = std::move(def);
  return *this;
}

// Every byte is 255, which means opaque white. The local buffer may go out of scope because
// withRGBAData copies it.
Texture::TextureBuilder& Texture::TextureBuilder::withWhiteData(int w, int h) {
  std::vector<uint8_t> white(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
  return withRGBAData(white.data(), w, h);
}

// GL requires square cubemap faces of one size, so w and h must be equal.
Texture::TextureBuilder& Texture::TextureBuilder::withWhiteCubemapData(int w, int h) {
  for (uint32_t face = 0; face < 6; ++face) {
    TextureDefinition def{w, h, transparent, 4, GL_RGBA, "CubeWhite",
                          std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255)};
    textures[GL_TEXTURE_CUBE_MAP_POSITIVE_X + face] = std::move(def);
  }
  return *this;
}

// Setting the precision is what sends build() into its depth branch. Format and bytes per pixel
// stay 0 here, since build() derives the GL formats from the precision.
Texture::TextureBuilder& Texture::TextureBuilder::withDepth(int w, int h, DepthPrecision precision) {
  depthPrecision = precision;
  textures[GL_TEXTURE_2D] = TextureDefinition{w, h, false, 0, 0, "DepthTexture", {}};
  return *this;
}

Texture::TextureBuilder& Texture::TextureBuilder::withName(const std::string& n) {
  name = n;
  return *this;
}
Texture::TextureBuilder& Texture::TextureBuilder::withFilterSampling(bool b) {
  filterSampling = b;
  return *this;
}
Texture::TextureBuilder& Texture::TextureBuilder::withGenerateMipmaps(bool b) {
  generateMipmaps = b;
  return *this;
}
Texture::TextureBuilder& Texture::TextureBuilder::withWrapUV(Wrap w) {
  wrapUV = w;
  return *this;
}
Texture::TextureBuilder& Texture::TextureBuilder::withSamplerColorspace(SamplerColorspace s) {
  samplerColorspace = s;
  return *this;
}
Texture::TextureBuilder& Texture::TextureBuilder::withDumpDebug() {
  dumpDebug = true;
  return *this;
}

namespace {
// The row test also prevents a division by zero when width or bytes per pixel is 0. Bytes are cast
// to int so that they print as numbers, not characters.
void dump(const Texture::TextureDefinition& d) {
  std::cout << "Width " << d.width << "\nHeight " << d.height << "\nTransparent " << (d.transparent ? 1 : 0)
            << "\nBytesPerPixel " << d.bytesPerPixel << "\nFormat " << d.format << "\nResourcename "
            << d.resourceName << "\nData";
  size_t row = static_cast<size_t>(d.bytesPerPixel) * static_cast<size_t>(d.width);
  for (size_t i = 0; i < d.data.size(); ++i) {
    if (row != 0 && i % row == 0) std::cout << "\n";
    std::cout << static_cast<int>(d.data[i]) << " ";
  }
  std::cout << std::endl;
}

// The texture must already be bound. For a cubemap, target is the single face, while the binding
// is GL_TEXTURE_CUBE_MAP. The colour space changes only the internal format: with sRGB storage the
// GPU converts to linear when sampling, and the bytes are sent as they are.
void upload(GLenum target, const Texture::TextureDefinition& d, Texture::SamplerColorspace cs) {
  GLint internalFormat;
  if (cs == Texture::SamplerColorspace::Linear) {
    internalFormat = d.bytesPerPixel == 4 ? GL_RGBA : GL_RGB;
  } else {
    internalFormat = d.bytesPerPixel == 4 ? GL_SRGB_ALPHA : GL_SRGB;
  }
  // Rows of RGB images are width x 3 bytes, not always a multiple of 4: unpack them
  // byte-aligned, or the image skews and the driver reads past the end of the data.
  bool packed = d.bytesPerPixel != 4;
  if (packed) glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLenum format = d.format != 0 ? d.format : GL_RGBA;
  glTexImage2D(target, 0, internalFormat, d.width, d.height, 0, format, GL_UNSIGNED_BYTE,
               d.data.empty() ? nullptr : d.data.data());
  // Unpack alignment is state of the whole context, so it goes back to GL's default of 4 for later
  // uploads.
  if (packed) glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}
}  // namespace

// Can succeed only once per builder, because the id passes to the texture. A 2D definition takes
// precedence over cubemap faces, and a depth precision over both.
std::shared_ptr<Texture> Texture::TextureBuilder::build() {
  if (textureId == 0) {
    SRE_LOG_FATAL("Texture has already been built");
  }
  if (name.empty()) name = "Unnamed Texture";
  int width = 0, height = 0;
  if (depthPrecision == DepthPrecision::None) {
    auto it = textures.find(GL_TEXTURE_2D);
    if (it != textures.end()) {
      target = GL_TEXTURE_2D;
      glBindTexture(GL_TEXTURE_2D, textureId);
      if (dumpDebug) dump(it->second);
      upload(GL_TEXTURE_2D, it->second, samplerColorspace);
      width = it->second.width;
      height = it->second.height;
    } else {
      // Faces without a definition are skipped, and the size is taken from the last one found,
      // which relies on all faces being equal.
      for (uint32_t face = GL_TEXTURE_CUBE_MAP_POSITIVE_X; face <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z; ++face) {
        auto f = textures.find(face);
        if (f == textures.end()) continue;
        target = GL_TEXTURE_CUBE_MAP;
        glBindTexture(GL_TEXTURE_CUBE_MAP, textureId);
        if (dumpDebug) dump(f->second);
        upload(face, f->second, samplerColorspace);
        width = f->second.width;
        height = f->second.height;
      }
    }
  } else {
    const RenderInfo& info = renderInfo();
    if (info.graphicsAPIVersionES && info.graphicsAPIVersionMajor <= 2) {
      SRE_LOG_FATAL("Depth texture not supported");
    }
    target = GL_TEXTURE_2D;
    GLint internalFormat = 0;
    GLenum format = 0, type = 0;
    // No pixels are transferred, yet GL still checks that format and type suit the internal
    // format, so each case sets all three together.
    switch (depthPrecision) {
      case DepthPrecision::Depth16: internalFormat = GL_DEPTH_COMPONENT16; format = GL_DEPTH_COMPONENT; type = GL_UNSIGNED_SHORT; break;
      case DepthPrecision::Depth24: internalFormat = GL_DEPTH_COMPONENT24; format = GL_DEPTH_COMPONENT; type = GL_UNSIGNED_INT; break;
      case DepthPrecision::Depth32: internalFormat = GL_DEPTH_COMPONENT32; format = GL_DEPTH_COMPONENT; type = GL_UNSIGNED_INT; break;
      case DepthPrecision::Depth32F: internalFormat = GL_DEPTH_COMPONENT32F; format = GL_DEPTH_COMPONENT; type = GL_FLOAT; break;
      case DepthPrecision::Depth24Stencil8: internalFormat = GL_DEPTH24_STENCIL8; format = GL_DEPTH_STENCIL; type = GL_UNSIGNED_INT_24_8; break;
      case DepthPrecision::Depth32FStencil8: internalFormat = GL_DEPTH32F_STENCIL8; format = GL_DEPTH_STENCIL; type = GL_FLOAT_32_UNSIGNED_INT_24_8_REV; break;
      case DepthPrecision::Stencil8: internalFormat = GL_STENCIL_INDEX8; format = GL_STENCIL_INDEX; type = GL_UNSIGNED_BYTE; break;
      default: SRE_ASSERT(false && "Invalid depth/stencil format"); break;
    }
    const TextureDefinition& d = textures[GL_TEXTURE_2D];
    width = d.width;
    height = d.height;
    glBindTexture(GL_TEXTURE_2D, textureId);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, type, nullptr);
    // Makes lookups return a comparison instead of the depth, as shadow samplers in GLSL expect: a
    // reference of 0.4 against a stored 0.5 passes, since 0.4 <= 0.5.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // A border of 1 is the farthest depth, so with ClampToBorder, lookups outside the map pass the
    // comparison for references up to 1.
    const float border[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
  }
  // target is set only where something was uploaded. On this return the builder keeps the id, and
  // its destructor deletes it.
  if (target == 0) {
    SRE_LOG_FATAL("Texture contains no data");
    return nullptr;
  }
  std::shared_ptr<Texture> texture(new Texture(textureId, width, height, target, name));
  // Must be set before updateTextureSampler, which chooses the minification filter from it.
  texture->mipmapped = generateMipmaps;
  texture->transparent = transparent;
  texture->samplerColorspace = samplerColorspace;
  texture->depthPrecision = depthPrecision;
  texture->wrapUV = wrapUV;
  // The accounting uses the data size with the mipmap flag the texture is built with.
  RenderStats& stats = Renderer::instance->currentStats();
  stats.textureBytes += texture->getDataSize();
  stats.textureBytesAllocated += texture->getDataSize();
  // Works on the bound texture, which is still the one uploaded above.
  if (generateMipmaps) glGenerateMipmap(target);
  texture->updateTextureSampler(filterSampling, wrapUV);
  // The texture owns the id now; clearing it keeps the builder's destructor from deleting it.
  textureId = 0;
  return texture;
}

// ---------------------------------------------------------------- texture

Texture::Texture(uint32_t id, int w, int h, uint32_t t, std::string n)
    : width(w), height(h), target(t), name(std::move(n)), nativeTextureId(id) {
  if (Renderer::instance == nullptr) {
    SRE_LOG_FATAL("Cannot instantiate sre::Texture before sre::Renderer is created.");
  }
  Renderer::instance->currentStats().textureCount++;
  // The list holds a plain pointer and does not keep the texture alive, so the destructor has to
  // remove it.
  Renderer::instance->textures.push_back(this);
}

// Undoes the constructor's count and registration and build()'s byte count, then deletes the GL
// texture. Once the Renderer is gone, none of this is attempted.
Texture::~Texture() {
  if (Renderer::instance != nullptr) {
    RenderStats& stats = Renderer::instance->currentStats();
    stats.textureCount--;
    stats.textureBytes -= getDataSize();
    stats.textureBytesDeallocated += getDataSize();
    unregisterFrom(Renderer::instance->textures, this);
    GLuint id = nativeTextureId;
    glDeleteTextures(1, &id);
  }
}

bool Texture::isCubemap() const { return target == GL_TEXTURE_CUBE_MAP; }

// An estimate that takes 4 bytes per pixel whatever the real format. A mipmap chain adds about a
// third (1/4 + 1/16 + ...): 128 x 128 gives 65536 bytes, or 87381 with mipmaps. A cubemap counts
// six times that.
int Texture::dataSize(bool withMipmaps) const {
  int size = width * height * 4;
  if (withMipmaps) size += static_cast<int>(static_cast<float>(size) * 0.33333334f);
  if (isCubemap()) size *= 6;
  return size;
}

// Leaves the texture bound. The mipmap filter may be used only if the levels exist, as GL
// otherwise treats the texture as incomplete; the nearest filter reads the base level alone.
void Texture::updateTextureSampler(bool filter, Wrap wrap) {
  filterSampling = filter;
  wrapUV = wrap;
  glBindTexture(target, nativeTextureId);
  glTexParameteri(target, GL_TEXTURE_WRAP_S, glWrap(wrap));
  glTexParameteri(target, GL_TEXTURE_WRAP_T, glWrap(wrap));
  if (filter) {
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  } else {
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  }
}

// Acts on whatever is bound to target, so the caller must bind this texture first, as
// ReGenerateMipmaps does.
void Texture::invokeGenerateMipmap() {
  mipmapped = true;
  glGenerateMipmap(target);
}

void Texture::ReGenerateMipmaps() {
  glBindTexture(target, nativeTextureId);
  invokeGenerateMipmap();
}

// Reads level 0 back as RGBA, whatever the stored format. Depth textures have no colour to read,
// and a cubemap would need one call per face, hence the asserts. The buffer must hold width *
// height * 4 bytes, because GL writes without checking its size.
std::vector<uint8_t> Texture::getRawImage() {
  SRE_ASSERT(!isDepthTexture());
  SRE_ASSERT(!isCubemap());
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  glPixelStorei(GL_PACK_ROW_LENGTH, width);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glBindTexture(GL_TEXTURE_2D, nativeTextureId);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // A row length of 0 is GL's default and means that rows are as long as the image read.
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  return pixels;
}

// Returns tightly packed pixels and reports the rest through the references. On failure it logs
// the reason and returns an empty vector with size 0 x 0, transparent false and format GL_RGBA; it
// does not throw.
std::vector<uint8_t> Texture::loadImageFromFile(const std::string& filename, uint32_t& format, bool& transparent,
                                                int& width, int& height, int& bytesPerPixel, bool flip) {
  width = 0;
  height = 0;
  bytesPerPixel = 0;
  transparent = false;
  // stb_image keeps this setting between calls, so it is set for every load, also when no flip is
  // wanted.
  stbi_set_flip_vertically_on_load(flip ? 1 : 0);
  std::string reason;
  std::vector<uint8_t> result;
  FILE* f = std::fopen(filename.c_str(), "rb");
  if (f == nullptr) {
    reason = "Unable to open file";
  } else {
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_file(f, &w, &h, &channels)) {
      // The fallback text is needed because a std::string must not be assigned a null pointer.
      reason = stbi_failure_reason() ? stbi_failure_reason() : "unknown image format";
    } else {
      // Only RGB or RGBA leaves this method: grey (1 channel) is expanded to 3, grey with alpha
      // (2) to 4, and 3 and 4 stay as they are.
      int wanted = channels == 1 ? 3 : channels == 2 ? 4 : channels;
      std::fseek(f, 0, SEEK_SET);
      int c = 0;
      unsigned char* pixels = stbi_load_from_file(f, &w, &h, &c, wanted);
      if (pixels == nullptr) {
        reason = stbi_failure_reason() ? stbi_failure_reason() : "decoding failed";
      } else {
        bytesPerPixel = wanted;
        format = wanted == 4 ? GL_RGBA : GL_RGB;
        // Having an alpha channel is enough to count as transparent, even if every pixel is
        // opaque.
        transparent = wanted == 4;
        width = w;
        height = h;
        result.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(wanted));
        stbi_image_free(pixels);
      }
    }
    std::fclose(f);
  }
  // The reason doubles as the error flag, so each failing branch above must set a text that is not
  // empty.
  if (!reason.empty()) {
    format = GL_RGBA;
    SRE_LOG_ERROR("Cannot load texture from file '%s'. %s.", filename.c_str(), reason.c_str());
  }
  return result;
}

// Built on the first call, which therefore needs a Renderer; later calls return the same texture.
std::shared_ptr<Texture> Texture::getWhiteTexture() {
  auto& slot = whiteSlot();
  if (!slot) slot = create().withWhiteData(2, 2).withFilterSampling(false).withName("SRE Default White").build();
  return slot;
}

// Draws a round spot that fades linearly from nearly white in the middle to black at the edge,
// opaque throughout.
std::shared_ptr<Texture> Texture::getSphereTexture() {
  auto& slot = sphereSlot();
  if (!slot) {
    const int size = 128;
    std::vector<uint8_t> data(size * size * 4);
    for (int i = 0; i < size; ++i) {
      for (int j = 0; j < size; ++j) {
        float x = (static_cast<float>(i) + 0.5f) / size - 0.5f;
        float y = (static_cast<float>(j) + 0.5f) / size - 0.5f;
        // Distance 0.5 from the centre reaches 0. Texel (64, 64) is about 0.0055 away, giving
        // 0.989 and the byte 252. Corners come out near -0.4, and the clamp is needed because
        // casting a negative float to uint8_t is undefined.
        float v = std::clamp(1.0f - 2.0f * std::sqrt(x * x + y * y), 0.0f, 1.0f);
        uint8_t c = static_cast<uint8_t>(v * 255);
        size_t p = (static_cast<size_t>(i) * size + static_cast<size_t>(j)) * 4;
        data[p] = data[p + 1] = data[p + 2] = c;
        data[p + 3] = 255;
      }
    }
    slot = create().withRGBAData(data.data(), size, size).withGenerateMipmaps(true).withName("SRE Default Sphere").build();
  }
  return slot;
}

std::shared_ptr<Texture> Texture::getDefaultCubemapTexture() {
  auto& slot = cubeSlot();
  if (!slot)
    slot = create().withWhiteCubemapData(2, 2).withFilterSampling(false).withName("SRE Default Cubemap").build();
  return slot;
}

// Drops only the references held here; a texture still used elsewhere lives on. Call it while the
// Renderer exists, or the destructors will not delete the GL textures. The next getter call builds
// a new one.
void Texture::resetDefaultTextures() {
  whiteSlot().reset();
  sphereSlot().reset();
  cubeSlot().reset();
}

}  // namespace sre
