/*
 * Keeps a caller-owned list of stat rows in step with a parameter list, and works out how far a
 * selector slides to show one cell. Filling runs in a fixed order: trim the surplus, create what
 * is missing, then write each entry into the row of the same index.
 */
#include "meta/equipment/EquipmentParameterRows.h"

#include "platform/base/EnumInfo.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"

#include <algorithm>

namespace Veltrane::App::Equipment {

void EquipmentParameterRows::Fill(std::vector<Platform::Ref<Upgrade::UpgradeParameterItem>>& rows, Platform::RectTransform* root,
                                  const std::string& rowTemplate, const IconsConfig& iconsConfig, Platform::AssetLoader* assets,
                                  const EquipmentController::ParamsStrings& parameters) {
    // With 5 rows and 3 parameters this removes indices 4 and 3. A row whose object is already
    // gone is only popped.
    while (rows.size() > parameters.size()) {
        if (Upgrade::UpgradeParameterItem* last = rows.back().Get()) {
            last->GetGameObject().Destroy();
        }
        rows.pop_back();
    }
    // Trimming comes first, so a null root still drops the surplus; the rows left keep their
    // previous content.
    if (root == nullptr) {
        return;
    }
    for (size_t i = 0; i < parameters.size(); ++i) {
        // A dead reference inside the list is replaced at its own index, which keeps row i paired
        // with parameter i.
        if (i >= rows.size() || rows[i].Get() == nullptr) {
            auto& row =
                root->GetGameObject().GetEngine().Prefabs().Instantiate<Upgrade::UpgradeParameterItem>(rowTemplate, &root->GetGameObject());
            if (i >= rows.size()) {
                rows.emplace_back(&row);
            } else {
                rows[i] = &row;
            }
        }
        const auto& [type, value] = parameters[i];
        // A type with no text gets an empty name.
        rows[i].Get()->Initialize(iconsConfig.GetParametersIconConfig(type).BaseIcon.Resolve(assets),
                                  std::string(Platform::Enums::TextOf(type).value_or("")), value);
    }
}

void EquipmentParameterRows::ScrollTo(float cellX, Platform::RectTransform& selectorRoot, Platform::ScrollRect& scrollRect) {
    // Content 900 wide in a 300 viewport gives 600: a cell at 200 moves the root to -200, one at
    // 750 stops at -600. Content narrower than the viewport gives 0, which also keeps the clamp
    // bounds in order.
    const float max = std::max(0.0f, selectorRoot.Size().x - scrollRect.Viewport().Size().x);
    selectorRoot.SetAnchoredPosition({std::clamp(-cellX, -max, 0.0f), selectorRoot.AnchoredPosition().y});
}

} // namespace Veltrane::App::Equipment
