#pragma once
// Draws a FrameData with OpenGL 3.3 core (shaders kept to the GLES 3
// subset): lit meshes with fog and an optional sun shadow map, shadow blobs,
// camera-facing lines and bars, at a reduced resolution when asked. Needs a
// current GL context for its whole life.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FrameData.h"
#include "engine/render/Gl.h"

namespace eng {

class GlScene {
 public:
  // `gles`: the context is OpenGL ES 3.0 (shaders are built for it).
  explicit GlScene(bool gles = false);
  ~GlScene();
  GlScene(const GlScene&) = delete;
  GlScene& operator=(const GlScene&) = delete;

  // False when a shader does not build (the reason is logged).
  bool Init();
  // Draws into the default framebuffer of size `drawable` (pixels).
  void Draw(const FrameData& frame, int drawableWidth, int drawableHeight);

  // A texture from a PNG under the content folder; 0 when it cannot be
  // loaded (logged once per path).
  GLuint Texture(const std::string& contentPath);

  // A texture made from RGBA pixels (rows top first), kept until the scene
  // goes; 0 for an empty picture.
  GLuint UploadTexture(const std::uint8_t* rgba, int width, int height);

  int drawCalls() const { return drawCalls_; }

 private:
  bool gles_ = false;
  struct GpuMesh {
    std::weak_ptr<const MeshData> source;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
  };
  const GpuMesh* Mesh(const MeshPtr& mesh);
  static GLuint MakeTexture(const std::uint8_t* rgba, int width, int height, GLint wrap);
  void PurgeMeshes();
  void EnsureTargets(int w, int h, int shadowSize);
  void DrawItems(const std::vector<DrawItem>& items, bool shadowPass);
  void DrawColorTriangles(const std::vector<ColorVertex>& verts, const Mat4& viewProj, const FrameData& f);
  Mat4 LightMatrix(const FrameData& f) const;

  GLuint litProgram_ = 0, colorProgram_ = 0, depthProgram_ = 0;
  GLuint whiteTexture_ = 0;
  struct Instance {
    Mat4 model;
    Vec4 color;
    float unlit;
  };
  std::vector<Instance> instances_;
  GLuint instanceVbo_ = 0;
  size_t instanceVboSize_ = 0;
  GLuint colorVao_ = 0, colorVbo_ = 0;
  size_t colorVboSize_ = 0;
  std::map<const MeshData*, GpuMesh> meshes_;
  std::map<std::string, GLuint> textures_;
  std::vector<GLuint> uploaded_;
  int frames_ = 0;
  int drawCalls_ = 0;

  // The reduced-resolution scene target.
  GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  int sceneW_ = 0, sceneH_ = 0;
  // The sun's shadow map.
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  int shadowSize_ = 0;
};

}  // namespace eng
