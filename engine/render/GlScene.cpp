/*
 * Turns a prepared FrameData into OpenGL calls, with programs, meshes, textures and render targets
 * kept between frames. Init has to succeed before the first Draw, since it builds the programs and
 * the shared buffers that the drawing steps bind. Draw fills the shadow map when the frame asks
 * for one, then draws opaque meshes, blobs, transparent meshes and ribbons in that order, and
 * stretches the result to the window if it was rendered smaller. Mesh data and textures are
 * uploaded the first time a draw needs them. The steps hand GL state to one another (program in
 * use, active texture unit, depth mask, culling), so moving one can change what a later one draws.
 */
#include "engine/render/GlScene.h"

#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Log.h"

namespace eng {

namespace {

// Desktop GL 3.3 core, or GLSL ES 3.00 on an ES context: the bodies stay
// inside what both accept. ES has no default precision for shadow samplers.
const char* kCoreHeader = "#version 330 core\nprecision highp float;\n";
const char* kEsHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
// Shared by every scene in the process: Init points it at the right header, and Compile reads it,
// so it must be set before Link is called.
const char* kHeader = kCoreHeader;

// Normals go through the inverse transpose of the model matrix so that they stay perpendicular
// under uneven scaling. They come out with any length, and the fragment shader normalises them.
// The attribute locations must match the pointers set up in Mesh and DrawItems.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;  // per instance, locations 3 to 6
layout(location = 7) in vec4 aColor;
layout(location = 8) in float aUnlit;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vUnlit;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(aModel))) * aNormal;
  vUv = aUv;
  vColor = aColor;
  vUnlit = aUnlit;
  gl_Position = uViewProj * world;
}
)";

// uSunDirection points from the sun towards the scene, hence the minus in the diffuse term.
// Shadow() averages four depth comparisons set diagonally around the pixel; anything outside the
// map counts as lit. The 0.0015 bias keeps a surface from shadowing itself, and over the light's
// depth range of 249 units it comes to about 0.37 units. Fog is mixed in after lighting and also
// covers unlit items: with a range of 50 to 150, a point 75 away gets a quarter of the fog colour.
// The 0.001 floor avoids a division by zero when both ends are equal.
const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vUnlit;
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadowMap;
uniform mat4 uLightMatrix;
uniform int uUseShadows;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uFog;
out vec4 fragColor;
float Shadow() {
  if (uUseShadows == 0) return 1.0;
  // From the interpolated world position rather than a varying of its own:
  // the same value, and the software rasteriser stores every varying of
  // every triangle it bins, a frame's worth at a time.
  vec4 shadow = uLightMatrix * vec4(vWorld, 1.0);
  vec3 p = shadow.xyz / shadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float lit = 0.0;
  for (int i = -1; i <= 1; i += 2)
    for (int j = -1; j <= 1; j += 2) lit += texture(uShadowMap, vec3(p.xy + vec2(i, j) * texel * 0.75, p.z - 0.0015));
  return lit * 0.25;
}
void main() {
  vec4 base = vColor * texture(uTexture, vUv);
  vec3 color = base.rgb;
  if (vUnlit < 0.5) {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uSunDirection), 0.0);
    color = base.rgb * (uAmbient + uSunColor * diffuse * Shadow());
  }
  if (uFog != 0) {
    float d = length(vWorld - uCameraPosition);
    float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    color = mix(color, uFogColor, f);
  }
  fragColor = vec4(color, base.a);
}
)";

// Positions arrive in world space already, so there is no model matrix here.
const char* kColorVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vColor = aColor;
  vWorld = aPosition;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Uses the same fog formula as the lit shader, so that ribbons and blobs fade at the same rate as
// the meshes around them.
const char* kColorFragment = R"(
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uFog;
out vec4 fragColor;
void main() {
  vec3 color = vColor.rgb;
  if (uFog != 0) {
    float d = length(vWorld - uCameraPosition);
    color = mix(color, uFogColor, clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0));
  }
  fragColor = vec4(color, vColor.a);
}
)";

