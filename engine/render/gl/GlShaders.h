// GlShaders: the GLSL ES 3.00 sources of the GL renderer (the same on OpenGL ES 3 and WebGL 2).
//
//   mesh    instanced meshes: flat faces lit by one directional light and a sky/ground
//           ambient, then exponential fog
//   sky     a full-screen triangle with the gradient from the horizon to the zenith
//   screen  the 2D drawing: textured, coloured triangles in screen pixels
#pragma once

namespace engine::gl {

// Vertex attribute locations shared by the sources and the renderer.
inline constexpr unsigned kPositionAttribute = 0;
inline constexpr unsigned kColorAttribute = 1;
inline constexpr unsigned kModelAttribute = 2;  // a mat4: four locations, 2 to 5
inline constexpr unsigned kInstanceColorAttribute = 6;
inline constexpr unsigned kScreenPositionAttribute = 0;
inline constexpr unsigned kScreenUvAttribute = 1;
inline constexpr unsigned kScreenColorAttribute = 2;

extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;
extern const char* const kScreenVertexShader;
extern const char* const kScreenFragmentShader;

}  // namespace engine::gl
