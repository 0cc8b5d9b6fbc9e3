/*
 * Answers questions about one recorded frame and decides whether two frames would look alike. Text
 * lookups and pass searches return the first match in draw order, or an empty result when nothing
 * matches.
 */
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
    // Bounded by targetCount because entries past it may be left from earlier frames and must not
    // match.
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
            // Markup is stripped here, so callers compare against the text as displayed.
            texts.push_back(FontLibrary::PlainText(item.text, item.style.richText));
        }
    }
    return texts;
}

bool FrameData::DrawsLike(const FrameData& other) const {
    // Equal counts are required first, which lets the loop below index both target arrays. Passes
    // are compared by position, so the same passes in another order differ.
    if (screenSize != other.screenSize || clearColor != other.clearColor || targetCount != other.targetCount) {
        return false;
    }
    for (size_t i = 0; i < targetCount; ++i) {
        const TargetPass& a = targets[i];
        const TargetPass& b = other.targets[i];
        // A pass that does not clear draws over what it drew before: never the same picture.
        if (!a.clear || !b.clear || a.target != b.target || a.clearColor != b.clearColor || !a.list.DrawsLike(b.list)) {
            return false;
        }
    }
    return screen.DrawsLike(other.screen);
}

} // namespace Platform