// aModel stays at location 3, as in the lit shader, so DrawItems can use one attribute layout for
// both passes.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * aModel * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Returns 0 after logging the compiler's message, with the failed shader already deleted.
GLuint Compile(GLenum type, const char* body, const char* name) {
  GLuint s = glCreateShader(type);
  // GL joins the two strings. The header must come first because the version directive has to
  // precede all other code.
  const char* parts[2] = {kHeader, body};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error(std::string("render: shader '") + name + "' does not compile: " + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Both stages are compiled before either is checked, so errors in both reach the log in one run.
// Returns 0 on failure and leaves no shader objects behind.
GLuint Link(const char* vs, const char* fs, const char* name) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, name), f = Compile(GL_FRAGMENT_SHADER, fs, name);
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Once attached, the shaders are only marked for deletion here; GL frees them together with the
  // program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Error(std::string("render: shader '") + name + "' does not link: " + log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// A name the linker dropped gives -1, which the glUniform calls ignore. The setters below write to
// the program in use, so `p` must be the current one.
GLint Loc(GLuint p, const char* n) { return glGetUniformLocation(p, n); }
void SetMat4(GLuint p, const char* n, const Mat4& m) { glUniformMatrix4fv(Loc(p, n), 1, GL_FALSE, glm::value_ptr(m)); }
void SetVec3(GLuint p, const char* n, Vec3 v) { glUniform3f(Loc(p, n), v.x, v.y, v.z); }
// `k` scales the colour before upload; Draw passes the sun's intensity through it, so the shader
// needs no separate uniform.
void SetColor3(GLuint p, const char* n, Color c, float k = 1) { glUniform3f(Loc(p, n), c.r * k, c.g * k, c.b * k); }

// Works on the text of the path alone. It refuses any ".." component, even one that would end up
// inside the folder: "a/../b.png" is refused, while "a..b.png" passes.
bool SafeContentPath(const std::string& rel) {
  if (rel.empty() || rel.front() == '/') return false;
  for (const auto& part : std::filesystem::path(rel))
    if (part == "..") return false;
  return true;
}

}  // namespace

GlScene::GlScene(bool gles) : gles_(gles) {}

// The GL context must still be current here. Handles are zero until created, so a scene that was
// never initialised, or whose Init failed halfway, can be destroyed too.
GlScene::~GlScene() {
  for (auto& [k, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  // Paths that failed to load are cached as 0 and own nothing.
  for (auto& [k, t] : textures_)
    if (t) glDeleteTextures(1, &t);
  for (GLuint t : uploaded_) glDeleteTextures(1, &t);
  if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
  if (colorVao_) glDeleteVertexArrays(1, &colorVao_);
  if (colorVbo_) glDeleteBuffers(1, &colorVbo_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
  if (sceneColor_) glDeleteRenderbuffers(1, &sceneColor_);
  if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTex_) glDeleteTextures(1, &shadowTex_);
  for (GLuint p : {litProgram_, colorProgram_, depthProgram_})
    if (p) glDeleteProgram(p);
}

// Call once, with the context current. On failure, the programs that did build stay in their
// members for the destructor to delete.
bool GlScene::Init() {
  kHeader = gles_ ? kEsHeader : kCoreHeader;
  litProgram_ = Link(kLitVertex, kLitFragment, "lit");
  colorProgram_ = Link(kColorVertex, kColorFragment, "color");
  depthProgram_ = Link(kDepthVertex, kDepthFragment, "depth");
  if (!litProgram_ || !colorProgram_ || !depthProgram_) return false;

  // Stands in for a missing texture: sampling it multiplies the item's colour by one, so one
  // shader serves both textured and plain items.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps. This texture has none, so it would be incomplete
  // without this line.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenBuffers(1, &instanceVbo_);
  glGenVertexArrays(1, &colorVao_);
  glGenBuffers(1, &colorVbo_);
  // The vertex array remembers the buffer and layout. DrawColorTriangles later reallocates the
  // storage of the same buffer object, so this setup stays valid.
  glBindVertexArray(colorVao_);
  glBindBuffer(GL_ARRAY_BUFFER, colorVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                        reinterpret_cast<void*>(offsetof(ColorVertex, color)));
  glBindVertexArray(0);
  return true;
}

// Returns the GPU copy of a mesh, uploading it on first use. `mesh` must not be null. The cache is
// keyed by address and does not look at the contents, so changes made to a MeshData after its
// upload are not picked up. The returned pointer stays good until that entry is erased, because
// map nodes do not move.
const GlScene::GpuMesh* GlScene::Mesh(const MeshPtr& mesh) {
  auto it = meshes_.find(mesh.get());
  if (it != meshes_.end()) {
    // The weak pointer tells the same live mesh from a new one allocated at a freed address.
    if (it->second.source.lock() == mesh) return &it->second;
    // The address was reused by a new mesh: upload again.
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ibo);
    meshes_.erase(it);
  }
  const MeshData& m = *mesh;
  struct V {
    Vec3 p, n;
    Vec2 uv;
  };
  std::vector<V> verts(m.positions.size());
  for (size_t i = 0; i < verts.size(); ++i) {
    verts[i].p = m.positions[i];
    // Short or absent attribute lists are padded: normals point up and texture coordinates are
    // zero.
    verts[i].n = i < m.normals.size() ? m.normals[i] : Vec3(0, 1, 0);
    verts[i].uv = i < m.uvs.size() ? m.uvs[i] : Vec2(0);
  }
  // Indices past the vertex list would read out of bounds on the GPU.
  std::vector<std::uint32_t> indices;
  // A triangle with one bad index is dropped whole, and so is an incomplete tail. With 4 vertices,
  // the indices 0 1 2 0 2 9 keep only the first triangle, so `count` becomes 3.
  indices.reserve(m.indices.size());
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
    if (m.indices[i] < verts.size() && m.indices[i + 1] < verts.size() && m.indices[i + 2] < verts.size())
      indices.insert(indices.end(), {m.indices[i], m.indices[i + 1], m.indices[i + 2]});
  GpuMesh g;
  g.source = mesh;
  g.count = static_cast<GLsizei>(indices.size());
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(V)), verts.data(), GL_STATIC_DRAW);
  // The element buffer binding is stored in the vertex array, so this has to happen while g.vao is
  // bound. DrawItems then binds only the vertex array before drawing.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, p)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, n)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, uv)));
  glBindVertexArray(0);
  return &meshes_.emplace(mesh.get(), g).first->second;
}

