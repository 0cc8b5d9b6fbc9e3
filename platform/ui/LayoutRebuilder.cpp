/*
 * Finds what has to be laid out again, runs the passes over it and answers size queries. Marking
 * climbs to the layout root and queues it with the UiSystem; Rebuild then alternates Calculate,
 * which goes up from the children, with Control, which goes down from the parents. LayoutUtility
 * sits between them: controllers use it to read the sizes that the elements have just calculated.
 * All of these look at enabled, undestroyed components only, through ForEachEnabled.
 */
#include "platform/ui/LayoutRebuilder.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace Platform {

namespace {

// Visits in component order, once per component that has the interface I.
template <class I, class F>
void ForEachEnabled(const GameObject& object, F&& visit) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        if (c.IsDestroyed() || !c.IsActiveAndEnabled()) {
            continue;
        }
        if (I* item = Detail::ComponentCast<I>(&c)) {
            visit(*item);
        }
    }
}

template <class I>
bool HasEnabled(const GameObject& object) {
    bool found = false;
    ForEachEnabled<I>(object, [&](I&) { found = true; });
    return found;
}

} // namespace

bool LayoutRebuilder::HasEnabledGroup(const GameObject& object) { return HasEnabled<ILayoutGroup>(object); }

bool LayoutRebuilder::HasEnabledController(const GameObject& object) { return HasEnabled<ILayoutController>(object); }

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    UiSystem* system = UiSystem::TryCurrent();
    // Marks made during a rebuild are dropped, since the passes move rects themselves and would
    // otherwise queue further work.
    if (!system || system->IsRebuildingLayout() || !rect.Owner() || rect.IsDestroyed()) {
        return;
    }
    RectTransform* root = &rect;
    while (RectTransform* parent = root->ParentRectTransform()) {
        // The climb stops at the first parent without an enabled group, even if a group sits
        // higher up. For a text in a row inside a column under a plain object, the column is
        // queued.
        if (!parent->GetGameObject().ActiveInHierarchy() || !HasEnabledGroup(parent->GetGameObject())) {
            break;
        }
        root = parent;
    }
    // Nothing lays this rect out and it lays out nothing itself. Had the climb moved up, the root
    // would be known to have a group.
    if (root == &rect && !HasEnabledController(rect.GetGameObject())) {
        return;
    }
    system->QueueLayoutRebuild(*root);
}

// Starts at this rect without climbing, so groups above it do not adjust to its new size.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    if (UiSystem* system = UiSystem::TryCurrent()) {
        system->AsLayoutRebuild([&] { Rebuild(rect); });
    } else {
        Rebuild(rect);
    }
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
    if (!root.Owner() || root.IsDestroyed() || !root.GetGameObject().ActiveInHierarchy()) {
        return;
    }
    // The order matters: widths must be applied before the vertical calculation, or heights that
    // depend on them would use the old widths.
    Calculate(root, true);
    Control(root, true);
    Calculate(root, false);
    Control(root, false);
}

void LayoutRebuilder::Calculate(RectTransform& rect, bool horizontal) {
    GameObject& object = rect.GetGameObject();
    if (!object.ActiveInHierarchy()) {
        return;
    }
    const bool relevant = HasEnabled<ILayoutElement>(object) || HasEnabledGroup(object);
    if (!relevant) {
        // Below an element that takes no part, layouts are roots of their own.
        return;
    }
    // Children go first because a group adds up its children's values in its own calculation.
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (auto* child = Detail::ComponentCast<RectTransform>(&object.GetChild(i).GetTransform())) {
            Calculate(*child, horizontal);
        }
    }
    ForEachEnabled<ILayoutElement>(object, [horizontal](ILayoutElement& e) {
        if (horizontal) {
            e.CalculateLayoutInputHorizontal();
        } else {
            e.CalculateLayoutInputVertical();
        }
    });
}

void LayoutRebuilder::Control(RectTransform& rect, bool horizontal) {
    GameObject& object = rect.GetGameObject();
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // Records whether this object has a controller; without one the descent ends here and the
    // subtree keeps its rects.
    bool any = false;
    auto run = [horizontal](ILayoutController& c) {
        if (horizontal) {
            c.SetLayoutHorizontal();
        } else {
            c.SetLayoutVertical();
        }
    };
    // Fitters of the object first (they size it), then its groups (they use that size).
    ForEachEnabled<ILayoutSelfController>(object, [&](ILayoutSelfController& c) {
        any = true;
        run(c);
    });
    ForEachEnabled<ILayoutController>(object, [&](ILayoutController& c) {
        // Self controllers are ILayoutControllers too and already ran above; this check keeps them
        // from running twice.
        if (dynamic_cast<ILayoutSelfController*>(&c) == nullptr) {
            any = true;
            run(c);
        }
    });
    if (!any) {
        return;
    }
    // Children come after this object's controllers, so nested groups divide the size they have
    // just been given.
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (auto* child = Detail::ComponentCast<RectTransform>(&object.GetChild(i).GetTransform())) {
            Control(*child, horizontal);
        }
    }
}

namespace LayoutUtility {

namespace {

// Picks one value from all the object's elements: the highest priority wins, and the largest value
// among equals. A group giving 80 at priority 0 loses to a LayoutElement giving 50 at priority 1,
// while 80 and 120 at equal priority give 120.
float Value(const RectTransform& rect, float (ILayoutElement::*getter)() const, float fallback) {
    float best = fallback;
    int bestPriority = -1000000;
    bool found = false;
    ForEachEnabled<ILayoutElement>(rect.GetGameObject(), [&](const ILayoutElement& e) {
        const float v = (e.*getter)();
        // An unset value drops out before priorities are compared, so it cannot hide a
        // lower-priority element that has one.
        if (v < 0.0f) {
            return;
        }
        const int priority = e.LayoutPriority();
        // The first value found replaces the fallback even if it is smaller or its priority is
        // extremely low.
        if (!found || priority > bestPriority) {
            best = v;
            bestPriority = priority;
            found = true;
        } else if (priority == bestPriority && v > best) {
            best = v;
        }
    });
    return best;
}

} // namespace

float GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Value(rect, &ILayoutElement::MinWidth, 0.0f) : Value(rect, &ILayoutElement::MinHeight, 0.0f);
}

float GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred =
        axis == 0 ? Value(rect, &ILayoutElement::PreferredWidth, 0.0f) : Value(rect, &ILayoutElement::PreferredHeight, 0.0f);
    // Min and preferred may come from different components, so preferred can start out lower: 40
    // with a min of 60 becomes 60.
    return std::max(preferred, GetMinSize(rect, axis));
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Value(rect, &ILayoutElement::FlexibleWidth, 0.0f) : Value(rect, &ILayoutElement::FlexibleHeight, 0.0f);
}

bool IgnoresLayout(const RectTransform& rect) {
    bool ignore = false;
    // One enabled ignorer that says yes is enough; others cannot overrule it.
    ForEachEnabled<ILayoutIgnorer>(rect.GetGameObject(), [&](const ILayoutIgnorer& i) { ignore = ignore || i.IgnoreLayout(); });
    return ignore;
}

} // namespace LayoutUtility

} // namespace Platform
