/*
 * Each constant holds the full source of one shader stage. The two stages of a program meet by
 * variable name: every "in" that a fragment source reads is an "out" of its vertex source with the
 * same type, so both must change together or linking fails. Lighting and fog are worked out per
 * fragment from world-space positions.
 */
#pragma once
// GLSL sources of the window renderer's three programs: lit/unlit meshes with fog, the sky box
// and the GUI quads.

namespace vyr::glsl {

// The world position goes along because the fragment stage measures fog distance and derives flat
// normals from it. uUvTransform scales by xy, then shifts by zw: u 0.5 with scale 2 and offset
// 0.25 gives 1.25.
inline constexpr const char* MeshVertex = R"(#version 330 core
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform vec4 uUvTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// A normal of nearly zero length takes the flat path too, since normalizing it would divide by
// zero; the derivative normal is then turned to face the camera. Linear fog from 10 to 50 at
// distance 20 keeps (50 - 20) / 40 = 0.75 of the surface colour. Fog leaves alpha alone.
inline constexpr const char* MeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uLit;
uniform int uFlat;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uFogMode;
uniform vec4 uFogColor;
uniform vec3 uFogParams;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * uColor * vColor;
    if (uLit == 1) {
        vec3 n = vNormal;
        if (uFlat == 1 || dot(n, n) < 1e-8) {
            n = cross(dFdx(vWorld), dFdy(vWorld));
            if (dot(n, uCameraPos - vWorld) < 0.0)
                n = -n;
        }
        n = normalize(n);
        float diffuse = max(dot(n, -uSunDir), 0.0);
        c.rgb *= uAmbient + uSunColor * diffuse;
    }
    if (uFogMode > 0) {
        float d = length(vWorld - uCameraPos);
        float f;
        if (uFogMode == 1)
            f = (uFogParams.z - d) / (uFogParams.z - uFogParams.y);
        else if (uFogMode == 2)
            f = exp(-uFogParams.x * d);
        else
            f = exp(-(uFogParams.x * d) * (uFogParams.x * d));
        c.rgb = mix(uFogColor.rgb, c.rgb, clamp(f, 0.0, 1.0));
    }
    fragColor = c;
}
)";

// Depth becomes 0.9999 after the divide by w, just inside the far plane, so the sky is not clipped
// yet lies behind nearly everything.
inline constexpr const char* SkyVertex = R"(#version 330 core
in vec3 aPosition;
in vec2 aUv;
uniform mat4 uViewProj;
out vec2 vUv;
void main() {
    vUv = aUv;
    vec4 p = uViewProj * vec4(aPosition, 1.0);
    gl_Position = vec4(p.xy, p.w * 0.9999, p.w);
}
)";

inline constexpr const char* SkyFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uTexture, vUv).rgb, 1.0);
}
)";

// On an 800 by 600 screen, pixel (200, 150) lands at (-0.5, 0.5).
inline constexpr const char* GuiVertex = R"(#version 330 core
in vec3 aPosition;
in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0,
                       0.0, 1.0);
}
)";

inline constexpr const char* GuiFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * uColor;
}
)";

} // namespace vyr::glsl
