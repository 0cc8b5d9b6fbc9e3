/*
 * Shows a long list with just the cells in view, reusing the others through pools keyed by
 * template. ReloadData reads the sizes from the source, Resize turns them into start offsets and a
 * container size, and RefreshVisible finds the visible range, recycles what left it and asks the
 * source for what entered. Scroller events, direct positioning and jumps all end in
 * RefreshVisible. A looping list lays its data out three times, and WrapLoop shifts the position
 * by whole copies. Sizes must be loaded before Resize, and the starts computed before anything is
 * placed.
 */
#include "platform/ui/RecyclingListView.h"

#include "platform/anim/SceneTweens.h"
#include "platform/anim/TweenEngine.h"
#include "platform/base/Exceptions.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabRegistry.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Platform {

RecyclingListView::~RecyclingListView() = default;

ScrollRect& RecyclingListView::Scroller() const {
    // The cached scroller counts only while it sits on this same object; otherwise it is looked up
    // again.
    if (ScrollRect* scroller = _scroller.Get(); scroller != nullptr && scroller->Owner() == Owner()) {
        return *scroller;
    }
    ScrollRect* scroller = GetComponent<ScrollRect>();
    _scroller = scroller != nullptr ? Ref<ScrollRect>(*scroller) : Ref<ScrollRect>();
    return *scroller;
}

RectTransform& RecyclingListView::Container() const {
    if (RectTransform* c = _container.Get()) {
        return *c;
    }
    throw InvalidOperationException("The list '" + GetGameObject().Name() + "' has no container");
}

void RecyclingListView::Awake() {
    ScrollRect& scroller = Scroller();
    // Order matters: the content must exist before _container refers to it, and SetOrientation
    // returns early while _container is empty.
    if (!scroller.Content()) {
        GameObject& container = GetGameObject().CreateChild("Container");
        scroller.SetContent(&container.AddComponent<RectTransform>());
    }
    _container = Ref<RectTransform>(scroller.Content());
    SetOrientation(_orientation);
    _scrollerChanged = scroller.OnValueChanged().Subscribe([this](const glm::vec2&) { OnScrollerChanged(); });
    // A drag takes over from a running jump, and stopping the jump also runs its completion
    // callback.
    _dragStarted = scroller.OnDragStarted().Subscribe([this] { StopTween(); });
}

void RecyclingListView::OnDestroy() {
    StopTween();
    // Both subscriptions call back into this list through a captured pointer, so they end with it.
    _scrollerChanged.Dispose();
    _dragStarted.Dispose();
}

void RecyclingListView::SetOrientation(ListOrientation orientation) {
    _orientation = orientation;
    // No real count equals -1, so the next RefreshVisible cannot take its unchanged-view exit.
    _shownCount = -1;
    RectTransform* container = _container.Get();
    if (!container || !Owner()) {
        return;
    }
    ScrollRect& scroller = Scroller();
    const bool vertical = orientation == ListOrientation::Vertical;
    scroller.SetVertical(vertical);
    scroller.SetHorizontal(!vertical);
    if (vertical) {
        // Pinned to the viewport's top with the pivot on the top edge, so an anchored y of 0 shows
        // the start of the list and a growing y scrolls forward.
        container->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        container->SetPivot({0.5f, 1.0f});
        container->SetSizeDelta({0.0f, TotalSize()});
    } else {
        container->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        container->SetPivot({0.0f, 0.5f});
        container->SetSizeDelta({TotalSize(), 0.0f});
    }
    container->SetAnchoredPosition({0.0f, 0.0f});
}

// ---- layout

int RecyclingListView::LaidOutCount() const noexcept { return static_cast<int>(_sizes.size()) * (_loop ? 3 : 1); }

// Takes indices outside the list too: below zero, or in an empty list, it gives the leading
// padding; past the end it gives the point where the last cell stops.
float RecyclingListView::CellStart(int cellIndex) const {
    if (cellIndex < 0 || _starts.empty()) {
        return _paddingStart;
    }
    if (cellIndex >= static_cast<int>(_starts.size())) {
        return TotalSize() - _paddingEnd;
    }
    return _starts[static_cast<size_t>(cellIndex)];
}