// The cache holds weak pointers and so does not keep meshes alive. This frees the GPU side of
// those whose last owner has gone. Draw calls it every 120 frames, so buffers can outlive their
// mesh by about that long.
void GlScene::PurgeMeshes() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

// Failures are cached as 0 as well, so a bad path is neither read from disk nor logged again;
// DrawItems then falls back to the white texture.
GLuint GlScene::Texture(const std::string& path) {
  auto it = textures_.find(path);
  if (it != textures_.end()) return it->second;
  GLuint tex = 0;
  Bitmap img;
  std::string error;
  if (!SafeContentPath(path)) {
    Log::Error("render: texture path '" + path + "' must stay inside the content folder");
  } else if (!Bitmap::Load(Content::Path(path), img, error)) {
    Log::Error("render: " + error);
  } else {
    tex = MakeTexture(img.pixels.data(), img.width, img.height, GL_REPEAT);
  }
  textures_[path] = tex;
  return tex;
}

// `rgba` must hold width * height * 4 bytes. The new texture is left bound on the active unit,
// replacing what was there, so callers have to bind what they need afterwards.
GLuint GlScene::MakeTexture(const std::uint8_t* rgba, int width, int height, GLint wrap) {
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return tex;
}

// Clamped at the edges, unlike content textures, which repeat. The scene owns the handle and the
// destructor deletes it; each call makes a new texture, with no lookup.
GLuint GlScene::UploadTexture(const std::uint8_t* rgba, int width, int height) {
  if (!rgba || width <= 0 || height <= 0) return 0;
  GLuint tex = MakeTexture(rgba, width, height, GL_CLAMP_TO_EDGE);
  uploaded_.push_back(tex);
  return tex;
}

