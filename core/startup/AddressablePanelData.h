#pragma once

#include "platform/base/TypeName.h"
#include "platform/io/AssetReference.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Veltrane::Core {

// Where a feature's panel comes from: its template's asset reference and the transform it is
// created under. Bound once per panel class under the class's simple name (CoreExtension::
// BindPanel); the feature injects it and hands both members to LoadPanel.
struct AddressablePanelData {
    MG_TYPE_NAME(AddressablePanelData, "Veltrane.Core");

    Platform::Ref<Platform::Transform> Root;
    Platform::AssetReference AssetReference;

    AddressablePanelData(Platform::AssetReference assetReference, Platform::Ref<Platform::Transform> root)
        : Root(std::move(root)), AssetReference(std::move(assetReference)) {}
};

} // namespace Veltrane::Core
