#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputDevices.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"

namespace engine {
namespace {

// Below this share of its colour a surface in the fog is the fog colour at 8 bits a channel.
const float kFogInvisible = std::log(256.0f);
// Dead meshes leave the bounds cache this often (frames).
constexpr int64_t kBoundsSweepFrames = 256;

SurfaceStyle StyleOf(const Material* material) {
    if (!material) return {};
    return {material->color, material->lit, material->transparent};
}

uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// A float's order as an unsigned key: nearer to the camera (a higher view z) first, and
// strict even for a NaN.
uint32_t NearFirst(float viewZ) {
    const uint32_t u = Bits(viewZ);
    const uint32_t ascending = (u & 0x80000000u) ? ~u : u | 0x80000000u;
    return ~ascending;
}

// Orders opaque items so that each mesh, lit or unlit, comes together, near to far within it
// (what is hidden behind something drawn before it costs no shading); the colours are part of
// the key by their bits, so that even a NaN colour keeps the order strict.
auto BatchKey(const Mesh* mesh, const SurfaceStyle& s, bool mirrored, float depth) {
    return std::make_tuple(mesh, s.lit, mirrored, NearFirst(depth), Bits(s.color.r), Bits(s.color.g),
                           Bits(s.color.b), Bits(s.color.a));
}

bool Mirrors(const Mat4& m) {
    return glm::determinant(glm::mat3(m)) < 0;
}

bool SameOwner(const std::weak_ptr<const Mesh>& a, const std::shared_ptr<const Mesh>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

RenderSystem& RenderSystem::Of(World& world) {
    return world.System<RenderSystem>();
}

RenderSystem::RenderSystem(World& world)
    : world_(world),
      particleMesh_(std::make_shared<const Mesh>(Primitives::Octahedron(0.5f))),
      segmentMesh_(std::make_shared<const Mesh>(Primitives::Box(Vec3(1)))) {
    // The sources enabled before the system was made (those still waiting to wake join when
    // their OnEnable runs).
    SceneManager& scenes = world_.Scenes();
    const auto adopt = [&](const Scene& scene) {
        for (const auto& object : scene.Objects()) {
            if (!object->ActiveInHierarchy()) continue;
            for (const auto& component : object->Components()) {
                auto* source = ComponentCast<RenderSource>(component.get());
                if (source && source->enableCalled_) Join(source);
            }
        }
    };
    for (const auto& scene : scenes.LoadedScenes()) adopt(*scene);
    adopt(*scenes.PersistentScene());
}

RenderSystem::~RenderSystem() {
    // Sources that outlive the system must not reach back into it.
    for (RenderSource* source : sources_) {
        if (source) source->renderSlot_ = {};
    }
}

void RenderSystem::Join(RenderSource* source) {
    RenderSlot& slot = source->renderSlot_;
    if (slot.system) return;
    slot.system = this;
    slot.index = static_cast<int32_t>(sources_.size());
    sources_.push_back(source);
}

void RenderSystem::Leave(RenderSource* source) {
    RenderSlot& slot = source->renderSlot_;
    if (slot.system != this) return;
    const size_t at = static_cast<size_t>(slot.index);
    assert(at < sources_.size() && sources_[at] == source && "render source list out of step");
    sources_[at] = nullptr;
    slot.system = nullptr;
    slot.index = -1;
    ++sourceHoles_;
    // Closing the holes costs no more than the leaves that made them.
    if (!gatheringSources_ && sourceHoles_ * 2 >= sources_.size()) CompactSources();
}

void RenderSystem::CompactSources() {
    size_t kept = 0;
    for (RenderSource* source : sources_) {
        if (!source) continue;
        source->renderSlot_.index = static_cast<int32_t>(kept);
        sources_[kept++] = source;
    }
    sources_.resize(kept);
    sourceHoles_ = 0;
}

void RenderSystem::SetRenderer(Renderer* renderer) {
    renderer_ = renderer ? renderer : &null_;
}

void RenderSystem::AddScreenPainter(ScreenPainter* painter, int order) {
    if (!painter) return;
    for (const auto& entry : painters_) {
        if (entry.second == painter) return;
    }
    // After every painter of the same or a lower order.
    auto at =
        std::upper_bound(painters_.begin(), painters_.end(), order,
                         [](int o, const std::pair<int, ScreenPainter*>& entry) { return o < entry.first; });
    painters_.insert(at, {order, painter});
}

void RenderSystem::RemoveScreenPainter(ScreenPainter* painter) {
    std::erase_if(painters_, [&](const auto& entry) { return entry.second == painter; });
}

void RenderSystem::Draw() {
    if (!drawing_) return;
    Gather();
    renderer_->Render(frame_, textures_);
}

const RenderFrame& RenderSystem::Gather() {
    frame_.Clear();
    opaqueItems_.clear();
    transparentItems_.clear();
    culled_ = 0;
    lightFound_ = false;
    particleSystems_.clear();
    lines_.clear();
    sceneTexts_.clear();

    InputDevices& screen = InputDevices::Of(world_);
    frame_.width = screen.ScreenWidth();
    frame_.height = screen.ScreenHeight();

    // Fog and sky of the active scene.
    SceneRenderSettings settings;
    if (Scene* active = world_.Scenes().ActiveScene()) settings = active->Render();
    frame_.fog = settings.fog && settings.fogDensity > 0;
    frame_.fogColor = settings.fogColor;
    frame_.fogDensity = frame_.fog ? settings.fogDensity : 0;
    if (settings.skybox) {
        frame_.skyZenith = settings.skybox->color;
        frame_.skyHorizon = settings.skybox->horizonColor;
    } else {
        frame_.skyZenith = frame_.skyHorizon = settings.fogColor;
    }
    fogCullDistance_ = frame_.fog ? kFogInvisible / frame_.fogDensity : 0;

    // The default sun, unless the scenes have a light of their own.
    const Light defaults;
    frame_.toLight = -Light::DefaultDirection();
    frame_.lightColor = defaults.color * defaults.intensity;
    frame_.ambientSky = defaults.ambientSky;
    frame_.ambientGround = defaults.ambientGround;

    if (const Camera* camera = Camera::Main()) {
        frame_.hasCamera = true;
        frame_.view = camera->ViewMatrix();
        frame_.projection = camera->ProjectionMatrix();
        frame_.cameraPosition = camera->GetTransform()->Position();
        // The view's clip planes (each as a, b, c, d with the inside where ax + by + cz + d > 0).
        const Mat4 m = frame_.projection * frame_.view;
        const auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        const Vec4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (int i = 0; i < 6; ++i) {
            const float length = glm::length(Vec3(planes[i]));
            planes_[i] = length > 0 ? planes[i] / length : Vec4(0, 0, 0, 1);
        }
        GatherSources();
        GatherEffects();
        BuildBatches();
    }

    if (!painters_.empty()) {
        // A painter may remove itself (or another) while painting.
        const auto painters = painters_;
        for (const auto& entry : painters) {
            if (std::find(painters_.begin(), painters_.end(), entry) != painters_.end()) {
                entry.second->PaintScreen(frame_.screen);
            }
        }
    }

    if (++frames_ % kBoundsSweepFrames == 0) {
        std::erase_if(bounds_, [](const auto& entry) { return entry.second.mesh.expired(); });
    }
    return frame_;
}

void RenderSystem::GatherSources() {
    // Sources that join meanwhile wait for the next frame; those that leave leave a hole.
    FrameGather frame(*this);
    gatheringSources_ = true;
    const size_t n = sources_.size();
    for (size_t i = 0; i < n; ++i) {
        if (RenderSource* source = sources_[i]) source->Gather(frame);
    }
    gatheringSources_ = false;
    if (sourceHoles_ * 2 >= sources_.size() && sourceHoles_ > 0) CompactSources();
}

void FrameGather::AddMesh(const std::shared_ptr<const Mesh>& mesh, const Material* material,
                          const Mat4& world) {
    RenderSystem& s = system_;
    if (!mesh || mesh->indices.empty() || mesh->vertices.empty()) return;
    float depth = 0;
    if (!s.Visible(mesh, world, depth)) {
        ++s.culled_;
        return;
    }
    const SurfaceStyle style = StyleOf(material);
    (style.transparent ? s.transparentItems_ : s.opaqueItems_)
        .push_back({mesh.get(), &mesh, nullptr, style, &world, depth, Mirrors(world)});
}

void FrameGather::AddMesh(const std::shared_ptr<Mesh>& mesh, const Mat4& world) {
    RenderSystem& s = system_;
    if (!mesh || mesh->indices.empty() || mesh->vertices.empty()) return;
    float depth = 0;
    if (!s.Visible(std::shared_ptr<const Mesh>(mesh), world, depth)) {
        ++s.culled_;
        return;
    }
    s.opaqueItems_.push_back({mesh.get(), nullptr, &mesh, SurfaceStyle{}, &world, depth, Mirrors(world)});
}

void FrameGather::AddMorphedMesh(const std::shared_ptr<Mesh>& mesh, const std::vector<Vec3>& vertices,
                                 const Mat4& world) {
    RenderSystem& s = system_;
    if (!mesh || mesh->indices.empty() || mesh->vertices.empty()) return;
    MeshBatch batch;
    batch.mesh = mesh;
    batch.firstInstance = static_cast<uint32_t>(s.frame_.instances.size());
    batch.instanceCount = 1;
    batch.morphedVertices = &vertices;
    batch.mirrored = Mirrors(world);
    s.frame_.instances.push_back({world, SurfaceStyle{}.color});
    s.frame_.opaque.push_back(std::move(batch));
}

void FrameGather::AddParticles(const ParticleSystem& particles) {
    if (!particles.Particles().empty()) system_.particleSystems_.push_back(&particles);
}

void FrameGather::AddLine(const LineRenderer& line) {
    if (line.PositionCount() >= 2) system_.lines_.push_back(&line);
}

void FrameGather::AddText(const TextMesh& text) {
    if (!text.Text().empty()) system_.GatherText(text);
}

void FrameGather::OfferLight(const Light& light) {
    RenderFrame& f = system_.frame_;
    if (system_.lightFound_) return;
    system_.lightFound_ = true;
    const Vec3 forward = light.GetTransform()->Forward();
    f.toLight = glm::length(forward) > 0 ? -glm::normalize(forward) : -Light::DefaultDirection();
    f.lightColor = light.color * light.intensity;
    f.ambientSky = light.ambientSky;
    f.ambientGround = light.ambientGround;
}

void RenderSystem::GatherEffects() {
    // The models go in one vector sized first, so that the items may point into it.
    size_t count = 0;
    for (const ParticleSystem* system : particleSystems_) count += system->Particles().size();
    for (const LineRenderer* line : lines_) count += static_cast<size_t>(line->PositionCount() - 1);
    effectModels_.resize(count);
    size_t next = 0;
    const auto add = [&](const std::shared_ptr<const Mesh>& mesh, const Mat4& model, Color color) {
        Mat4& slot = effectModels_[next++];
        slot = model;
        const SurfaceStyle style{color, false, color.a < 1};
        const float depth = Vec3(frame_.view * Vec4(Vec3(model[3]), 1)).z;
        (style.transparent ? transparentItems_ : opaqueItems_)
            .push_back({mesh.get(), &mesh, nullptr, style, &slot, depth, false});
    };
    for (const ParticleSystem* system : particleSystems_) {
        const Mat4& toWorld = system->GetTransform()->LocalToWorld();
        for (const ParticleSystem::Particle& p : system->Particles()) {
            const Vec3 at = system->simulateInWorldSpace ? p.position : Vec3(toWorld * Vec4(p.position, 1));
            add(particleMesh_, glm::scale(glm::translate(Mat4(1), at), Vec3(p.size)), p.color);
        }
    }
    for (const LineRenderer* line : lines_) {
        for (int i = 0; i + 1 < line->PositionCount(); ++i) {
            const Vec3 a = line->WorldPosition(i), b = line->WorldPosition(i + 1);
            const float length = glm::length(b - a);
            Mat4 model(0);  // a zero-length segment shows nothing
            if (length > 0) {
                // The box's z runs along the segment; x and y span the width.
                const Vec3 along = (b - a) / length;
                const Vec3 up = std::abs(along.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
                const Vec3 x = glm::normalize(glm::cross(up, along));
                const Vec3 y = glm::cross(along, x);
                model = Mat4(Vec4(x * line->width, 0), Vec4(y * line->width, 0), Vec4(along * length, 0),
                             Vec4((a + b) * 0.5f, 1));
            }
            add(segmentMesh_, model, line->color);
        }
    }
}

void RenderSystem::GatherText(const TextMesh& text) {
    const Camera* camera = Camera::Main();
    const Mat4& world = text.GetTransform()->LocalToWorld();
    const Vec3 center = Vec3(world[3]);
    const Vec4 clip = frame_.projection * frame_.view * Vec4(center, 1);
    if (!(clip.w > 0) || !camera) return;  // behind the camera
    const float distance = std::abs(Vec3(frame_.view * Vec4(center, 1)).z);
    const float halfFov = glm::radians(camera->fieldOfView) * 0.5f;
    if (!(distance > 0) || !(std::tan(halfFov) > 0)) return;
    const float pixelsPerUnit = static_cast<float>(frame_.height) / (2 * std::tan(halfFov) * distance);
    const Vec2 ndc = Vec2(clip) / clip.w;
    SceneText out;
    out.text = &text.Text();
    out.center = {(ndc.x + 1) * 0.5f * static_cast<float>(frame_.width),
                  (ndc.y + 1) * 0.5f * static_cast<float>(frame_.height)};
    // The object's own scale along its up axis grows the line too.
    out.pixelHeight = text.size * glm::length(Vec3(world[1])) * pixelsPerUnit;
    out.color = text.color;
    sceneTexts_.push_back(out);
}

const RenderSystem::Bounds& RenderSystem::BoundsOf(const std::shared_ptr<const Mesh>& mesh) {
    Bounds& b = bounds_[mesh.get()];
    if (SameOwner(b.mesh, mesh) && b.vertexCount == mesh->vertices.size()) return b;
    // New, or another mesh where a freed one was, or grown or shrunk since.
    Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Vec3& v : mesh->vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    b.mesh = mesh;
    b.vertexCount = mesh->vertices.size();
    b.center = (lo + hi) * 0.5f;
    b.radius = 0;
    for (const Vec3& v : mesh->vertices) b.radius = std::max(b.radius, glm::length(v - b.center));
    return b;
}

bool RenderSystem::Visible(const std::shared_ptr<const Mesh>& mesh, const Mat4& world, float& depth) {
    const Bounds& b = BoundsOf(mesh);
    const Vec3 center = Vec3(world * Vec4(b.center, 1));
    const float scale =
        std::max({glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
    const float radius = b.radius * scale;
    for (const Vec4& p : planes_) {
        if (glm::dot(Vec3(p), center) + p.w < -radius) return false;
    }
    if (fogCullDistance_ > 0 && glm::length(center - frame_.cameraPosition) - radius > fogCullDistance_)
        return false;
    depth = Vec3(frame_.view * Vec4(center, 1)).z;
    return true;
}

void RenderSystem::BuildBatches() {
    // Opaque: one batch per mesh, lit or not, mirrored or not.
    std::sort(opaqueItems_.begin(), opaqueItems_.end(), [](const Item& a, const Item& b) {
        return BatchKey(a.mesh, a.style, a.mirrored, a.depth) <
               BatchKey(b.mesh, b.style, b.mirrored, b.depth);
    });
    const auto sameBatch = [](const Item& a, const Item& b) {
        return a.mesh == b.mesh && a.style.lit == b.style.lit && a.style.transparent == b.style.transparent &&
               a.mirrored == b.mirrored;
    };
    std::vector<float>& nearest = batchDepths_;  // per batch: its first (nearest) item's depth
    nearest.clear();
    auto emit = [&](std::vector<MeshBatch>& into, const std::vector<Item>& items) {
        for (size_t i = 0; i < items.size();) {
            const Item& first = items[i];
            nearest.push_back(first.depth);
            MeshBatch batch;
            batch.mesh = first.shared ? *first.shared : std::shared_ptr<const Mesh>(*first.sharedMutable);
            batch.lit = first.style.lit;
            batch.transparent = first.style.transparent;
            batch.mirrored = first.mirrored;
            batch.firstInstance = static_cast<uint32_t>(frame_.instances.size());
            size_t j = i;
            while (j < items.size() && sameBatch(items[j], first)) {
                frame_.instances.push_back({*items[j].world, items[j].style.color});
                ++j;
            }
            batch.instanceCount = static_cast<uint32_t>(j - i);
            into.push_back(std::move(batch));
            i = j;
        }
    };
    // Batches already there (the morphed meshes, one each) stay first.
    const size_t gathered = frame_.opaque.size();
    emit(frame_.opaque, opaqueItems_);
    // The batches made here near to far by their nearest instance.
    batchOrder_.resize(nearest.size());
    for (size_t b = 0; b < batchOrder_.size(); ++b) batchOrder_[b] = {NearFirst(nearest[b]), gathered + b};
    std::sort(batchOrder_.begin(), batchOrder_.end());
    sortedBatches_.clear();
    for (size_t b = 0; b < gathered; ++b) sortedBatches_.push_back(std::move(frame_.opaque[b]));
    for (const auto& [key, b] : batchOrder_) sortedBatches_.push_back(std::move(frame_.opaque[b]));
    frame_.opaque.swap(sortedBatches_);
    // Transparent: far to near (the view looks down -z, so the farthest has the lowest z),
    // neighbours of one mesh sharing a batch.
    std::stable_sort(transparentItems_.begin(), transparentItems_.end(),
                     [](const Item& a, const Item& b) { return a.depth < b.depth; });
    emit(frame_.transparent, transparentItems_);
}

}  // namespace engine