float RecyclingListView::CellSize(int cellIndex) const {
    if (_sizes.empty()) {
        return 0.0f;
    }
    const int n = static_cast<int>(_sizes.size());
    // Folds a laid-out index onto the data, negative ones included: with three cells, 7 gives 1
    // and -1 gives (-1 + 3) % 3 = 2.
    return _sizes[static_cast<size_t>(((cellIndex % n) + n) % n)];
}

float RecyclingListView::TotalSize() const {
    if (_starts.empty()) {
        return _paddingStart + _paddingEnd;
    }
    const int last = static_cast<int>(_starts.size()) - 1;
    // The spacing follows a cell only when another comes after it, so none is added behind the
    // last one.
    return _starts.back() + CellSize(last) + _paddingEnd;
}

float RecyclingListView::ViewportSize() const {
    const Rect r = Scroller().Viewport().GetRect();
    return _orientation == ListOrientation::Vertical ? r.height : r.width;
}

float RecyclingListView::ScrollSize() const { return std::max(0.0f, TotalSize() - ViewportSize()); }

void RecyclingListView::Resize() {
    _shownCount = -1;
    _starts.clear();
    const int count = LaidOutCount();
    _starts.reserve(static_cast<size_t>(count));
    // With leading padding 5, spacing 10 and three cells of 100, the starts are 5, 115 and 225.
    float position = _paddingStart;
    for (int k = 0; k < count; ++k) {
        _starts.push_back(position);
        position += CellSize(k) + _spacing;
    }
    // Must follow the loop, because TotalSize reads the starts just filled in.
    if (RectTransform* container = _container.Get()) {
        if (_orientation == ListOrientation::Vertical) {
            container->SetSizeDelta({0.0f, TotalSize()});
        } else {
            container->SetSizeDelta({TotalSize(), 0.0f});
        }
    }
}

// ---- scroll position

float RecyclingListView::ScrollPosition() const {
    const RectTransform* container = _container.Get();
    if (!container) {
        return 0.0f;
    }
    const glm::vec2 p = container->AnchoredPosition();
    // Horizontal content moves left as the list advances, so the sign is flipped to make positions
    // grow forward in both orientations.
    return _orientation == ListOrientation::Vertical ? p.y : -p.x;
}

void RecyclingListView::SetScrollPosition(float position) {
    // A looping list is not clamped; WrapLoop brings its position back into range instead.
    if (!_loop) {
        position = std::clamp(position, 0.0f, ScrollSize());
    }
    RectTransform* container = _container.Get();
    if (!container) {
        return;
    }
    // While this is set, OnScrollerChanged ignores events, so moving the container here does not
    // refresh and notify a second time.
    _settingPosition = true;
    const glm::vec2 current = container->AnchoredPosition();
    container->SetAnchoredPosition(_orientation == ListOrientation::Vertical ? glm::vec2(current.x, position)
                                                                             : glm::vec2(-position, current.y));
    _settingPosition = false;
    // A wrap in the middle of a jump would pull the position away from the values the tween is
    // stepping through. The jump's end listener wraps once it is over.
    if (!_tween.IsActive()) {
        WrapLoop();
    }
    RefreshVisible();
    _onScrolled.OnNext(ScrollPosition());
}

float RecyclingListView::NormalizedScrollPosition() const {
    const float size = ScrollSize();
    // Content that fits the viewport has nothing to scroll, so the division is skipped and the
    // result is 0.
    return size > 0.0f ? std::clamp(ScrollPosition() / size, 0.0f, 1.0f) : 0.0f;
}

void RecyclingListView::OnScrollerChanged() {
    if (_settingPosition) {
        return;
    }
    // A drag or a jump in progress is left unwrapped, so the position is not shifted by a copy
    // underneath it.
    if (!_tween.IsActive() && !Scroller().IsDragging()) {
        WrapLoop();
    }
    RefreshVisible();
    _onScrolled.OnNext(ScrollPosition());
}

