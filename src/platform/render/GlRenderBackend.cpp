/*
 * Draws a world's cameras and then the GUI through OpenGL, keeping a GPU copy of each mesh and
 * texture it meets. create() builds the programs and fixed vertex arrays; drawFrame() then picks
 * the framebuffer, runs drawCamera() for each camera of the world in depth order, and ends with
 * drawGui(). Within a camera the sky comes first, then the renderers that pass the frustum test
 * fill the shared queue, which is sorted and drawn. mesh() and texture() upload on demand and
 * stamp entries with the frame counter, which evict() compares to free stale ones. Every call,
 * destruction included, relies on the context being current.
 */
#include "platform/render/GlRenderBackend.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/GeometryUtility.h"
#include "platform/render/GlShaders.h"
#include "platform/render/Gui.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Skybox.h"
#include "platform/render/SkyboxMaterial.h"
#include "platform/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace vyr {

namespace {

// Both counts serve as stride and must agree with the attribute offsets set in init() and mesh(),
// as well as with the order in which the floats are written.
constexpr int MeshFloats = 12; // position 3, normal 3, uv 2, colour 4
constexpr int SkyFloats = 5;   // position 3, uv 2

// Offset and stride are given in floats: the mesh uv at offset 6 with stride 12 becomes byte 24 of
// every 48. The call records into the bound vertex array and captures the buffer bound to
// GL_ARRAY_BUFFER, so both must be bound beforehand.
void setFloatAttribute(GLuint index, int size, int stride, int offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride * int(sizeof(float)),
                          reinterpret_cast<const void*>(size_t(offset) * sizeof(float)));
}

// The sky cube as seen from inside: each face's u runs to the viewer's right and v up (on the
// top face v runs away from the front face, on the bottom face towards it).
void appendSkyFace(std::vector<float>& out, Vector3 centre, Vector3 right, Vector3 up) {
    const Vector3 corners[4] = {centre - right - up, centre + right - up, centre + right + up,
                                centre - right + up};
    const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Two triangles share the diagonal from corner 0 to corner 2. Each face thus adds 6 vertices,
    // or 30 floats, and drawSky() counts on that size to find a face.
    for (int i : {0, 1, 2, 0, 2, 3}) {
        out.insert(out.end(), {corners[i].x, corners[i].y, corners[i].z, uvs[i][0], uvs[i][1]});
    }
}

// Passed without transposing, so the 16 floats must be in column-major order.
void setMatrix(int location, const Matrix4x4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, m.m);
}

} // namespace

// The constructor is private, hence the plain new. When init() fails, the half-built backend is
// destroyed here and the caller gets only the message.
std::unique_ptr<GlRenderBackend> GlRenderBackend::create(std::string& error) {
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend());
    if (!backend->init(error))
        return nullptr;
    return backend;
}

