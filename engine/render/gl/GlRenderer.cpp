/*
 * Draws a gathered frame with instanced OpenGL calls. The constructor links the programs and makes
 * the shared buffers; Render then uploads the frame's instances once and draws the opaque batches,
 * the sky, the transparent batches and last the 2D list, restoring the GL state that a later step
 * relies on. Geometry and textures are copied to the GPU at first use and kept in two caches,
 * which Sweep trims now and then. Vertex array objects record attribute pointers and the index
 * buffer binding, so the order of the bind calls matters throughout.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/core/Log.h"
#include "engine/render/gl/GlShaders.h"

namespace engine::gl {
namespace {

// Dead meshes and textures leave the GPU this often (frames).
constexpr int64_t kSweepFrames = 120;

// Returns 0 on failure, with the shader's kind and the driver's log in `error`. A log longer than
// the array is cut short, and the zeroed array still reads as an empty string if the driver writes
// nothing.
GLuint Compile(GLenum type, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The caller owns the program returned. On failure it gives 0, fills `error` and leaves no GL
// object behind.
GLuint Link(const char* vertex, const char* fragment, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The shaders are still attached, so this only marks them: GL frees them together with the
    // program, whether the link worked or not.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("program: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

void SetColor3(GLint location, Color c) {
    glUniform3f(location, c.r, c.g, c.b);
}

// Clamping comes first because a value outside 0..1 would not fit a byte. Adding 0.5 rounds to the
// nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The instance matrix's four columns and its colour, from `offset` bytes into the bound array
// buffer.
void PointInstances(size_t offset) {
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    // A mat4 attribute takes four locations in a row, one for each column, and each needs its own
    // pointer, one Vec4 further into the record.
    for (GLuint i = 0; i < 4; ++i) {
        glVertexAttribPointer(
            kModelAttribute + i, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(offset + offsetof(MeshInstance, model) + i * sizeof(Vec4)));
    }
    glVertexAttribPointer(kInstanceColorAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + offsetof(MeshInstance, color)));
}

// Divisor 1 steps these attributes once per instance instead of once per vertex. Both settings are
// stored in the bound vertex array, so this must run while the array being set up is bound.
void EnableInstances() {
    for (GLuint a : {kModelAttribute, kModelAttribute + 1, kModelAttribute + 2, kModelAttribute + 3,
                     kInstanceColorAttribute}) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
}

}  // namespace

// The linked programs with their uniform locations. GL ignores a delete of program 0, so the
// destructor also works when linking stopped partway.
struct GlRenderer::Programs {
    GLuint mesh = 0, sky = 0, screen = 0;
    struct {
        GLint viewProjection, lit, cameraPosition, toLight, lightColor, ambientSky, ambientGround, fogColor,
            fogDensity;
    } m{};
    struct {
        GLint inverseViewProjection, cameraPosition, zenith, horizon;
    } s{};
    struct {
        GLint screenSize, texture;
    } u{};
    ~Programs() {
        glDeleteProgram(mesh);
        glDeleteProgram(sky);
        glDeleteProgram(screen);
    }
};

// The GPU copy of one mesh. The weak pointer does not keep the mesh alive; once it expires, Sweep
// may drop the copy. Destroying it needs the GL context current. A buffer that was never made
// stays 0, which GL ignores on deletion.
struct GlRenderer::GpuMesh {
    std::weak_ptr<const Mesh> mesh;
    size_t vertexCount = 0;
    size_t indexCount = 0;  // as in the mesh
    // Kept apart from indexCount: Prepare compares indexCount with the mesh, so a mesh with
    // left-out triangles still matches and is not uploaded again at each draw.
    GLsizei drawCount = 0;  // indices drawn (triangles with a bad index left out)
    bool colored = false;
    GLuint vao = 0, positions = 0, colors = 0, indices = 0;
    ~GpuMesh() {
        glDeleteVertexArrays(1, &vao);
        const GLuint buffers[3] = {positions, colors, indices};
        glDeleteBuffers(3, buffers);
    }
};

struct GlRenderer::GpuTexture {
    GLuint id = 0;
    // The store version last uploaded. 0 means none yet, since the store's versions start at 1.
    uint64_t version = 0;
    ~GpuTexture() { glDeleteTextures(1, &id); }
};

GlRenderer::GlRenderer() : programs_(std::make_unique<Programs>()) {
    Programs& p = *programs_;
    p.mesh = Link(kMeshVertexShader, kMeshFragmentShader, error_);
    // A program is linked only if the one before it succeeded. error_ therefore holds the first
    // failure, and a non-zero screen program proves that all three linked.
    if (p.mesh) p.sky = Link(kSkyVertexShader, kSkyFragmentShader, error_);
    if (p.sky) p.screen = Link(kScreenVertexShader, kScreenFragmentShader, error_);
    ok_ = p.screen != 0;
    if (!ok_) return;
    // The locations are assigned by position, so their order must match the fields in Programs.
    // They share one type, so the compiler would accept a swapped pair.
    p.m = {glGetUniformLocation(p.mesh, "uViewProjection"), glGetUniformLocation(p.mesh, "uLit"),
           glGetUniformLocation(p.mesh, "uCameraPosition"), glGetUniformLocation(p.mesh, "uToLight"),
           glGetUniformLocation(p.mesh, "uLightColor"),     glGetUniformLocation(p.mesh, "uAmbientSky"),
           glGetUniformLocation(p.mesh, "uAmbientGround"),  glGetUniformLocation(p.mesh, "uFogColor"),
           glGetUniformLocation(p.mesh, "uFogDensity")};
    p.s = {glGetUniformLocation(p.sky, "uInverseViewProjection"),
           glGetUniformLocation(p.sky, "uCameraPosition"), glGetUniformLocation(p.sky, "uZenith"),
           glGetUniformLocation(p.sky, "uHorizon")};
    p.u = {glGetUniformLocation(p.screen, "uScreenSize"), glGetUniformLocation(p.screen, "uTexture")};

    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &morphBuffer_);
    glGenBuffers(1, &screenVertices_);
    glGenBuffers(1, &screenIndices_);

    // Morphed meshes: positions from the stream buffer, the rest from the mesh.
    glGenVertexArrays(1, &morphVao_);
    glBindVertexArray(morphVao_);
    // Only the enabling is recorded here. DrawBatches sets the pointers before each morphed draw,
    // because the colours and indices come from a different mesh each time.
    glEnableVertexAttribArray(kPositionAttribute);
    EnableInstances();

    // This array stays without attributes: the sky's vertex shader works out its corners from
    // gl_VertexID.
    glGenVertexArrays(1, &skyVao_);

    glGenVertexArrays(1, &screenVao_);
    glBindVertexArray(screenVao_);
    glBindBuffer(GL_ARRAY_BUFFER, screenVertices_);
    // The index buffer binding becomes part of screenVao_. The GL_ARRAY_BUFFER binding does not;
    // instead, each pointer call below captures the buffer bound at that moment.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, screenIndices_);
    const auto stride = static_cast<GLsizei>(sizeof(ScreenVertex));
    glEnableVertexAttribArray(kScreenPositionAttribute);
    glVertexAttribPointer(kScreenPositionAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ScreenVertex, position)));
    glEnableVertexAttribArray(kScreenUvAttribute);
    glVertexAttribPointer(kScreenUvAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ScreenVertex, uv)));
    glEnableVertexAttribArray(kScreenColorAttribute);
    glVertexAttribPointer(kScreenColorAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ScreenVertex, color)));
    glBindVertexArray(0);

    // Used where the store has no texture: white multiplied by the vertex colour leaves the plain
    // colour.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mipmaps. With a single level the texture would count
    // as incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Needs the GL context current throughout, including for the programs, which are deleted after
// this body when the programs_ member is destroyed.
GlRenderer::~GlRenderer() {
    meshes_.clear();
    textures_.clear();
    const GLuint buffers[4] = {instanceBuffer_, morphBuffer_, screenVertices_, screenIndices_};
    glDeleteBuffers(4, buffers);
    const GLuint vaos[3] = {morphVao_, skyVao_, screenVao_};
    glDeleteVertexArrays(3, vaos);
    glDeleteTextures(1, &whiteTexture_);
}

// Returns the cached GPU copy of the mesh, building it on a miss. The mesh must not be null. The
// copy is held by unique_ptr, so the pointer returned survives a rehash of the map, but not a
// rebuild of the same entry or a Sweep that drops it.
const GlRenderer::GpuMesh* GlRenderer::Prepare(const std::shared_ptr<const Mesh>& mesh) {
    std::unique_ptr<GpuMesh>& slot = meshes_[mesh.get()];
    // The map's key is a bare address, which a new mesh can take over from a freed one. The two
    // owner_before tests are both false only if the pointers share one owner, so such a newcomer
    // counts as a miss. A change in either count also forces a rebuild.
    if (slot && !slot->mesh.owner_before(mesh) && !mesh.owner_before(slot->mesh) &&
        slot->vertexCount == mesh->vertices.size() && slot->indexCount == mesh->indices.size()) {
        return slot.get();
    }
    // New, grown or shrunk, or another mesh where a freed one was.
    slot = std::make_unique<GpuMesh>();
    GpuMesh& g = *slot;
    g.mesh = mesh;
    g.vertexCount = mesh->vertices.size();
    g.indexCount = mesh->indices.size();

    // A triangle with an index past the vertices would read outside the buffer: leave it out.
    std::vector<uint32_t> checked;
    const std::vector<uint32_t>* indices = &mesh->indices;
    // Rounds down to whole triangles: 7 indices give 6, and the odd one is dropped. A leftover
    // index alone is enough to take the filtering path below.
    const size_t whole = mesh->indices.size() / 3 * 3;
    const bool bad =
        whole != mesh->indices.size() || std::any_of(mesh->indices.begin(), mesh->indices.end(),
                                                     [&](uint32_t i) { return i >= g.vertexCount; });
    if (bad) {
        for (size_t t = 0; t < whole; t += 3) {
            const uint32_t a = mesh->indices[t], b = mesh->indices[t + 1], c = mesh->indices[t + 2];
            if (a < g.vertexCount && b < g.vertexCount && c < g.vertexCount)
                checked.insert(checked.end(), {a, b, c});
        }
        // `checked` has to outlive the upload below, which reads through this pointer. It may be
        // empty, and then drawCount is 0 and DrawBatches skips the mesh.
        indices = &checked;
        Debug::LogWarning("mesh '" + mesh->name +
                          "': triangles with a vertex index out of range are not drawn");
    }
    g.drawCount = static_cast<GLsizei>(indices->size());

    glGenVertexArrays(1, &g.vao);
    // Bound before any buffer, so that the pointers and the index buffer binding that follow are
    // recorded in this mesh's array.
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.positions);
    glBindBuffer(GL_ARRAY_BUFFER, g.positions);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertexCount * sizeof(Vec3)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPositionAttribute);
    glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);

    // Colours count only if there is exactly one for each vertex; otherwise the list is ignored
    // and DrawBatches supplies white.
    g.colored = mesh->colors.size() == g.vertexCount;
    if (g.colored) {
        std::vector<uint8_t> rgba(g.vertexCount * 4);
        for (size_t i = 0; i < g.vertexCount; ++i) {
            const Color& c = mesh->colors[i];
            rgba[i * 4 + 0] = ToByte(c.r);
            rgba[i * 4 + 1] = ToByte(c.g);
            rgba[i * 4 + 2] = ToByte(c.b);
            rgba[i * 4 + 3] = ToByte(c.a);
        }
        glGenBuffers(1, &g.colors);
        glBindBuffer(GL_ARRAY_BUFFER, g.colors);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(rgba.size()), rgba.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(kColorAttribute);
        // GL_TRUE maps the bytes 0..255 back to 0..1 in the shader.
        glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, 4, nullptr);
    }

    glGenBuffers(1, &g.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices->size() * sizeof(uint32_t)),
                 indices->data(), GL_STATIC_DRAW);
    EnableInstances();
    // Unbinding keeps a later index buffer bind from replacing the one recorded for this mesh.
    glBindVertexArray(0);
    return &g;
}

// Returns the GL texture for an id, uploading its pixels if the store's version differs from the
// last one sent. An id the store does not know gives the white texture and makes no cache entry.
// It may change the texture bound to the active unit, so the caller binds the result itself.
unsigned GlRenderer::TextureFor(TextureId id, const TextureStore& store) {
    const Texture* texture = store.Find(id);
    if (!texture) return whiteTexture_;
    std::unique_ptr<GpuTexture>& slot = textures_[id];
    if (!slot) {
        slot = std::make_unique<GpuTexture>();
        glGenTextures(1, &slot->id);
        glBindTexture(GL_TEXTURE_2D, slot->id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Also covers an id reused after Destroy: the new texture has a new version, so its pixels and
    // size replace the old ones in the same GL texture.
    if (slot->version != texture->version) {
        glBindTexture(GL_TEXTURE_2D, slot->id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->rgba.data());
        slot->version = texture->version;
    }
    return slot->id;
}

// Draws the 3D scene only if the frame has a camera, while the 2D list is drawn either way. The
// size is stored first because ReadPixels uses it later.
void GlRenderer::Render(const RenderFrame& frame, const TextureStore& textures) {
    stats_ = {};
    width_ = frame.width;
    height_ = frame.height;
    if (!ok_) return;
    glViewport(0, 0, frame.width, frame.height);
    // glClear obeys the scissor and the write masks, so a setting left by earlier drawing could
    // keep part of the framebuffer from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(frame.skyHorizon.r, frame.skyHorizon.g, frame.skyHorizon.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (frame.hasCamera) {
        if (!frame.instances.empty()) {
            // All batches share this one upload, and each finds its own part through
            // firstInstance.
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(frame.instances.size() * sizeof(MeshInstance)),
                         frame.instances.data(), GL_STREAM_DRAW);
        }
        const Programs& p = *programs_;
        glUseProgram(p.mesh);
        const Mat4 viewProjection = frame.projection * frame.view;
        glUniformMatrix4fv(p.m.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        glUniform3f(p.m.cameraPosition, frame.cameraPosition.x, frame.cameraPosition.y,
                    frame.cameraPosition.z);
        glUniform3f(p.m.toLight, frame.toLight.x, frame.toLight.y, frame.toLight.z);
        SetColor3(p.m.lightColor, frame.lightColor);
        SetColor3(p.m.ambientSky, frame.ambientSky);
        SetColor3(p.m.ambientGround, frame.ambientGround);
        SetColor3(p.m.fogColor, frame.fogColor);
        // With density 0 the shader's exp(-0 * distance) is 1, so no fog colour is mixed in.
        glUniform1f(p.m.fogDensity, frame.fog ? frame.fogDensity : 0.0f);

        // Triangles wind counter-clockwise on screen seen from outside; the back faces go.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        glDisable(GL_BLEND);
        DrawBatches(frame.opaque);
        // The sky where nothing opaque was drawn, under the transparent meshes.
        if (frame.GradientSky()) {
            DrawSky(frame);
            // DrawSky switches the program and turns culling off, and the transparent batches need
            // both back. Uniform values belong to the program, so those set above still hold.
            glUseProgram(p.mesh);
            glEnable(GL_CULL_FACE);
        }
        if (!frame.transparent.empty()) {
            glEnable(GL_BLEND);
            // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives
            // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Transparent surfaces are still hidden by opaque ones, but they write no depth and so
            // do not hide each other.
            glDepthMask(GL_FALSE);
            DrawBatches(frame.transparent);
            glDepthMask(GL_TRUE);
        }
        glBindVertexArray(0);
    }
    DrawScreen(frame, textures);
    if (++frames_ % kSweepFrames == 0) Sweep(textures);
}

// Leaves its own program bound and culling off; Render restores both. Depth writes are turned on
// again here.
void GlRenderer::DrawSky(const RenderFrame& frame) {
    const Programs& p = *programs_;
    // On the far plane: it passes the depth test (less or equal) only where the depth is as
    // cleared.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(p.sky);
    // Lets the fragment shader turn a screen position back into a world point on the far plane,
    // from which it gets the view ray.
    const Mat4 inverse = glm::inverse(frame.projection * frame.view);
    glUniformMatrix4fv(p.s.inverseViewProjection, 1, GL_FALSE, &inverse[0][0]);
    glUniform3f(p.s.cameraPosition, frame.cameraPosition.x, frame.cameraPosition.y, frame.cameraPosition.z);
    SetColor3(p.s.zenith, frame.skyZenith);
    SetColor3(p.s.horizon, frame.skyHorizon);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
}

// Expects the mesh program in use with its frame uniforms set, and the frame's instances already
// in instanceBuffer_. Blending and depth writes are left to the caller, so the same code serves
// opaque and transparent batches.
void GlRenderer::DrawBatches(const std::vector<MeshBatch>& batches) {
    const Programs& p = *programs_;
    for (const MeshBatch& batch : batches) {
        const GpuMesh* g = Prepare(batch.mesh);
        if (g->drawCount == 0 || batch.instanceCount == 0) continue;
        glUniform1f(p.m.lit, batch.lit ? 1.0f : 0.0f);
        // A mirroring transform reverses the winding on screen. Without this switch, culling would
        // remove the outer faces and show the inner ones.
        glFrontFace(batch.mirrored ? GL_CW : GL_CCW);
        // Morphed positions are used only if they match the mesh's vertex count, since the mesh's
        // indices are applied to them. Otherwise the mesh is drawn in its stored shape.
        const bool morphed = batch.morphedVertices && batch.morphedVertices->size() == g->vertexCount;
        if (morphed) {
            glBindVertexArray(morphVao_);
            glBindBuffer(GL_ARRAY_BUFFER, morphBuffer_);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g->vertexCount * sizeof(Vec3)),
                         batch.morphedVertices->data(), GL_STREAM_DRAW);
            glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
            if (g->colored) {
                glBindBuffer(GL_ARRAY_BUFFER, g->colors);
                glEnableVertexAttribArray(kColorAttribute);
                glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, 4, nullptr);
            } else {
                // The morph array is shared, so it may still have the colours of the previous mesh
                // enabled.
                glDisableVertexAttribArray(kColorAttribute);
            }
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->indices);
        } else {
            glBindVertexArray(g->vao);
        }
        // Without per-vertex colours the attribute reads this constant white.
        if (!g->colored) glVertexAttrib4f(kColorAttribute, 1, 1, 1, 1);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // Moves the instance pointers to the batch's first record, because a draw call in ES 3.0
        // has no first-instance argument. A batch starting at 10 begins 10 * sizeof(MeshInstance)
        // bytes in.
        PointInstances(static_cast<size_t>(batch.firstInstance) * sizeof(MeshInstance));
        glDrawElementsInstanced(GL_TRIANGLES, g->drawCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instanceCount));
        ++stats_.drawCalls;
        ++stats_.batches;
        stats_.instances += static_cast<int>(batch.instanceCount);
        // Widened before multiplying, so large batches do not overflow int: 36 indices and 10
        // instances count as 12 * 10 = 120 triangles.
        stats_.triangles += static_cast<int64_t>(g->drawCount / 3) * batch.instanceCount;
    }
}

// Draws the commands in list order with the depth test off, so later ones cover earlier ones.
void GlRenderer::DrawScreen(const RenderFrame& frame, const TextureStore& textures) {
    const ScreenDrawList& list = frame.screen;
    if (list.Empty()) return;
    const Programs& p = *programs_;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(p.screen);
    // The vertex shader divides by this size, so it is kept at 1 or more.
    glUniform2f(p.u.screenSize, static_cast<float>(std::max(frame.width, 1)),
                static_cast<float>(std::max(frame.height, 1)));
    glUniform1i(p.u.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(screenVao_);
    glBindBuffer(GL_ARRAY_BUFFER, screenVertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(ScreenVertex)),
                 list.Vertices().data(), GL_STREAM_DRAW);
    // Reaches screenIndices_ through the vertex array bound above, which recorded it in the
    // constructor.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Indices().size() * sizeof(uint32_t)),
                 list.Indices().data(), GL_STREAM_DRAW);
    for (const ScreenCommand& command : list.Commands()) {
        // TextureFor runs first and may bind a texture for upload; this bind then selects the one
        // to draw with.
        glBindTexture(GL_TEXTURE_2D, TextureFor(command.texture, textures));
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<size_t>(command.firstIndex) * sizeof(uint32_t)));
        ++stats_.drawCalls;
        stats_.triangles += command.indexCount / 3;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

// Drops copies whose mesh has been freed and textures the store no longer has. An id already
// reused is still found and stays, and TextureFor refreshes it by version.
void GlRenderer::Sweep(const TextureStore& textures) {
    std::erase_if(meshes_, [](const auto& entry) { return entry.second->mesh.expired(); });
    std::erase_if(textures_, [&](const auto& entry) { return textures.Find(entry.first) == nullptr; });
}

// Returns false before any successful setup or sized frame, or if GL reports an error; `out` is
// then left as it was.
bool GlRenderer::ReadPixels(PixelImage& out) {
    if (!ok_ || width_ <= 0 || height_ <= 0) return false;
    std::vector<uint8_t> rows(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    // Clears errors left by earlier calls, so that the check after glReadPixels reports only on
    // the read.
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL reads bottom to top.
    out.width = width_;
    out.height = height_;
    out.rgba.resize(rows.size());
    const size_t stride = static_cast<size_t>(width_) * 4;
    // Copies the rows in reverse order: with a height of 3, output row 0 comes from GL's row 2 and
    // output row 2 from its row 0.
    for (int y = 0; y < height_; ++y) {
        std::memcpy(&out.rgba[static_cast<size_t>(y) * stride],
                    &rows[static_cast<size_t>(height_ - 1 - y) * stride], stride);
    }
    return true;
}

}  // namespace engine::gl