void RecyclingListView::WrapLoop() {
    if (!_loop || _sizes.empty()) {
        return;
    }
    const int n = static_cast<int>(_sizes.size());
    // Length of one copy including the gap to the next. Three cells of 100 with spacing 10 give
    // 330, and positions are then kept between 330 and 660: 300 becomes 630 and 700 becomes 370.
    const float copy = CellStart(n) - CellStart(0);
    // With a zero step the loops below could run forever.
    if (copy <= 0.0f) {
        return;
    }
    float p = ScrollPosition();
    const float before = p;
    while (p < copy) {
        p += copy;
    }
    while (p > copy * 2.0f) {
        p -= copy;
    }
    if (p != before) {
        RectTransform& container = Container();
        const glm::vec2 current = container.AnchoredPosition();
        _settingPosition = true;
        container.SetAnchoredPosition(_orientation == ListOrientation::Vertical ? glm::vec2(current.x, p) : glm::vec2(-p, current.y));
        _settingPosition = false;
    }
}

bool RecyclingListView::IsScrolling() const { return _tween.IsActive() || Scroller().IsMoving(); }

bool RecyclingListView::ScrollingEnabled() const { return Scroller().IsEnabled(); }

void RecyclingListView::SetScrollingEnabled(bool enabled) { Scroller().SetEnabled(enabled); }

// ---- cells

ListCellView& RecyclingListView::GetCellView(std::string_view templateKey) {
    auto pool = _pools.find(templateKey);
    if (pool != _pools.end()) {
        // Pooled references may point to cells destroyed since; those are popped and dropped until
        // a live one turns up.
        while (!pool->second.empty()) {
            Ref<ListCellView> ref = pool->second.back();
            pool->second.pop_back();
            if (ListCellView* cell = ref.Get()) {
                // A new life: whatever still holds the cell's last use sees it as gone.
                cell->GetGameObject().RenewGeneration();
                if (cell->GetGameObject().Parent() != &Container().GetGameObject()) {
                    cell->GetGameObject().SetParent(&Container().GetGameObject(), false);
                }
                cell->GetGameObject().SetActive(true);
                return *cell;
            }
        }
    }
    GameObject& object = GetGameObject().GetEngine().Prefabs().Instantiate(templateKey, &Container().GetGameObject());
    ListCellView* cell = object.GetComponent<ListCellView>();
    if (!cell) {
        // The new object is removed before the throw, so a failed request leaves nothing under the
        // container.
        object.Destroy();
        throw InvalidOperationException("The template '" + std::string(templateKey) + "' has no ListCellView");
    }
    // Recycle files the cell under this key, so it must match the key used for the lookup above.
    cell->_identifier = std::string(templateKey);
    return *cell;
}

// Uses the cell's own identifier first and its object's template key second; with neither there is
// no pool or prefab to draw from, hence the throw.
ListCellView& RecyclingListView::GetCellView(const ListCellView& templateCell) {
    std::string key = templateCell.CellIdentifier();
    if (key.empty()) {
        key = templateCell.GetGameObject().TemplateKey();
    }
    if (key.empty()) {
        throw InvalidOperationException("The cell '" + templateCell.GetGameObject().Name() + "' was not made from a template");
    }
    return GetCellView(key);
}

void RecyclingListView::Place(ListCellView& cell, int cellIndex) {
    RectTransform& rect = cell.Rect();
    const float start = CellStart(cellIndex);
    const float size = CellSize(cellIndex);
    if (_orientation == ListOrientation::Vertical) {
        rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect.SetPivot({0.5f, 1.0f});
        rect.SetSizeDelta({0.0f, size});
        // Local y points up, so a cell starting 110 into the list sits at -110.
        rect.SetAnchoredPosition({0.0f, -start});
    } else {
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        rect.SetPivot({0.0f, 0.5f});
        rect.SetSizeDelta({size, 0.0f});
        rect.SetAnchoredPosition({start, 0.0f});
    }
}

