#include "engine/render/gl/GlShaders.h"

namespace engine::gl {

const char* const kMeshVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aInstanceColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vColor = aColor * aInstanceColor;
    gl_Position = uViewProjection * world;
}
)";

// The face normal comes from the slopes of the world position across the pixel, so every
// triangle is shaded flat (morphed and scaled meshes included) and needs no normals; it is
// turned to face the eye, whichever way the triangle winds.
const char* const kMeshFragmentShader = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec4 vColor;
uniform float uLit;
uniform vec3 uCameraPosition;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    vec4 base = vColor;
    vec3 rgb = base.rgb;
    vec3 toEye = uCameraPosition - vWorld;
    if (uLit > 0.5) {
        vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
        if (dot(n, toEye) < 0.0) n = -n;
        float diffuse = max(dot(n, uToLight), 0.0);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        rgb *= ambient + uLightColor * diffuse;
    }
    float seen = exp(-uFogDensity * length(toEye));
    fragColor = vec4(mix(uFogColor, rgb, seen), base.a);
}
)";

// One triangle that covers the screen, (-1, -1), (3, -1), (-1, 3), on the far plane: drawn
// after the opaque meshes with the depth test, it fills only what they left empty.
const char* const kSkyVertexShader = R"(#version 300 es
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The view ray's height above the horizon picks the colour; the horizon colour fades out
// quickly, as the lower sky of a clear day does.
const char* const kSkyFragmentShader = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 ray = normalize(far.xyz / far.w - uCameraPosition);
    float up = clamp(ray.y, 0.0, 1.0);
    float k = 1.0 - pow(1.0 - up, 4.0);
    fragColor = vec4(mix(uHorizon, uZenith, k), 1.0);
}
)";

const char* const kScreenVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kScreenFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace engine::gl
