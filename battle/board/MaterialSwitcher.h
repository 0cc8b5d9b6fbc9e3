/*
 * Declares a component with two authored looks, each a material paired with a sorting order.
 * Switch picks between them and acts on the renderer that Awake stored, so Awake has to come
 * first.
 */
#pragma once

#include "platform/base/TypeName.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace Platform {
class MeshRenderer;
} // namespace Platform

namespace Veltrane::App::Scenes::Game {

// Swaps its object's mesh renderer between two materials and sorting orders, for authored scene
// events.
class MaterialSwitcher final : public Platform::Component {
public:
    MG_TYPE_NAME(MaterialSwitcher, "Veltrane.App.Scenes.Game");

    void Switch(bool isNormal);

    const std::string& ID() const noexcept { return _id; }
    const std::shared_ptr<Platform::Material>& FirstMaterial() const noexcept { return _firstMaterial; }
    const std::shared_ptr<Platform::Material>& SecondMaterial() const noexcept { return _secondMaterial; }

    // Authored.
    std::string _id = "state_1";
    // Switch(true) applies this one with _normalSortingOrder; Switch(false) applies
    // _secondMaterial with _targetSortingOrder.
    std::shared_ptr<Platform::Material> _firstMaterial;
    std::shared_ptr<Platform::Material> _secondMaterial;
    int _normalSortingOrder = 0;
    int _targetSortingOrder = 0;

protected:
    void Awake() override;

private:
    // Set in Awake and held as a Ref, so Switch can tell when the renderer is gone.
    Platform::Ref<Platform::MeshRenderer> _meshRenderer;
};

} // namespace Veltrane::App::Scenes::Game