bool GlRenderBackend::init(std::string& error) {
    // The version is ten times the major number plus the minor one, so 3.3 reads as 33 and a 2.1
    // context is reported as 21 / 10 and 21 % 10.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the context offers " +
                std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    // The chain stops at the first program that fails, so error holds that program's message.
    if (!meshProgram_.build(glsl::MeshVertex, glsl::MeshFragment, error) ||
        !skyProgram_.build(glsl::SkyVertex, glsl::SkyFragment, error) ||
        !guiProgram_.build(glsl::GuiVertex, glsl::GuiFragment, error))
        return false;
    const GlProgram& p = meshProgram_;
    // Filled by position: this list must keep the order of the members in the u_ struct. A swapped
    // pair would still compile, since all of them are ints.
    u_ = {p.uniform("uModel"),       p.uniform("uNormalMatrix"), p.uniform("uViewProj"),
          p.uniform("uUvTransform"), p.uniform("uColor"),        p.uniform("uTexture"),
          p.uniform("uLit"),         p.uniform("uFlat"),         p.uniform("uSunDir"),
          p.uniform("uSunColor"),    p.uniform("uAmbient"),      p.uniform("uCameraPos"),
          p.uniform("uFogMode"),     p.uniform("uFogColor"),     p.uniform("uFogParams")};
    skyViewProj_ = skyProgram_.uniform("uViewProj");
    skyTexture_ = skyProgram_.uniform("uTexture");
    guiScreen_ = guiProgram_.uniform("uScreen");
    guiColor_ = guiProgram_.uniform("uColor");
    guiTexture_ = guiProgram_.uniform("uTexture");

    std::vector<float> sky;
    // Faces must be appended in the order of the SkyboxFace values, because drawSky() uses the
    // value as an index into this buffer.
    appendSkyFace(sky, Vector3::forward(), Vector3::right(), Vector3::up());
    appendSkyFace(sky, Vector3::left(), Vector3::forward(), Vector3::up());
    appendSkyFace(sky, Vector3::right(), Vector3::back(), Vector3::up());
    appendSkyFace(sky, Vector3::back(), Vector3::left(), Vector3::up());
    appendSkyFace(sky, Vector3::up(), Vector3::right(), Vector3::back());
    appendSkyFace(sky, Vector3::down(), Vector3::right(), Vector3::forward());
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &skyVbo_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sky.size() * sizeof(float)), sky.data(),
                 GL_STATIC_DRAW);
    setFloatAttribute(0, 3, SkyFloats, 0);
    setFloatAttribute(2, 2, SkyFloats, 3);

    glGenVertexArrays(1, &guiVao_);
    glGenBuffers(1, &guiVbo_);
    // The GUI buffer has no storage yet. The attributes remember the buffer's name, so drawGui()
    // can give it new contents without setting them again. Its vertices share the sky's layout of
    // position and uv.
    glBindVertexArray(guiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, guiVbo_);
    setFloatAttribute(0, 3, SkyFloats, 0);
    setFloatAttribute(2, 2, SkyFloats, 3);
    glBindVertexArray(0);
    return true;
}

// Only names held directly by this class are freed here; the three programs free themselves when
// the members are destroyed after this body.
GlRenderBackend::~GlRenderBackend() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures_)
        glDeleteTextures(1, &t.id);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteBuffers(1, &skyVbo_);
    glDeleteVertexArrays(1, &guiVao_);
    glDeleteBuffers(1, &guiVbo_);
    if (fbo_) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(1, &fboColor_);
        glDeleteRenderbuffers(1, &fboDepth_);
    }
}

void GlRenderBackend::setDrawableSize(int width, int height) {
    // A minimised window may report zero. At least one pixel keeps the division by width_ in
    // drawFrame() and the off-screen storage valid.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    Screen::setSize(width_, height_);
}

void GlRenderBackend::setRenderScale(float scale) {
    // Out-of-range requests are clamped, not refused: 0.1 becomes 0.25. Exactly 1 makes
    // drawFrame() skip the off-screen target.
    renderScale_ = std::clamp(scale, 0.25f, 2.0f);
}

// The off-screen target of a scaled scene, remade when the window or the scale changed.
void GlRenderBackend::ensureTarget() {
    // Rounded to whole pixels: a 1280 x 720 window at 0.75 gives 960 x 540. The rounded size is
    // what gets compared, so a scale change too small to alter it keeps the existing storage.
    const int w = std::max(1, int(std::lround(width_ * renderScale_)));
    const int h = std::max(1, int(std::lround(height_ * renderScale_)));
    if (fbo_ && w == fboWidth_ && h == fboHeight_)
        return;
    // The names are generated once and reused; a new size only replaces the storage behind them.
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &fboColor_);
        glGenRenderbuffers(1, &fboDepth_);
    }
    fboWidth_ = w;
    fboHeight_ = h;
    glBindRenderbuffer(GL_RENDERBUFFER, fboColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, fboDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fboColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fboDepth_);
}