void RecyclingListView::Recycle(ListCellView& cell) {
    // Leaves the active list before the object is deactivated, and takes entries of dead cells
    // along.
    std::erase_if(_active, [&](const Active& a) { return a.cell.Get() == &cell || !a.cell.Get(); });
    cell._active = false;
    const Ref<ListCellView> ref(cell);
    if (!cell.IsDestroyed()) {
        cell.GetGameObject().SetActive(false);
    }
    // Looked up again through the reference, so a cell destroyed by now is neither pooled nor
    // announced. Listeners hear of the hiding after the cell is back in its pool.
    if (ListCellView* still = ref.Get()) {
        _pools[still->_identifier].push_back(ref);
        _onVisibility.OnNext({still, false});
    }
}

void RecyclingListView::RecycleAll() {
    // Iterates over a copy because Recycle erases from _active.
    std::vector<Active> shown = _active;
    for (const Active& a : shown) {
        if (ListCellView* cell = a.cell.Get()) {
            Recycle(*cell);
        }
    }
    _active.clear();
    _firstShown = _lastShown = -1;
    _shownCount = -1;
}

void RecyclingListView::RefreshVisible(bool force) {
    // Calls to the source and visibility listeners happen during a refresh and may scroll the
    // list; the flag turns such nested refreshes into no-ops.
    if (_refreshing || !_container.Get()) {
        return;
    }
    std::erase_if(_active, [](const Active& a) { return !a.cell.Get(); });
    const int count = LaidOutCount();
    if (!_source || count == 0) {
        RecycleAll();
        return;
    }
    const float p = ScrollPosition();
    const float view = ViewportSize();
    // Nothing moved or resized since the last pass. An empty active list still goes on, so cells
    // that vanished are fetched again.
    if (!force && p == _shownAt && view == _shownView && count == _shownCount && !_active.empty()) {
        return;
    }
    const float end = p + view;
    // The first cell that reaches into the view and the last one that starts inside it.
    auto after = std::upper_bound(_starts.begin(), _starts.end(), p);
    // Last cell starting at or before p, or 0 when p lies ahead of them all. With starts 5, 115
    // and 225 and cells of 100, p = 120 gives cell 1.
    int first = std::max(0, static_cast<int>(after - _starts.begin()) - 1);
    // Skips cells that end before the view: at p = 216 the search gives cell 1, which ends at 215,
    // so the first visible one is cell 2.
    while (first < count - 1 && CellStart(first) + CellSize(first) <= p) {
        ++first;
    }
    // Cells starting before the far edge (one starting exactly there is not in view).
    auto last_it = std::lower_bound(_starts.begin(), _starts.end(), end);
    // With those starts and a far edge at 220, the search stops at index 2, so the last visible
    // cell is 1. The clamp keeps last from falling below first, so one cell stays even when the
    // list is pulled past its start.
    int last = std::clamp(static_cast<int>(last_it - _starts.begin()) - 1, first, count - 1);
    if (!force && first == _firstShown && last == _lastShown && !_active.empty()) {
        _shownAt = p;
        _shownView = view;
        _shownCount = count;
        return;
    }
    _refreshing = true;
    // Clears the flag on every way out, including an exception from the source, which would
    // otherwise block later refreshes.
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{_refreshing};
    // Leaving cells go to their pools before new ones are requested, so the loop below can reuse
    // them. The copy is needed because Recycle changes _active.
    const std::vector<Active> shown = _active;
    for (const Active& a : shown) {
        if (a.cellIndex < first || a.cellIndex > last) {
            if (ListCellView* cell = a.cell.Get()) {
                Recycle(*cell);
            }
        }
    }
    const int n = static_cast<int>(_sizes.size());
    for (int k = first; k <= last; ++k) {
        const bool present = std::any_of(_active.begin(), _active.end(), [k](const Active& a) { return a.cellIndex == k; });
        if (present) {
            continue;
        }
        // The source receives both indices: the data index, which repeats in a loop, and the
        // laid-out index, which is unique. With three data cells, laid-out cell 7 shows data 1.
        ListCellView& cell = _source->GetCellView(*this, k % n, k);
        cell._dataIndex = k % n;
        cell._cellIndex = k;
        cell._active = true;
        // The source may hand over a cell that lives elsewhere; Place needs it under the
        // container, whose edges its offsets are measured from.
        if (cell.GetGameObject().Parent() != &Container().GetGameObject()) {
            cell.GetGameObject().SetParent(&Container().GetGameObject(), false);
        }
        Place(cell, k);
        Active entry{Ref<ListCellView>(cell), k};
        // Inserting in order keeps _active sorted by laid-out index, whichever end the new cells
        // come in at.
        auto pos = std::lower_bound(_active.begin(), _active.end(), k, [](const Active& a, int index) { return a.cellIndex < index; });
        _active.insert(pos, entry);
        _onVisibility.OnNext({&cell, true});
    }
    _firstShown = first;
    _lastShown = last;
    _shownAt = p;
    _shownView = view;
    _shownCount = count;
}