// Reallocates a target only when its size changes. A zero size, or the size already held, leaves
// that target as it is, so turning shadows or scaling off keeps the memory for later.
void GlScene::EnsureTargets(int w, int h, int shadowSize) {
  if ((w != sceneW_ || h != sceneH_) && w > 0 && h > 0) {
    if (!sceneFbo_) {
      glGenFramebuffers(1, &sceneFbo_);
      glGenRenderbuffers(1, &sceneColor_);
      glGenRenderbuffers(1, &sceneDepth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    sceneW_ = w;
    sceneH_ = h;
  }
  if (shadowSize > 0 && shadowSize != shadowSize_) {
    if (!shadowFbo_) {
      glGenFramebuffers(1, &shadowFbo_);
      glGenTextures(1, &shadowTex_);
    }
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Needed for sampler2DShadow: a lookup returns the result of comparing depths, not the depth
    // itself. With LEQUAL, a point no further from the sun than the stored surface reads as 1,
    // which means lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // There is no colour attachment, so colour output and reading are turned off; GL 3.3 would
    // otherwise treat the framebuffer as incomplete.
    glDrawBuffers(0, nullptr);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowSize_ = shadowSize;
  }
}

// Builds the sun's orthographic view-projection. With a draw distance of 200, the range is capped
// at 50, the centre lies 20 units ahead of the camera and the square is 100 units wide. Expects
// shadowSize_ to be current, so EnsureTargets runs first.
Mat4 GlScene::LightMatrix(const FrameData& f) const {
  // A square around the ground in front of the camera; beyond it nothing casts.
  float range = std::min(f.drawDistance, 50.0f);
  Mat4 camToWorld = glm::inverse(f.view);
  // The camera looks along its negative z axis. The direction is flattened so that pitch does not
  // move the square, and a camera looking straight up or down falls back to a fixed heading.
  Vec3 fwd = -Vec3(camToWorld[2]);
  fwd.y = 0;
  fwd = glm::length(fwd) > 1e-4f ? glm::normalize(fwd) : Vec3(0, 0, -1);
  Vec3 centre = f.cameraPosition + fwd * (range * 0.4f);
  Vec3 dir = f.lighting.sunDirection;
  // A sun almost overhead would be parallel to the usual up vector, and lookAt would then have no
  // valid sideways axis.
  Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  Mat4 view = glm::lookAt(centre - dir * 100.0f, centre, up);
  // Snapped to whole shadow-map texels so the edges do not crawl as the camera moves.
  float texel = (2 * range) / static_cast<float>(std::max(1, shadowSize_));
  Vec4 origin = view * Vec4(0, 0, 0, 1);
  Vec2 snap(std::fmod(origin.x, texel), std::fmod(origin.y, texel));
  Mat4 proj = glm::ortho(-range - snap.x, range - snap.x, -range - snap.y, range - snap.y, 1.0f, 250.0f);
  return proj * view;
}

// The caller must already have the program in use with its uniforms set. All instances are
// uploaded at once, then each run draws its own slice. For meshes A A B, the first draw has count
// 2 and the second starts at instance 2. The shadow pass leaves out items that cast none and
// ignores textures, so neighbouring runs that differ only in texture merge.
void GlScene::DrawItems(const std::vector<DrawItem>& items, bool shadowPass) {
  // One instanced draw per run of items sharing mesh and texture (the list
  // is sorted that way), with each item's matrix and colour per instance.
  instances_.clear();
  instances_.reserve(items.size());
  for (const DrawItem& it : items) {
    if (shadowPass && !it.castShadows) continue;
    instances_.push_back({it.model, Vec4(it.color.r, it.color.g, it.color.b, it.color.a), it.unlit ? 1.0f : 0.0f});
  }
  if (instances_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  size_t bytes = instances_.size() * sizeof(Instance);
  // Grows to twice the need, so a slowly growing scene does not reallocate every frame.
  if (bytes > instanceVboSize_) {
    instanceVboSize_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceVboSize_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());

  size_t first = 0;  // index into instances_ of the run's first item
  size_t i = 0;
  // Matches no real texture, so the first run always binds its own.
  GLuint boundTex = ~0u;
  while (i < items.size()) {
    if (shadowPass && !items[i].castShadows) {
      ++i;
      continue;
    }
    const DrawItem& head = items[i];
    size_t count = 0;
    size_t j = i;
    for (; j < items.size(); ++j) {
      const DrawItem& it = items[j];
      if (it.mesh != head.mesh) break;
      if (!shadowPass && (it.texture != nullptr) != (head.texture != nullptr)) break;
      if (!shadowPass && it.texture && *it.texture != *head.texture) break;
      // Items that cast no shadow are skipped without ending the run. They were left out of
      // instances_ too, so `count` and `first` stay in step with the buffer.
      if (shadowPass && !it.castShadows) continue;
      ++count;
    }
    // This may upload a mesh, which changes the array buffer binding; that is why instanceVbo_ is
    // bound again below, before the pointers are set.
    const GpuMesh* gpu = Mesh(head.mesh);
    if (!shadowPass) {
      GLuint tex = head.texture ? Texture(*head.texture) : 0;
      if (!tex) tex = whiteTexture_;
      if (tex != boundTex) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex);
        boundTex = tex;
      }
    }
    glBindVertexArray(gpu->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // The run's start goes into the attribute offsets, because GL 3.3 has no draw call that takes
    // a first instance.
    auto base = static_cast<std::uintptr_t>(first * sizeof(Instance));
    // A mat4 attribute takes four consecutive locations, one per column. The divisor of 1 moves to
    // the next matrix per instance instead of per vertex.
    for (int c = 0; c < 4; ++c) {
      glEnableVertexAttribArray(3 + c);
      glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(base + offsetof(Instance, model) + sizeof(Vec4) * c));
      glVertexAttribDivisor(3 + c, 1);
    }
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, color)));
    glVertexAttribDivisor(7, 1);
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, unlit)));
    glVertexAttribDivisor(8, 1);
    glDrawElementsInstanced(GL_TRIANGLES, gpu->count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    ++drawCalls_;
    first += count;
    i = j;
  }
}

