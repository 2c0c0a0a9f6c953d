// Gathering the scene's camera, light and renderers into a render frame.
#include "engine/render/scene_gather.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_drawables.h"

namespace engine {

// Copies the first listed camera and light, in creation order, over the frame's own, then appends
// one instance for each listed renderer. Instances pile up unless the frame is cleared between
// calls. RenderFrame::Clear() leaves camera, light and ambient alone, so a scene without a camera
// or light keeps the values already in the frame.
void GatherScene(World& world, RenderFrame& frame) {
  SceneDrawables* drawables = world.FindExtension<SceneDrawables>();
  if (drawables == nullptr) return;
  if (!drawables->cameras.Empty()) {
    const Camera* camera = drawables->cameras.InCreationOrder().front();
    const Transform& t = camera->GetTransform();
    frame.camera.position = t.Position();
    frame.camera.rotation = t.Rotation();
    frame.camera.projection = camera->projection;
    frame.camera.fovDegrees = camera->fovDegrees;
    frame.camera.nearPlane = camera->nearPlane;
    frame.camera.farPlane = camera->farPlane;
    frame.camera.orthoSize = camera->orthoSize;
    frame.camera.minAspect = camera->minAspect;
    frame.camera.clearColor = camera->clearColor;
  }
  if (!drawables->lights.Empty()) {
    const Light* light = drawables->lights.InCreationOrder().front();
    frame.light.direction = light->GetTransform().Forward();
    frame.light.color = light->color;
    frame.light.intensity = light->intensity;
    // Ambient comes from the same light, so it too stays unchanged when no light is listed.
    frame.ambient = light->ambient;
  }
  for (const MeshRenderer* r : drawables->renderers.InCreationOrder()) {
    const MaterialPtr& material = r->SharedMaterial();
    MeshInstance& instance = frame.instances.emplace_back();
    instance.mesh = r->mesh;
    // Material keys count up from 1, so 0 groups the renderers that have no material; they draw
    // white with no emission.
    instance.materialKey = material ? material->Key() : 0;
    instance.color = material ? material->GetColor() : Color(1.0f);
    instance.emission = material ? material->Emission() : Color(0.0f);
    instance.model = r->ModelMatrix();
  }
}

}  // namespace engine