void RecyclingListView::ReloadData(float scrollPositionFactor) {
    RecycleAll();
    _sizes.clear();
    if (_source) {
        const int n = std::max(0, _source->GetNumberOfCells(*this));
        _sizes.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            // Negative sizes count as 0, which keeps the starts from running backwards as long as
            // the spacing is not negative; the binary searches need them sorted.
            _sizes.push_back(std::max(0.0f, _source->GetCellViewSize(*this, i)));
        }
    }
    Resize();
    float position = std::clamp(scrollPositionFactor, 0.0f, 1.0f) * ScrollSize();
    if (_loop && !_sizes.empty()) {
        const int n = static_cast<int>(_sizes.size());
        const float copy = CellStart(n) - CellStart(0);
        // A loop begins in its middle copy, leaving a copy to scroll into on either side. With the
        // middle copy at 335, a copy of 330, a viewport of 100 and a factor of 0.5, the position
        // is 335 + 115 = 450.
        position = CellStart(n) + std::clamp(scrollPositionFactor, 0.0f, 1.0f) * std::max(0.0f, copy - ViewportSize());
    }
    Scroller().StopMovement();
    SetScrollPosition(position);
    RefreshVisible(true);
}

void RecyclingListView::ClearAll() {
    StopTween();
    // Moves the shown cells into the pools first, so the loop below destroys them along with the
    // spare ones.
    RecycleAll();
    for (auto& [key, pool] : _pools) {
        for (const auto& ref : pool) {
            if (ListCellView* cell = ref.Get()) {
                cell->GetGameObject().Destroy();
            }
        }
    }
    _pools.clear();
    // The data goes too: nothing is rebuilt until the next ReloadData.
    _sizes.clear();
    // With no sizes left this clears the starts and shrinks the container to its padding.
    Resize();
}

void RecyclingListView::RefreshActiveCellViews() {
    // A copy, since refreshing a cell may lead to a change of _active.
    const std::vector<Active> shown = _active;
    for (const Active& a : shown) {
        if (ListCellView* cell = a.cell.Get()) {
            cell->RefreshCellView();
        }
    }
}

std::vector<ListCellView*> RecyclingListView::ActiveCells() const {
    std::vector<ListCellView*> cells;
    for (const Active& a : _active) {
        if (ListCellView* c = a.cell.Get()) {
            cells.push_back(c);
        }
    }
    return cells;
}

// Returns null when the data is not on show. In a loop two copies of the same data can be visible,
// and the one with the lower laid-out index wins.
ListCellView* RecyclingListView::GetCellViewAtDataIndex(int dataIndex) const {
    for (const Active& a : _active) {
        if (ListCellView* c = a.cell.Get(); c && c->_dataIndex == dataIndex) {
            return c;
        }
    }
    return nullptr;
}

size_t RecyclingListView::PooledCount(std::string_view templateKey) const {
    auto it = _pools.find(templateKey);
    if (it == _pools.end()) {
        return 0;
    }
    // References to destroyed cells stay in a pool until they are popped, so the live ones are
    // counted.
    return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(), [](const Ref<ListCellView>& r) { return r.IsAlive(); }));
}

// ---- jumps

