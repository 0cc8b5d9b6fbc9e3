#pragma once

#include "gamedata/configs/IconsConfig.h"
#include "meta/equipment/EquipmentController.h"
#include "meta/upgrade/UpgradeParameterItem.h"
#include "platform/io/AssetLoader.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <string>
#include <vector>

namespace Veltrane::App::Equipment {

// The parameter rows of the guns window and the skins panel, kept in place between items: the
// surplus goes from the end, missing rows are made from the template, every row takes its entry.
struct EquipmentParameterRows {
    static void Fill(std::vector<Platform::Ref<Upgrade::UpgradeParameterItem>>& rows, Platform::RectTransform* root,
                     const std::string& rowTemplate, const IconsConfig& iconsConfig, Platform::AssetLoader* assets,
                     const EquipmentController::ParamsStrings& parameters);

    // Scrolls a horizontal selector so the cell at `index` comes to its left edge, within the content.
    template <class TItem>
    static void ScrollToItemRight(const std::vector<TItem*>& items, size_t index, Platform::RectTransform* selectorRoot,
                                  Platform::ScrollRect* scrollRect) {
        if (index >= items.size() || items[index] == nullptr || selectorRoot == nullptr || scrollRect == nullptr) {
            return;
        }
        ScrollTo(items[index]->GetTransform().LocalPosition().x, *selectorRoot, *scrollRect);
    }

private:
    static void ScrollTo(float cellX, Platform::RectTransform& selectorRoot, Platform::ScrollRect& scrollRect);
};

} // namespace Veltrane::App::Equipment
