#include "platform/render/FrameData.h"

#include "platform/render/FontLibrary.h"

namespace Platform {

std::optional<Rect> FrameData::FindText(std::string_view text) const {
    if (const DrawItem* item = screen.FindText(text)) {
        return item->Bounds();
    }
    return std::nullopt;
}

std::optional<Rect> FrameData::FindTextContaining(std::string_view part) const {
    if (const DrawItem* item = screen.FindTextContaining(part)) {
        return item->Bounds();
    }
    return std::nullopt;
}

const TargetPass* FrameData::PassInto(const Texture& texture) const {
    for (size_t i = 0; i < targetCount; ++i) {
        if (targets[i].target.get() == &texture) {
            return &targets[i];
        }
    }
    return nullptr;
}

std::vector<std::string> FrameData::VisibleTexts() const {
    std::vector<std::string> texts;
    for (const DrawItem& item : screen) {
        if (item.kind == DrawKind::Text && item.visible) {
            texts.push_back(FontLibrary::PlainText(item.text, item.style.richText));
        }
    }
    return texts;
}

} // namespace Platform