void GlRenderBackend::drawFrame(const World& world, const RenderSettings& settings, Gui& gui) {
    // Advanced before anything is drawn, so every mesh and texture used below is stamped with this
    // frame's number.
    ++frame_;
    const bool scaled = renderScale_ != 1.0f;
    if (scaled)
        ensureTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, scaled ? fbo_ : 0);
    // Taken from the rounded target width, not from renderScale_, so that camera rectangles match
    // the pixels that really exist.
    const float scale = scaled ? float(fboWidth_) / float(width_) : 1.0f;

    // Whatever no camera covers is black, as is a world without cameras.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, scaled ? fboWidth_ : width_, scaled ? fboHeight_ : height_);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The camera list spans all worlds, so it is filtered first. Lower depths draw earlier and lie
    // beneath later ones; the stable sort keeps cameras of equal depth in list order, which stops
    // them from swapping between frames.
    cameras_.clear();
    for (const Camera* c : Camera::allCameras())
        if (&c->world() == &world)
            cameras_.push_back(c);
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (const Camera* c : cameras_)
        drawCamera(world, *c, settings, scale);

    if (scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, fboWidth_, fboHeight_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glDisable(GL_SCISSOR_TEST);
    // The cameras have narrowed the viewport to their own rectangles, while the GUI is laid out
    // over the whole window.
    glViewport(0, 0, width_, height_);
    drawGui(gui);
    // Sweeping every 60th frame avoids walking both maps each time. An entry may therefore outlive
    // its limit: last used in frame 60, it is kept at frame 660, where the age is exactly 600, and
    // freed at 720.
    if (frame_ % 60 == 0)
        evict();
}

void GlRenderBackend::drawCamera(const World& world, const Camera& camera,
                                 const RenderSettings& settings, float scale) {
    // The rectangle is in window pixels and is converted to pixels of the current target: x 640
    // and width 640 at scale 0.5 become 320 and 320. Sizes are kept at one or more.
    const Rect r = camera.pixelRect();
    const GLint x = GLint(std::lround(r.x * scale)), y = GLint(std::lround(r.y * scale));
    const GLsizei w = std::max(1, int(std::lround(r.width * scale)));
    const GLsizei h = std::max(1, int(std::lround(r.height * scale)));
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    // The viewport does not limit glClear, the scissor does. Without it, a camera covering part of
    // the target would wipe what the others drew.
    glEnable(GL_SCISSOR_TEST);
    // glClear leaves the depth buffer untouched while depth writes are masked off.
    glDepthMask(GL_TRUE);

    const Material* sky = nullptr;
    if (camera.clearFlags == Camera::ClearFlags::Skybox) {
        // The camera's own Skybox wins if it is active and has a material; otherwise the scene's
        // setting is used. With neither, sky stays null and only the background colour shows.
        const Skybox* own = camera.getComponent<Skybox>();
        if (own && own->isActiveAndEnabled() && own->material)
            sky = own->material.get();
        else if (settings.skybox)
            sky = settings.skybox.get();
    }
    const Color bg = camera.backgroundColor;
    switch (camera.clearFlags) {
    case Camera::ClearFlags::Skybox:
    case Camera::ClearFlags::SolidColor:
        // The colour is cleared even under a sky, since drawSky() skips faces without a texture
        // and the background shows through there.
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    // Colours of earlier cameras stay while their depth is dropped, so this camera's objects draw
    // over that picture whatever their distance.
    case Camera::ClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case Camera::ClearFlags::Nothing: break;
    }
    if (sky)
        drawSky(camera, *sky);

    // Each camera tests the frustum again for itself: the visibility flags say "some camera".
    queue_.begin(camera);
    const FrustumPlanes planes = GeometryUtility::calculateFrustumPlanes(camera);
    for (Renderer* renderer : Renderer::enabledRenderers()) {
        if (&renderer->world() != &world || !renderer->isVisible() ||
            !camera.cullingMask.contains(renderer->gameObject().layer()))
            continue;
        if (GeometryUtility::testPlanesAABB(planes, renderer->worldBounds()))
            renderer->submit(queue_);
    }
    // Sorting has to follow the last submit(), as drawItems() walks the queue in its stored order.
    queue_.sort();
    drawItems(camera, settings, world);
}

