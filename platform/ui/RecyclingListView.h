#pragma once

#include "platform/anim/Ease.h"
#include "platform/anim/Tween.h"
#include "platform/async/Disposable.h"
#include "platform/reactive/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class RecyclingListView;

// A cell of a recycling list: a template instance the list positions, hides when it scrolls out
// and hands out again for another data index (with a new generation: Refs to its old use read as
// gone).
class ListCellView : public Component {
public:
    using RequiredComponents = TypeList<RectTransform>;

    // The pool the cell belongs to (its template key).
    const std::string& CellIdentifier() const noexcept { return _identifier; }
    void SetCellIdentifier(std::string identifier) { _identifier = std::move(identifier); }
    int DataIndex() const noexcept { return _dataIndex; }
    // Position among all laid-out cells (differs from the data index in a looping list).
    int CellIndex() const noexcept { return _cellIndex; }
    // Shown by the list (false once recycled).
    bool IsActiveCell() const noexcept { return _active; }
    RectTransform& Rect() const { return static_cast<RectTransform&>(GetTransform()); }

    // Called by RefreshActiveCellViews.
    virtual void RefreshCellView() {}

private:
    friend class RecyclingListView;
    std::string _identifier;
    int _dataIndex = -1;
    int _cellIndex = -1;
    bool _active = false;
};

// What the list asks its owner for.
class IListViewDataSource {
public:
    virtual ~IListViewDataSource() = default;
    virtual int GetNumberOfCells(RecyclingListView& list) = 0;
    // Height (vertical lists) or width of a cell, in the content's units.
    virtual float GetCellViewSize(RecyclingListView& list, int dataIndex) = 0;
    // A cell for the data index, normally taken from list.GetCellView(template) and filled.
    virtual ListCellView& GetCellView(RecyclingListView& list, int dataIndex, int cellIndex) = 0;
};

enum class ListOrientation : uint8_t { Vertical, Horizontal };
// Which copy of a looping list a jump goes to.
enum class LoopJumpDirection : uint8_t { Closest, Up, Down };

// A scrolled list that keeps only the cells in view alive: it lays the data source's cells out
// (first at the top of a vertical list, or at the left), asks for a cell when one scrolls into
// view and recycles those that scroll out (deactivated, kept in a pool per template). Scrolling is
// the ScrollRect on the same object (dragging, inertia) plus JumpToDataIndex, a tweened scroll
// that brings a cell to a place in the viewport. A looping list lays the data out three times and
// wraps around the middle copy.
//
// The scroll position counts content units from the top (left) edge, 0 at the start.
class RecyclingListView : public Component {
public:
    using RequiredComponents = TypeList<RectTransform, ScrollRect>;

    ~RecyclingListView() override;

    // The data source must outlive the list or be cleared (null) first.
    IListViewDataSource* DataSource() const noexcept { return _source; }
    void SetDataSource(IListViewDataSource* source) noexcept { _source = source; }

    ListOrientation Orientation() const noexcept { return _orientation; }
    void SetOrientation(ListOrientation orientation);
    float Spacing() const noexcept { return _spacing; }
    void SetSpacing(float spacing) noexcept { _spacing = spacing; }
    // Space before the first cell and after the last.
    float PaddingStart() const noexcept { return _paddingStart; }
    float PaddingEnd() const noexcept { return _paddingEnd; }
    void SetPadding(float start, float end) noexcept {
        _paddingStart = start;
        _paddingEnd = end;
    }
    bool Loop() const noexcept { return _loop; }
    void SetLoop(bool loop) noexcept { _loop = loop; }

    ScrollRect& Scroller() const;
    RectTransform& Container() const;

    // A cell of the pool of `templateKey` (a registered template whose root has a ListCellView),
    // made from the template when the pool is empty; activated, under the container.
    ListCellView& GetCellView(std::string_view templateKey);
    // The same with the template of an existing cell (its template key).
    ListCellView& GetCellView(const ListCellView& templateCell);

    // Asks the data source again for the count and sizes, recycles every cell and scrolls to
    // `scrollPositionFactor` (0 = start, 1 = end), rebuilding the cells in view.
    void ReloadData(float scrollPositionFactor = 0.0f);
    // Destroys every cell, shown and pooled, and forgets the data (a later reload makes new ones).
    void ClearAll();
    // Calls RefreshCellView on every shown cell.
    void RefreshActiveCellViews();

