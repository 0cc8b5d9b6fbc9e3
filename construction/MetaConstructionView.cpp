/*
 * Turns construction steps into what the scene shows: the model, its dissolve material and the
 * label with the missing points. VisualizeStep picks the handler by the step's type and reports
 * the end through the step's Visualizing property. InitializeConstruction has to come first, since
 * it stores the fullness and price that the later steps, the dissolve share and the label work
 * from. Construct has to run before an upgrade, which needs the tween engine.
 */
#include "construction/MetaConstructionView.h"

#include "construction/LocationsData.h"
#include "platform/anim/TweenAwait.h"
#include "platform/async/Waits.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/LogService.h"
#include "platform/base/Maths.h"
#include "platform/scene/GameObject.h"

namespace Veltrane::Meta {

void MetaConstructionView::Construct(Platform::Id<"MetaCameraId", Platform::Ref<Platform::Camera>> metaCamera,
                                     Platform::TweenEngine& tweens) {
    _metaCamera = metaCamera.value;
    _tweens = &tweens;
}

// Takes the step by value, so the coroutine keeps it alive while Upgrade, which holds only a
// reference, waits for its tween.
Platform::Task<> MetaConstructionView::VisualizeStep(std::shared_ptr<ConstructionStep> step) {
    if (auto initialize = std::dynamic_pointer_cast<InitializeConstructionStep>(step)) {
        InitializeConstruction(*initialize);
    } else if (auto next = std::dynamic_pointer_cast<InitializeNextConstructionStep>(step)) {
        InitializeNextConstruction(*next);
    } else if (auto upgrade = std::dynamic_pointer_cast<UpgradeConstructionStep>(step)) {
        co_await Upgrade(*upgrade);
    } else if (auto complete = std::dynamic_pointer_cast<::Veltrane::Meta::CompleteConstructionStep>(step)) {
        CompleteConstructionStep(*complete);
    }
    if (ConstructionStep::Source source = step->Visualizing.Value()) {
        source->TrySetResult(true);
    }
    // The change to null is what MetaLocationController waits for after a completion step, so it
    // comes last, when the step has been shown.
    step->Visualizing.SetValue(nullptr);
}

// With a price of 10, fullness 0 hides the model, 4 shows it with the label "6", and 10 shows it
// without a label. The current construction gets the model, the dissolve material and the label
// whatever its fullness.
void MetaConstructionView::InitializeConstruction(const InitializeConstructionStep& step) {
    const int32_t fullness = step.MetaConstructionInfo ? step.MetaConstructionInfo->Fullness : 0;
    Platform::Log::Debug(Platform::Format("InitializeConstructionStep {0}", fullness));
    _currentFullness = _targetFullness = fullness;
    _price = step.Price;
    ShowModel(true);
    ShowText(false);
    const bool current = step.LocationsData && step.LocationsData->CurrentConstruction &&
                         step.LocationsData->CurrentConstruction->ConstructionType == ConstructionType();
    if (fullness <= 0) {
        // A construction not started yet is hidden, unless it is the one being built.
        ShowModel(current);
    } else if (fullness < _price) {
        ShowText(true);
    }
    if (current) {
        AddDissolveMaterial();
        SetProgression(static_cast<float>(_currentFullness));
        ShowText(true);
    }
    LookAtCamera();
    UpdateConstructionPoints();
}

// Reuses the fullness and price stored by InitializeConstruction; the step itself is not read, and
// the label keeps the number written earlier.
void MetaConstructionView::InitializeNextConstruction(const InitializeNextConstructionStep&) {
    Platform::Log::Debug(Platform::Format("InitializeNextConstruction {0}", _currentFullness));
    ShowModel(true);
    ShowText(true);
    AddDissolveMaterial();
    SetProgression(static_cast<float>(_currentFullness));
}

Platform::Task<> MetaConstructionView::Upgrade(const UpgradeConstructionStep& step) {
    // Fewer than two materials means the dissolve pair is not in place, and SetProgression would
    // write to the construction's own material.
    if (_mesh && _mesh->MaterialCount() <= 1) {
        ShowModel(true);
        AddDissolveMaterial();
    }
    const float from = static_cast<float>(_currentFullness);
    _targetFullness = step.MetaConstructionInfo ? step.MetaConstructionInfo->Fullness : _currentFullness;
    Platform::Log::Debug(Platform::Format("Start IsUpgradeVisualizing {0}__{1}", from, _targetFullness));
    Platform::Tween tween =
        _tweens->Value<float>(from, static_cast<float>(_targetFullness), 0.0125f, [this](float value) { SetProgression(value); });
    tween.SetUnscaled(true);
    co_await Platform::AwaitTween(tween, DestroyToken());
    Platform::Log::Debug(Platform::Format("Finish IsUpgradeVisualizing {0}__{1}", _currentFullness, _targetFullness));
    // Moved on only after the tween: with a price of 10 and fullness going from 4 to 5, the share
    // glides from 0.4 to 0.5 first, then the label changes from 6 to 5.
    _currentFullness = _targetFullness;
    UpdateConstructionPoints();
}

void MetaConstructionView::CompleteConstructionStep(const ::Veltrane::Meta::CompleteConstructionStep&) {
    ShowText(false);
    RemoveDissolveMaterial();
    Platform::LogService::Status(std::string(Platform::Enums::TextOf(ConstructionType()).value_or("none")) + "_VisualizingCompleted");
}

void MetaConstructionView::AddDissolveMaterial() {
    Platform::MeshRenderer* mesh = _mesh.Get();
    if (mesh == nullptr || !_dissolveMaterial) {
        return;
    }
    const auto& materials = mesh->SharedMaterials();
    // A second call changes nothing, so slot 1 keeps the construction's own material for
    // RemoveDissolveMaterial.
    if (materials.size() >= 2 && materials.front() == _dissolveMaterial) {
        return;
    }
    std::shared_ptr<Platform::Material> own = mesh->SharedMaterial();
    // Slot 0 takes the material that SetProgression drives, slot 1 a copy of the own one, or a new
    // material when the mesh has none.
    mesh->SetSharedMaterials({_dissolveMaterial, own ? own->Copy() : Platform::Material::Create()});
}

// Leaves a copy of slot 1 as the only material. A mesh with fewer than two is not touched, so a
// repeated call has no effect.
void MetaConstructionView::RemoveDissolveMaterial() {
    Platform::MeshRenderer* mesh = _mesh.Get();
    if (mesh == nullptr || mesh->MaterialCount() < 2) {
        return;
    }
    mesh->SetSharedMaterials({mesh->SharedMaterials()[1]->Copy()});
}

void MetaConstructionView::SetProgression(float value) {
    Platform::MeshRenderer* mesh = _mesh.Get();
    if (mesh == nullptr || mesh->MaterialCount() == 0) {
        return;
    }
    // Prices are checked when the config loads; a 0 would divide by zero.
    const float share = _price > 0 ? value / static_cast<float>(_price) : 1.0f;
    Platform::Log::Debug("Current Value: " + Platform::Format("{0}", share));
    mesh->SharedMaterials()[0]->SetFloat("_Amount", share);
}

void MetaConstructionView::UpdateConstructionPoints() {
    if (Platform::Text* text = _constructionPointsText.Get()) {
        text->SetText(std::to_string(_price - _currentFullness));
    }
}

void MetaConstructionView::LookAtCamera() {
    if (!_metaCamera || !_constructionPointsText) {
        return;
    }
    StartTask(LookAtCameraAsync());
}

Platform::Task<> MetaConstructionView::LookAtCameraAsync() {
    co_await Platform::NextFrame(DestroyToken());
    // Both references are looked up after the wait, as the camera or the label can be gone by
    // then.
    Platform::Camera* camera = _metaCamera.Get();
    Platform::Text* text = _constructionPointsText.Get();
    if (camera == nullptr || text == nullptr) {
        co_return;
    }
    // The label's world canvas turns as a whole.
    Platform::Transform* face = text->GetTransform().Parent() != nullptr ? text->GetTransform().Parent() : &text->GetTransform();
    const Platform::Transform& eye = camera->GetTransform();
    // Uses the camera's own forward direction, not the line from camera to label, so the label
    // stays parallel to the picture plane wherever it stands.
    face->SetRotation(Platform::Maths::LookRotation(eye.Forward(), eye.Up()));
}

bool MetaConstructionView::IsModelShown() const {
    const Platform::MeshRenderer* mesh = _mesh.Get();
    return mesh != nullptr && mesh->GetGameObject().ActiveSelf();
}

// Asks the whole hierarchy because ShowText switches the label's parent when there is one, which
// leaves the text's own flag unchanged.
bool MetaConstructionView::IsTextShown() const {
    const Platform::Text* text = _constructionPointsText.Get();
    return text != nullptr && text->GetGameObject().ActiveInHierarchy();
}

void MetaConstructionView::ShowModel(bool shown) {
    if (Platform::MeshRenderer* mesh = _mesh.Get()) {
        mesh->GetGameObject().SetActive(shown);
    }
}

void MetaConstructionView::ShowText(bool shown) {
    if (Platform::Text* text = _constructionPointsText.Get()) {
        Platform::Transform* canvas = text->GetTransform().Parent();
        (canvas != nullptr ? canvas->GetGameObject() : text->GetGameObject()).SetActive(shown);
    }
}

} // namespace Veltrane::Meta
