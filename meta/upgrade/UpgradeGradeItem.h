#pragma once

#include "gamedata/vocabularies/BoughtStatusType.h"
#include "platform/base/Color.h"
#include "platform/base/TypeName.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Veltrane::App::Upgrade {

using Types::BoughtStatusType;

// One grade row of an upgrade popup: its required player level, its own bonus text, and the
// colours of its status (bought, buyable now, or not). A press is published; the popup decides
// what it means.
class UpgradeGradeItem final : public Platform::Component, public Platform::IPointerClickHandler {
public:
    MG_TYPE_NAME(UpgradeGradeItem, "Veltrane.App.Upgrade");

    // The colours of one status.
    struct ItemState {
        BoughtStatusType State = BoughtStatusType::Dismiss;
        Platform::Color FrameBackgroundColor;
        Platform::Color DecorColor;
        Platform::Color BackgroundColor;
    };

    // Authored.
    Platform::Ref<Platform::Text> _levelText;
    Platform::Ref<Platform::Text> _descriptionText;
    Platform::Ref<Platform::Image> _background;
    Platform::Ref<Platform::Image> _frame;
    Platform::Ref<Platform::Image> _decor;
    Platform::Ref<Platform::GameObject> _levelAvailableBadge;
    std::vector<ItemState> _itemStates;

    // (required level, text): "Lv." and the level, the text, the status colours; the level badge
    // shows when `showLevelBadge`.
    void SetInfo(const std::pair<int32_t, std::string>& config, BoughtStatusType state, bool showLevelBadge);
    // The first authored colours of the status; none logs "Can't find state" and changes nothing.
    void UpdateBoughtStatus(BoughtStatusType state);

    void OnPointerClick(Platform::PointerEventData& data) override;
    const Platform::Subject<UpgradeGradeItem*>& OnItemClick() const noexcept { return _onItemClick; }

    // The row's own rectangle (for scrolling it into view).
    Platform::RectTransform* Rect() const { return GetComponent<Platform::RectTransform>(); }
    int32_t LevelAvailable = 0;
    bool ShowsLevelBadge() const noexcept { return _showLevelBadge; }
    Platform::Text* LevelText() const { return _levelText.Get(); }
    Platform::Text* DescriptionText() const { return _descriptionText.Get(); }

private:
    bool _showLevelBadge = false;
    Platform::Subject<UpgradeGradeItem*> _onItemClick;
};

} // namespace Veltrane::App::Upgrade