    // Scrolls so that the point `cellOffset` (0..1 across the cell) of data index `dataIndex` is
    // at `scrollerOffset` (0..1 across the viewport from the start edge); an index past the last
    // cell of a list that does not loop scrolls to its end. With useSpacing the
    // spacing before the cell counts as part of it. A tween of `tweenTime` seconds with `ease`
    // (0: at once); `jumpComplete` runs when the scroll ends, also when it is interrupted (another
    // jump, a drag, ClearAll, the list destroyed or the tween killed) - exactly once per call.
    void JumpToDataIndex(int dataIndex, float scrollerOffset = 0.0f, float cellOffset = 0.0f, bool useSpacing = true,
                         EaseOrCurve ease = Ease::Linear, float tweenTime = 0.0f, std::function<void()> jumpComplete = nullptr,
                         LoopJumpDirection loopJumpDirection = LoopJumpDirection::Closest);
    // Where JumpToDataIndex would scroll to (not clamped for looping lists).
    float ScrollPositionForDataIndex(int dataIndex, float scrollerOffset = 0.0f, float cellOffset = 0.0f, bool useSpacing = true) const;

    float ScrollPosition() const;
    void SetScrollPosition(float position);
    // Scrollable length: content minus viewport (0 when it all fits).
    float ScrollSize() const;
    float NormalizedScrollPosition() const;
    float ViewportSize() const;

    // Dragged, moving by inertia, or tweening a jump.
    bool IsScrolling() const;
    bool IsTweening() const { return _tween.IsActive(); }
    // Dragging and wheel scrolling on or off (jumps still work).
    bool ScrollingEnabled() const;
    void SetScrollingEnabled(bool enabled);

    int NumberOfCells() const noexcept { return static_cast<int>(_sizes.size()); }
    // Shown cells in order of cell index.
    std::vector<ListCellView*> ActiveCells() const;
    // The shown cell of a data index (null when it is not in view).
    ListCellView* GetCellViewAtDataIndex(int dataIndex) const;
    // Pooled (recycled, inactive) cells of a template.
    size_t PooledCount(std::string_view templateKey) const;

    // A cell came into view (true) or was recycled (false).
    Subject<std::pair<ListCellView*, bool>>& OnCellVisibilityChanged() noexcept { return _onVisibility; }
    // The scroll position changed.
    Subject<float>& OnScrolled() noexcept { return _onScrolled; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Active {
        Ref<ListCellView> cell;
        int cellIndex;
    };

    int LaidOutCount() const noexcept;
    float CellStart(int cellIndex) const;
    float CellSize(int cellIndex) const;
    float TotalSize() const;
    void Resize();
    void RefreshVisible(bool force = false);
    void Place(ListCellView& cell, int cellIndex);
    void Recycle(ListCellView& cell);
    void RecycleAll();
    void WrapLoop();
    void StopTween();
    void OnScrollerChanged();

    IListViewDataSource* _source = nullptr;
    ListOrientation _orientation = ListOrientation::Vertical;
    float _spacing = 0.0f;
    float _paddingStart = 0.0f;
    float _paddingEnd = 0.0f;
    bool _loop = false;

    Ref<RectTransform> _container;
    // The object's scroll rect, found once: a spinning list asks for it several times a frame.
    mutable Ref<ScrollRect> _scroller;
    std::vector<float> _sizes;
    // Start of each laid-out cell (3 copies when looping), in content units.
    std::vector<float> _starts;
    std::vector<Active> _active;
    std::map<std::string, std::vector<Ref<ListCellView>>, std::less<>> _pools;
    Tween _tween;
    Disposable _scrollerChanged;
    Disposable _dragStarted;
    bool _refreshing = false;
    bool _settingPosition = false;
    int _firstShown = -1;
    int _lastShown = -1;
    // What the shown range was worked out for: a list the scroller reports again at the same
    // place (once by the list's own move, once by the scroller's late update) skips the search.
    float _shownAt = 0.0f;
    float _shownView = -1.0f;
    int _shownCount = -1;
    Subject<std::pair<ListCellView*, bool>> _onVisibility;
    Subject<float> _onScrolled;
};

} // namespace Platform
