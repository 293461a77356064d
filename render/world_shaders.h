// GLSL 3.30 sources of the world's passes: lit shapes (sun with a shadow map, ambient, a muzzle
// flash, distance fog and the procedural surfaces), the sun's depth pass, and the sky.
#pragma once

namespace render {

extern const char* const kLitVertexShader;
extern const char* const kLitFragmentShader;
extern const char* const kDepthVertexShader;
extern const char* const kDepthFragmentShader;
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;

}  // namespace render