// Shared by blobs and ribbons, with blending, culling and depth state left to the caller. A second
// call in the same frame may overwrite the buffer, since GL keeps the earlier draw's data intact.
void GlScene::DrawColorTriangles(const std::vector<ColorVertex>& verts, const Mat4& viewProj, const FrameData& f) {
  if (verts.empty()) return;
  glUseProgram(colorProgram_);
  SetMat4(colorProgram_, "uViewProj", viewProj);
  SetVec3(colorProgram_, "uCameraPosition", f.cameraPosition);
  SetColor3(colorProgram_, "uFogColor", f.lighting.fogColor);
  glUniform2f(Loc(colorProgram_, "uFogRange"), f.lighting.fogStart, f.lighting.fogEnd);
  glUniform1i(Loc(colorProgram_, "uFog"), f.lighting.fog ? 1 : 0);
  glBindVertexArray(colorVao_);
  glBindBuffer(GL_ARRAY_BUFFER, colorVbo_);
  size_t bytes = verts.size() * sizeof(ColorVertex);
  if (bytes > colorVboSize_) {
    colorVboSize_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(colorVboSize_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), verts.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
  ++drawCalls_;
}

void GlScene::Draw(const FrameData& f, int drawableW, int drawableH) {
  drawCalls_ = 0;
  if (++frames_ % 120 == 0) PurgeMeshes();
  // Scales of 0.999 and above, including those over 1, draw straight to the window.
  bool scaled = f.resolutionScale < 0.999f;
  // At least one pixel, so a tiny window or scale never gives an empty target.
  int w = std::max(1, static_cast<int>(std::lround(drawableW * (scaled ? f.resolutionScale : 1.0f))));
  int h = std::max(1, static_cast<int>(std::lround(drawableH * (scaled ? f.resolutionScale : 1.0f))));
  bool useShadowMap = f.hasCamera && f.shadowQuality >= 2;
  // Quality 2 gives a map 1024 wide, 3 gives 2048, and 4 or more gives 4096. Below 2 there is no
  // map.
  int shadowSize = useShadowMap ? std::min(4096, 1024 << std::min(2, f.shadowQuality - 2)) : 0;
  // Without scaling, the current size is passed back in, which leaves the scene target untouched.
  EnsureTargets(scaled ? w : sceneW_, scaled ? h : sceneH_, shadowSize);

  Mat4 lightMatrix(1.0f);
  if (useShadowMap) {
    lightMatrix = LightMatrix(f);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);  // back faces into the map: less acne on lit sides
    glUseProgram(depthProgram_);
    SetMat4(depthProgram_, "uViewProj", lightMatrix);
    DrawItems(f.opaque, true);
    glCullFace(GL_BACK);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, scaled ? sceneFbo_ : 0);
  glViewport(0, 0, w, h);
  glClearColor(f.clearColor.r, f.clearColor.g, f.clearColor.b, 1);
  glClearDepthf(1.0f);  // the one both desktop GL and ES have
  // glClear obeys the depth mask, so writing must be on for the depth clear to take effect.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (f.hasCamera) {
    Mat4 viewProj = f.projection * f.view;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    glUseProgram(litProgram_);
    SetMat4(litProgram_, "uViewProj", viewProj);
    SetMat4(litProgram_, "uLightMatrix", lightMatrix);
    const LightingValues& L = f.lighting;
    SetVec3(litProgram_, "uSunDirection", L.sunDirection);
    SetColor3(litProgram_, "uSunColor", L.sunColor, L.sunIntensity);
    SetColor3(litProgram_, "uAmbient", L.ambientColor);
    SetVec3(litProgram_, "uCameraPosition", f.cameraPosition);
    SetColor3(litProgram_, "uFogColor", L.fogColor);
    glUniform2f(Loc(litProgram_, "uFogRange"), L.fogStart, L.fogEnd);
    glUniform1i(Loc(litProgram_, "uFog"), L.fog ? 1 : 0);
    glUniform1i(Loc(litProgram_, "uTexture"), 0);
    // The shadow sampler gets a unit of its own even when shadows are off: GL refuses to draw when
    // samplers of different types share a unit.
    glUniform1i(Loc(litProgram_, "uShadowMap"), 1);
    glUniform1i(Loc(litProgram_, "uUseShadows"), useShadowMap ? 1 : 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, useShadowMap ? shadowTex_ : 0);
    // Unit 0 must be active again before drawing, as textures loaded during DrawItems are bound to
    // the active unit and would displace the shadow map on unit 1.
    glActiveTexture(GL_TEXTURE0);
    DrawItems(f.opaque, false);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Each blob is a fan of 16 triangles, dark in the middle and clear at the rim: full strength
    // gives an alpha of 0.45 at the centre. They come after the opaque meshes so that they blend
    // over the ground.
    if (!f.blobs.empty()) {
      std::vector<ColorVertex> discs;
      discs.reserve(f.blobs.size() * 16 * 3);
      const int segments = 16;
      for (const ShadowBlob& b : f.blobs) {
        Color inner(0, 0, 0, 0.45f * b.strength), outer(0, 0, 0, 0);
        for (int i = 0; i < segments; ++i) {
          float a0 = 2 * Mathf::PI * i / segments, a1 = 2 * Mathf::PI * (i + 1) / segments;
          // The negative sine makes the triangles run counter-clockwise seen from above; the other
          // way round, back-face culling, still on here, would remove them.
          Vec3 p0 = b.centre + Vec3(std::cos(a0), 0, -std::sin(a0)) * b.radius;
          Vec3 p1 = b.centre + Vec3(std::cos(a1), 0, -std::sin(a1)) * b.radius;
          discs.insert(discs.end(), {{b.centre, inner}, {p0, outer}, {p1, outer}});
        }
      }
      glDepthMask(GL_FALSE);
      glEnable(GL_POLYGON_OFFSET_FILL);
      // Pulls the discs slightly towards the camera in depth, so they win against the ground they
      // lie on.
      glPolygonOffset(-2, -2);
      DrawColorTriangles(discs, viewProj, f);
      glDisable(GL_POLYGON_OFFSET_FILL);
    }
    // Blended surfaces are tested against depth but do not write it, so one cannot hide another
    // drawn later. Their look then depends on the far-to-near order of the list.
    glDepthMask(GL_FALSE);
    if (!f.transparent.empty()) {
      // The blobs may have switched programs. The lit uniforms set earlier belong to the program
      // and still hold, so they are not sent again.
      glUseProgram(litProgram_);
      DrawItems(f.transparent, false);
    }
    glDisable(GL_CULL_FACE);  // ribbons and bars are seen from both sides
    DrawColorTriangles(f.lines, viewProj, f);
    // Must be on again at the end: the next frame's shadow pass clears its map before it sets the
    // mask itself.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);

  if (scaled) {
    // Only colour is copied, with linear filtering to smooth the enlargement. At scale 0.5, a 1920
    // by 1080 window is filled from 960 by 540 pixels.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, drawableW, drawableH, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  // Leaves the viewport covering the whole window for whatever is drawn after the scene.
  glViewport(0, 0, drawableW, drawableH);
}

}  // namespace eng