void GlRenderBackend::drawSky(const Camera& camera, const Material& sky) {
    // The sky sits at infinity: only the camera's rotation moves it.
    const Matrix4x4 view = Matrix4x4::rotate(camera.transform().rotation()).inverse();
    const Matrix4x4 viewProj = camera.projectionMatrix() * view;
    glUseProgram(skyProgram_.id());
    setMatrix(skyViewProj_, viewProj);
    glUniform1i(skyTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    // Without the depth test no depth is written either, so the buffer keeps its cleared values
    // and the sky cannot hide scene geometry.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao_);
    for (int face = 0; face < 6; ++face) {
        std::shared_ptr<Texture> t = sky.getTexture(skyboxSlot(SkyboxFace(face)));
        if (!t)
            continue;
        glBindTexture(GL_TEXTURE_2D, texture(t.get()));
        // Each face owns six consecutive vertices: face 2 starts at vertex 12.
        glDrawArrays(GL_TRIANGLES, face * 6, 6);
    }
    glDepthMask(GL_TRUE);
}

void GlRenderBackend::drawItems(const Camera& camera, const RenderSettings& settings,
                                const World& world) {
    glUseProgram(meshProgram_.id());
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a later item lying exactly on an earlier surface still draws.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE); // effects build ribbons and billboards of either winding
    setMatrix(u_.viewProj, camera.viewProjectionMatrix());
    const Vector3 eye = camera.transform().position();
    glUniform3f(u_.cameraPos, eye.x, eye.y, eye.z);
    const Light* sun = Light::sun(world);
    // Without a sun the light is black and the downward direction is just a valid filler.
    const Vector3 sunDir = sun ? sun->direction() : Vector3::down();
    const Color sunColor = sun ? sun->color * sun->intensity : Color::black();
    glUniform3f(u_.sunDir, sunDir.x, sunDir.y, sunDir.z);
    glUniform3f(u_.sunColor, sunColor.r, sunColor.g, sunColor.b);
    const Color ambient = settings.ambientLight;
    glUniform3f(u_.ambient, ambient.r, ambient.g, ambient.b);
    // The numbers are the codes sent to the mesh shader: 0 for no fog, 1 linear, 2 exponential, 3
    // for the remaining mode.
    int fogMode = 0;
    if (settings.fog)
        fogMode = settings.fogMode == FogMode::Linear        ? 1
                  : settings.fogMode == FogMode::Exponential ? 2
                                                             : 3;
    const float fogEnd = settings.linearFogEnd();
    glUniform1i(u_.fogMode, fogMode);
    glUniform3f(u_.fogParams, settings.fogDensity, settings.fogStartDistance, fogEnd);
    glUniform1i(u_.texture, 0);
    glActiveTexture(GL_TEXTURE0);

    // currentBlend mirrors the GL state set in the next two lines. The loop touches that state
    // only when the blend changes, so the two must start out equal.
    Material::Blend currentBlend = Material::Blend::Opaque;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const DrawItem& item : queue_.items()) {
        const Material& m = *item.material;
        const Material::Blend blend = m.blend();
        if (blend != currentBlend) {
            currentBlend = blend;
            if (blend == Material::Blend::Opaque) {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            } else {
                glEnable(GL_BLEND);
                // With source 0.8 at alpha 0.5 over 0.4, additive gives 0.4 + 0.4 = 0.8 and
                // ordinary blending 0.4 + 0.2 = 0.6.
                glBlendFunc(GL_SRC_ALPHA,
                            blend == Material::Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
                // Blended surfaces are still hidden by nearer opaque ones but write no depth, so
                // they do not cut holes into blended items drawn after them.
                glDepthMask(GL_FALSE);
            }
        }
        // Additive light fades to nothing in fog rather than to the fog's colour.
        const Color fogColor =
            blend == Material::Blend::Additive ? Color::black() : settings.fogColor;
        glUniform4f(u_.fogColor, fogColor.r, fogColor.g, fogColor.b, 1.0f);
        setMatrix(u_.model, item.model);
        // The inverse transpose keeps normals perpendicular under uneven scale: a model stretched
        // by 2 along x scales the normal's x by 0.5.
        const Matrix4x4 normal = item.model.inverse().transpose();
        // Takes the upper 3 x 3 part column by column, skipping elements 3, 7 and 11, which belong
        // to the bottom row.
        const float n3[9] = {normal.m[0], normal.m[1], normal.m[2], normal.m[4], normal.m[5],
                             normal.m[6], normal.m[8], normal.m[9], normal.m[10]};
        glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, n3);
        glUniform4f(u_.uvTransform, m.mainTextureScale.x, m.mainTextureScale.y,
                    m.mainTextureOffset.x, m.mainTextureOffset.y);
        glUniform4f(u_.color, m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform1i(u_.lit, m.lit() ? 1 : 0);
        glUniform1i(u_.flat, m.flatShading ? 1 : 0);
        // A material without a main texture gets the white one. An upload inside texture() binds
        // to the active unit, which is why unit 0 was selected before the loop.
        glBindTexture(GL_TEXTURE_2D, texture(m.mainTexture.get()));
        GpuMesh& gpu = mesh(*item.mesh);
        if (gpu.count == 0)
            continue;
        glBindVertexArray(gpu.vao);
        // The null pointer is an offset of zero into the index buffer that the vertex array
        // remembers.
        glDrawElements(gpu.mode, gpu.count, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlRenderBackend::drawGui(Gui& gui) {
    const auto& items = gui.sortedItems();
    if (items.empty())
        return;
    glUseProgram(guiProgram_.id());
    glUniform2f(guiScreen_, float(width_), float(height_));
    glUniform1i(guiTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    // Layering comes from the item order alone: later items paint over earlier ones.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(guiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, guiVbo_);
    for (const Gui::Item& item : items) {
        // Clockwise on screen for a positive angle: y runs down in GUI space.
        const float a = item.angleDegrees * mathf::Deg2Rad;
        const float c = std::cos(a), s = std::sin(a);
        const Rect& r = item.rect;
        // Texture v = 1 is the image's top row, drawn at the rect's top (smaller y).
        const float corners[4][4] = {{r.x, r.y + r.height, 0, 0},
                                     {r.x + r.width, r.y + r.height, 1, 0},
                                     {r.x + r.width, r.y, 1, 1},
                                     {r.x, r.y, 0, 1}};
        scratch_.clear();
        for (int i : {0, 1, 2, 0, 2, 3}) {
            const float dx = corners[i][0] - item.pivot.x, dy = corners[i][1] - item.pivot.y;
            // Turns the corner about the pivot. At 90 degrees, c is 0 and s is 1, so a corner 10
            // to the right of pivot (100, 100) lands on (100, 110), which is below it on screen.
            scratch_.insert(scratch_.end(),
                            {item.pivot.x + dx * c - dy * s, item.pivot.y + dx * s + dy * c, 0,
                             corners[i][2], corners[i][3]});
        }
        // Each item respecifies the whole buffer, so draws already issued keep the data they were
        // given.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch_.size() * sizeof(float)), scratch_.data(),
                     GL_STREAM_DRAW);
        glUniform4f(guiColor_, item.color.r, item.color.g, item.color.b, item.color.a);
        glBindTexture(GL_TEXTURE_2D, texture(item.texture));
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

GlRenderBackend::GpuMesh& GlRenderBackend::mesh(const Mesh& m) {
    // A first request inserts an empty entry whose vao of 0 forces an upload. The reference stays
    // valid when other entries are added, but not once evict() erases this one.
    GpuMesh& gpu = meshes_[m.id()];
    gpu.lastUsed = frame_;
    if (gpu.vao && gpu.version == m.version())
        return gpu;
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        // The vertex array must be bound first, because it records the index buffer binding along
        // with the attribute layout.
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        setFloatAttribute(0, 3, MeshFloats, 0);
        setFloatAttribute(1, 3, MeshFloats, 3);
        setFloatAttribute(2, 2, MeshFloats, 6);
        setFloatAttribute(3, 4, MeshFloats, 8);
    }
    // Later edits to the mesh reach the GPU only when its version() differs from the value stored
    // here.
    gpu.version = m.version();
    const size_t n = m.vertices.size();
    scratch_.resize(n * MeshFloats);
    for (size_t i = 0; i < n; ++i) {
        float* v = &scratch_[i * MeshFloats];
        const Vector3 p = m.vertices[i];
        // A missing normal is zero: the shader shades that vertex flat.
        const Vector3 nrm = i < m.normals.size() ? m.normals[i] : Vector3::zero();
        // Shorter attribute arrays are padded for each vertex: a missing uv is zero and a missing
        // colour white, which leaves a multiplied tint unchanged.
        const Vector2 uv = i < m.uv.size() ? m.uv[i] : Vector2::zero();
        const Color c = i < m.colors.size() ? m.colors[i] : Color::white();
        const float data[MeshFloats] = {p.x,  p.y,  p.z, nrm.x, nrm.y, nrm.z,
                                        uv.x, uv.y, c.r, c.g,   c.b,   c.a};
        std::copy(data, data + MeshFloats, v);
    }
    // Indices naming no vertex would read past the buffer: such a mesh draws nothing.
    const bool indicesOk =
        std::all_of(m.indices.begin(), m.indices.end(), [n](uint32_t i) { return i < n; });
    // With 4 vertices, an index of 4 already fails the check. The count of 0 is cached with the
    // version, so a rejected mesh is not checked again until it changes.
    gpu.count = indicesOk ? int(m.indices.size()) : 0;
    gpu.mode = m.topology == Mesh::Topology::Lines ? GL_LINES : GL_TRIANGLES;
    // Binding the vertex array brings back this mesh's index buffer for the upload below.
    // GL_ARRAY_BUFFER is not part of that state and must be bound separately.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch_.size() * sizeof(float)), scratch_.data(),
                 GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(uint32_t)),
                 m.indices.data(), GL_DYNAMIC_DRAW);
    return gpu;
}

unsigned GlRenderBackend::texture(const Texture* t) {
    if (!t)
        t = Texture::white().get();
    GpuTexture& gpu = textures_[t->id()];
    // Stamped even when no upload follows; otherwise a texture in constant use would be evicted.
    gpu.lastUsed = frame_;
    if (gpu.id && gpu.version == t->version())
        return gpu.id;
    if (!gpu.id)
        glGenTextures(1, &gpu.id);
    gpu.version = t->version();
    // This replaces the current binding, so callers bind the returned name themselves afterwards.
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Our rows start at the bottom, as OpenGL's do.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t->pixels().data());
    const GLint filter = t->filterMode == Texture::FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = t->wrapMode == Texture::WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    // Only level 0 is uploaded. GL's default minifying filter expects mipmaps and would leave the
    // texture incomplete, so the filter has to be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return gpu.id;
}

void GlRenderBackend::evict() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // Strictly greater, so an entry exactly EvictAfterFrames old survives. Should its owner be
        // drawn again after removal, mesh() or texture() builds a new entry.
        if (frame_ - it->second.lastUsed > EvictAfterFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            // erase() returns the next entry, so the iterator advances only in the other branch.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > EvictAfterFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlRenderBackend::readPixels(std::vector<Color32>& out, int& width, int& height) const {
    width = width_;
    height = height_;
    out.resize(size_t(width_) * size_t(height_));
    // Reads the window's framebuffer at full drawable size, whatever the render scale, and leaves
    // it bound for reading.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // Blending also changes the alpha stored in the framebuffer, so it is overwritten to keep the
    // picture opaque.
    for (Color32& c : out)
        c.a = 255;
}

} // namespace vyr
