/*
 * Draws one texture over the element's placed rect, and can resize the element to the texture's
 * size scaled by the UV extent.
 */
#include "platform/ui/RawImage.h"

#include "platform/ui/UiSystem.h"

namespace Platform {

void RawImage::SetNativeSize() {
    if (!_texture) {
        return;
    }
    RectTransform& rect = GetRectTransform();
    // With the anchors together, the size delta set next is the whole size.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta(glm::vec2(_texture->Size()) * glm::vec2(_uv.width, _uv.height));
}

void RawImage::Populate(DrawList& list, const UiDrawContext& context) {
    const ScreenPlacement placement = Place(GetRectTransform().GetRect(), context);
    DrawItem& item = list.AddTexture(placement.rect, _texture, DrawColor(context));
    item.uv = _uv;
    if (const auto& material = GetMaterial()) {
        DrawList::ApplyMaterial(item, *material);
    }
    Finish(item, placement);
}

} // namespace Platform
