#pragma once
// The window's renderer over OpenGL 3.3 core: a forward pass per camera with one sun, ambient
// light, flat or smooth shading, fog, a six-sided sky box, alpha and additive blending, then the
// GUI pass. Meshes and textures upload lazily when their version changes. Needs a current GL
// context (the window makes one); headless runs never create this.

#include "platform/engine/math/Color32.h"
#include "platform/render/GlProgram.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderQueue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vyr {

class Camera;
class Material;
class Mesh;
class Texture;

class GlRenderBackend final : public RenderBackend {
public:
    // Null with the reason in error when the context cannot run our shaders.
    static std::unique_ptr<GlRenderBackend> create(std::string& error);
    ~GlRenderBackend() override;

    // The window's drawable size in pixels; call when it changes.
    void setDrawableSize(int width, int height);
    // The 3D scene is drawn at this fraction of the window's pixels (0.25 to 2) and scaled to
    // the window; the GUI always draws at full resolution.
    void setRenderScale(float scale);
    float renderScale() const { return renderScale_; }

    void drawFrame(const World& world, const RenderSettings& settings, Gui& gui) override;

    // The finished frame of the window (scene and GUI), bottom row first, opaque: what a
    // screenshot saves. Call before the buffers are swapped.
    void readPixels(std::vector<Color32>& out, int& width, int& height) const;

    // GPU buffers of meshes and textures that were not drawn for this many frames are freed
    // (their owners are likely gone).
    static constexpr uint64_t EvictAfterFrames = 600;

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        uint64_t version = 0;
        int count = 0;     // indices
        unsigned mode = 0; // GL primitive
        uint64_t lastUsed = 0;
    };
    struct GpuTexture {
        unsigned id = 0;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
    };

    GlRenderBackend() = default;
    bool init(std::string& error);
    void ensureTarget();
    void drawCamera(const World& world, const Camera& camera, const RenderSettings& settings,
                    float scale);
    void drawSky(const Camera& camera, const Material& sky);
    void drawItems(const Camera& camera, const RenderSettings& settings, const World& world);
    void drawGui(Gui& gui);
    GpuMesh& mesh(const Mesh& m);
    unsigned texture(const Texture* t);
    void evict();

    GlProgram meshProgram_;
    GlProgram skyProgram_;
    GlProgram guiProgram_;
    // Uniform locations of the mesh program, looked up once.
    struct {
        int model, normalMatrix, viewProj, uvTransform, color, texture, lit, flat, sunDir, sunColor,
            ambient, cameraPos, fogMode, fogColor, fogParams;
    } u_{};
    int skyViewProj_ = -1, skyTexture_ = -1;
    int guiScreen_ = -1, guiColor_ = -1, guiTexture_ = -1;

    unsigned skyVao_ = 0, skyVbo_ = 0;
    unsigned guiVao_ = 0, guiVbo_ = 0;
    unsigned fbo_ = 0, fboColor_ = 0, fboDepth_ = 0;
    int fboWidth_ = 0, fboHeight_ = 0;

    int width_ = 1280, height_ = 720; // drawable pixels
    float renderScale_ = 1.0f;
    uint64_t frame_ = 0;

    std::unordered_map<uint64_t, GpuMesh> meshes_;      // by Mesh::id()
    std::unordered_map<uint64_t, GpuTexture> textures_; // by Texture::id()
    RenderQueue queue_;
    std::vector<const Camera*> cameras_; // reused: this frame's cameras in depth order
    std::vector<float> scratch_;         // reused: vertex data being uploaded
    std::vector<uint32_t> scratchIndices_;
};

} // namespace vyr