float RecyclingListView::ScrollPositionForDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing) const {
    const int n = static_cast<int>(_sizes.size());
    if (n == 0) {
        return 0.0f;
    }
    if (!_loop && dataIndex >= n) {
        // Past the last cell: the end of the list.
        return ScrollSize();
    }
    // Out-of-range indices go to the nearest cell, and a loop aims at the middle copy.
    const int k = std::clamp(dataIndex, 0, n - 1) + (_loop ? n : 0);
    float start = CellStart(k);
    float size = CellSize(k);
    // Treats the gap before the cell as part of it; the very first cell has none.
    if (useSpacing && k > 0) {
        start -= _spacing;
        size += _spacing;
    }
    // Lines up a point of the cell with a point of the viewport, both as fractions. Start 115,
    // size 100, viewport 300 and both offsets 0.5 give 115 + 50 - 150 = 15, which centres the
    // cell. The result is not clamped here.
    return start + cellOffset * size - scrollerOffset * ViewportSize();
}

void RecyclingListView::StopTween() {
    // Killing runs the end listener: an interrupted jump completes too.
    if (_tween.IsActive()) {
        // The member is cleared before the kill, so the end listener no longer finds its tween
        // there and skips the wrap, and a jump begun from the completion callback is not
        // overwritten.
        Tween tween = _tween;
        _tween = Tween();
        tween.Kill();
    }
}

void RecyclingListView::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing, EaseOrCurve ease,
                                        float tweenTime, std::function<void()> jumpComplete, LoopJumpDirection loopJumpDirection) {
    // An earlier jump ends first, so its callback runs before this jump begins.
    StopTween();
    // Runs once, whichever way the jump ends.
    auto completion = std::make_shared<std::function<void()>>(std::move(jumpComplete));
    auto finish = [completion] {
        if (*completion) {
            // Moved out and emptied before the call, so a callback that leads back here finds
            // nothing left to run.
            auto call = std::move(*completion);
            *completion = nullptr;
            call();
        }
    };
    const int n = static_cast<int>(_sizes.size());
    // An empty list has nowhere to go, but the caller still gets the completion.
    if (n == 0) {
        finish();
        return;
    }
    float target = ScrollPositionForDataIndex(dataIndex, scrollerOffset, cellOffset, useSpacing);
    if (_loop) {
        const float copy = CellStart(n) - CellStart(0);
        const float current = ScrollPosition();
        // The same cell in three neighbouring copies. With a copy of 330, a target of 335 and the
        // list at 600, these are 5, 335 and 665: Closest and Down take 665, Up takes 335.
        const float options[3] = {target - copy, target, target + copy};
        float best = target;
        switch (loopJumpDirection) {
        case LoopJumpDirection::Closest:
            for (float o : options) {
                if (std::fabs(o - current) < std::fabs(best - current)) {
                    best = o;
                }
            }
            break;
        case LoopJumpDirection::Up:
            // Towards the start: the nearest copy at or before the current position.
            best = options[0];
            // The options ascend, so the last match is the nearest one behind; with no match the
            // lowest stays.
            for (float o : options) {
                if (o <= current) {
                    best = o;
                }
            }
            break;
        case LoopJumpDirection::Down:
            best = options[2];
            // The same scan from the far end: the last match is the nearest copy ahead, and the
            // highest stays when none is.
            for (int i = 2; i >= 0; --i) {
                if (options[i] >= current) {
                    best = options[i];
                }
            }
            break;
        }
        target = best;
    } else {
        target = std::clamp(target, 0.0f, ScrollSize());
    }
    Scroller().StopMovement();
    // Without a duration or a tween engine the jump happens at once, and the completion runs
    // before this call returns.
    if (tweenTime <= 0.0f || !TweenEngine::TryCurrent()) {
        SetScrollPosition(target);
        finish();
        return;
    }
    _tween = TweenOf<float, RecyclingListView>(
        *this, [](RecyclingListView& list) { return list.ScrollPosition(); },
        [](RecyclingListView& list, float value) { list.SetScrollPosition(value); }, target, tweenTime);
    _tween.SetEase(std::move(ease));
    const Tween mine = _tween;
    _tween.AddEndListener([finish, mine, alive = Ref<RecyclingListView>(*this)](bool) {
        // The list may be gone, or a newer jump may own _tween, by the time this runs; the wrap is
        // then skipped, while finish below still reports the end.
        if (RecyclingListView* list = alive.Get(); list && list->_tween == mine) {
            list->_tween = Tween();
            list->WrapLoop();
        }
        finish();
    });
}

} // namespace Platform
