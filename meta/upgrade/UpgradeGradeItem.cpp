/*
 * Fills a grade row and recolours it when its status changes. SetInfo writes the texts, stores the
 * level and the badge flag, then passes the status to UpdateBoughtStatus, which also works alone
 * for a later change because the flag is kept. A press publishes the row itself and changes
 * nothing here.
 */
#include "meta/upgrade/UpgradeGradeItem.h"

#include "platform/base/EnumInfo.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace Veltrane::App::Upgrade {

void UpgradeGradeItem::SetInfo(const std::pair<int32_t, std::string>& config, BoughtStatusType state, bool showLevelBadge) {
    // Stored before UpdateBoughtStatus runs, since that call reads it to show or hide the badge.
    _showLevelBadge = showLevelBadge;
    if (Platform::Text* level = _levelText.Get()) {
        level->SetText("Lv." + std::to_string(config.first));
    }
    if (Platform::Text* description = _descriptionText.Get()) {
        description->SetText(config.second);
    }
    LevelAvailable = config.first;
    UpdateBoughtStatus(state);
}

void UpgradeGradeItem::UpdateBoughtStatus(BoughtStatusType state) {
    const auto found = std::ranges::find(_itemStates, state, &ItemState::State);
    // Leaving here also keeps the badge as it was, not only the colours.
    if (found == _itemStates.end()) {
        Platform::Log::Error(Platform::Format("Can't find state {0}", std::string(Platform::Enums::NameOf(state).value_or(""))));
        return;
    }
    if (Platform::Image* background = _background.Get()) {
        background->SetColor(found->BackgroundColor);
    }
    if (Platform::Image* frame = _frame.Get()) {
        frame->SetColor(found->FrameBackgroundColor);
    }
    if (Platform::Image* decor = _decor.Get()) {
        decor->SetColor(found->DecorColor);
    }
    if (Platform::GameObject* badge = _levelAvailableBadge.Get()) {
        badge->SetActive(_showLevelBadge);
    }
}

void UpgradeGradeItem::OnPointerClick(Platform::PointerEventData&) { _onItemClick.OnNext(this); }

} // namespace Veltrane::App::Upgrade
