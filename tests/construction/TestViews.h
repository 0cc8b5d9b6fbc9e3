#pragma once

// A construction view built as the host's templates build it (a model, a label on a world
// canvas), injected by hand; shared by the tests and the benchmark.

#include "construction/MetaConstructionView.h"
#include "platform/anim/TweenEngine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

#include <memory>

namespace ConstructionTests {

using CameraId = Platform::Id<"MetaCameraId", Platform::Ref<Platform::Camera>>;

inline Veltrane::Meta::MetaConstructionView& MakeView(Platform::GameObject& object, Veltrane::Meta::ConstructionType type,
                                                      Platform::Camera& camera, std::shared_ptr<Platform::Material> dissolve) {
    auto& view = object.AddComponent<Veltrane::Meta::MetaConstructionView>();
    view._constructionType = type;
    view._dissolveMaterial = std::move(dissolve);
    auto& mesh = object.CreateChild("Model").AddComponent<Platform::MeshRenderer>();
    mesh.SetSharedMaterial(Platform::Material::Create("Default", "Own"));
    view._mesh = &mesh;
    Platform::GameObject& points = object.CreateChild("Points");
    points.AddComponent<Platform::Canvas>().SetRenderMode(Platform::CanvasRenderMode::WorldSpace);
    view._constructionPointsText = &points.CreateChild("Label").AddComponent<Platform::Text>();
    view.Construct(CameraId{Platform::Ref<Platform::Camera>(&camera)}, Platform::TweenEngine::Current());
    return view;
}

} // namespace ConstructionTests
