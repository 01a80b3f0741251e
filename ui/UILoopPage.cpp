/*
 * Shows a grid in whole pages and glides to a page when no drag is going on. Each Step activates
 * one waiting cell, fills the lines around the current position and then, unless the user is
 * dragging, moves the content towards its page. Drag events are passed on to the scroll view,
 * which moves the content, while their deltas are summed here to tell which way the user was
 * going. m_showItems and m_showItemIndexs run in parallel and must change together. A rebuild
 * requested from a callback waits until the refresh in progress has finished.
 */
#include "ui/UILoopPage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventData.h"
#include "ui/UILoopCells.h"

using KestroEngine::Mathf;
using KestroEngine::RectTransform;
using KestroEngine::Ref;
using KestroEngine::Vector2;

KESTRO_DEFINE_TYPE(UILoopPage, &KestroEngine::ScriptComponent::StaticType(), [](auto& t) {
    t.Field("m_cell", &UILoopPage::m_cell);
    t.Field("m_cellGap", &UILoopPage::m_cellGap);
    t.Field("m_row", &UILoopPage::m_row);
    t.Field("m_column", &UILoopPage::m_column);
    t.Field("m_direction", &UILoopPage::m_direction);
    t.Field("m_autoCollider", &UILoopPage::m_autoCollider);
    t.Field("m_autoScrollRectSize", &UILoopPage::m_autoScrollRectSize);
    t.Field("m_dragThreshold", &UILoopPage::m_dragThreshold);
    t.Field("m_pageCount", &UILoopPage::m_pageCount);
})

namespace {
// Snap passes the time to SmoothDamp; content within the tolerance of its page counts as settled.
constexpr float kSnapSmoothTime = 0.1f;
constexpr float kSnapTolerance = 0.01f;
}  // namespace

void UILoopPage::Awake() {
    ScriptComponent::Awake();
    // The field can be filled without going through setPageCount, so the limit is applied before
    // anything computes with it.
    m_pageCount = LimitPageCount(m_pageCount);
    if (!m_cell) KestroEngine::Log::Error("[UILoopPage] need cell template: " + Path());
    UILoopCells::PrepareTemplate(m_cell.get());
    if (m_autoCollider) UILoopCells::AddHitImage(*sceneObject());
    if (KestroEngine::ScrollRect* view = UILoopCells::FindScrollRect(*this)) {
        m_scrollRect = Ref(view);
        // Movement limits and inertia are off so that after a release Snap alone decides where the
        // content goes; only the paging axis can be dragged.
        view->setMovementType(KestroEngine::MovementType::Unrestricted);
        view->setInertia(false);
        view->setHorizontal(m_direction == Direction::Horizontal);
        view->setVertical(m_direction == Direction::Vertical);
    }
    // Runs after m_scrollRect is set, because it may resize the view to one page.
    ResetBound();
    ScrollToPage(0);
}

void UILoopPage::Update() {
    ScriptComponent::Update();
    Step();
}

int UILoopPage::LimitPageCount(int count) const {
    // Item indexes of every page and the next two stay within an int.
    const int most = std::max(std::numeric_limits<int>::max() / pageCapacity() - 2, 1);
    return std::clamp(count, 1, most);
}

void UILoopPage::setPageCount(int count) {
    m_pageCount = LimitPageCount(count);
    UpdateAll();
}

Vector2 UILoopPage::cellSize() const {
    const Vector2 size = m_cell ? m_cell->rect().size() : Vector2::zero();
    return size + m_cellGap;
}

Vector2 UILoopPage::pageSize() const {
    // The pitch includes a gap after each cell, so one is taken off: 3 columns of width 100 with
    // gap 10 are 330 - 10 = 320 wide.
    const Vector2 pitch = cellSize();
    return {pitch.x * float(columns()) - m_cellGap.x, pitch.y * float(rows()) - m_cellGap.y};
}

int UILoopPage::pageLine() const {
    return m_direction == Direction::Vertical ? rows() : columns();
}

int UILoopPage::lineCapacity() const {
    return m_direction == Direction::Vertical ? columns() : rows();
}

float UILoopPage::lineGap() const {
    return m_direction == Direction::Vertical ? cellSize().y : cellSize().x;
}

float UILoopPage::pageGap() const {
    // Distance between the origins of neighbouring pages, with the gap between them: for a page of
    // 320 and gap 10 it is 330.
    return m_direction == Direction::Vertical ? pageSize().y + m_cellGap.y : pageSize().x + m_cellGap.x;
}

Vector2 UILoopPage::totalSize() const {
    const Vector2 page = pageSize();
    // One gap fewer than pages: two pages of 320 with gap 10 make 650.
    const float pages = float(m_pageCount);
    if (m_direction == Direction::Vertical) return {page.x, page.y * pages + m_cellGap.y * (pages - 1)};
    return {page.x * pages + m_cellGap.x * (pages - 1), page.y};
}

float UILoopPage::currentStartPos() const {
    const RectTransform* content = cacheRect();
    if (!content) return 0;
    const Vector2 at = content->anchoredPosition();
    // Grows as the list moves forward: paging moves the content up in a vertical list and left in
    // a horizontal one.
    return m_direction == Direction::Vertical ? at.y : -at.x;
}

int UILoopPage::currentStartLineIndex() const {
    const float gap = lineGap();
    if (!(gap > 0)) return 0;
    // Lines past the last page hold no items; the limit keeps the line arithmetic within an int.
    return std::clamp(Mathf::FloorToInt(currentStartPos() / gap), 0, pageLine() * m_pageCount);
}

int UILoopPage::currentPageIndex() const {
    const float gap = pageGap();
    if (!(gap > 0)) return 0;
    // Rounds to the nearest page, unlike the line index, which rounds down: at position 200 with a
    // page gap of 330 this is already page 1. Positions beyond the ends give the first or last
    // page.
    return std::clamp(Mathf::RoundToInt(currentStartPos() / gap), 0, m_pageCount - 1);
}

RectTransform* UILoopPage::cacheRect() const {
    if (!mRect)
        if (RectTransform* rect = UILoopCells::PrepareContent(const_cast<UILoopPage&>(*this)))
            mRect = Ref(rect);
    return mRect.get();
}

// Here row is the line along the paging direction and column the place within that line, so in a
// horizontal list row counts across the screen. With 2 rows and 3 columns, item 10 is on page 1
// with rest 4: vertical gives row 3, column 1; horizontal gives row 4, column 1. Either way items
// read left to right, then down, within a page.
UILoopPage::RowColumn UILoopPage::GlobalIndexToRowColumn(int globalIndex) const {
    const int capacity = pageCapacity();
    const int page = globalIndex / capacity;
    const int r = globalIndex % capacity;
    if (m_direction == Direction::Vertical) return {r / columns() + rows() * page, r % columns()};
    return {r % columns() + columns() * page, r / columns()};
}

int UILoopPage::RowColumnToGlobalIndex(int row, int column) const {
    const int page = row / pageLine();
    const int l = row % pageLine();
    if (m_direction == Direction::Vertical) return page * pageCapacity() + columns() * l + column;
    return page * pageCapacity() + l + column * pageLine();
}

Vector2 UILoopPage::GetPosByGlobalIndex(int globalIndex) const {
    const RowColumn at = GlobalIndexToRowColumn(std::max(globalIndex, 0));
    const Vector2 size = m_cell ? m_cell->rect().size() : Vector2::zero();
    const Vector2 pitch = cellSize();
    if (m_direction == Direction::Vertical)
        return {size.x / 2 + float(at.column) * pitch.x, -(size.y / 2 + float(at.row) * pitch.y)};
    // In a horizontal list the line index runs along x, so row and column swap axes.
    return {size.x / 2 + float(at.row) * pitch.x, -(size.y / 2 + float(at.column) * pitch.y)};
}

void UILoopPage::ResetBound() {
    RectTransform* content = cacheRect();
    if (!content) return;
    const Vector2 total = totalSize();
    content->setSizeDelta({std::max(total.x, 0.0f), std::max(total.y, 0.0f)});
    if (!m_autoScrollRectSize || !m_scrollRect) return;
    if (RectTransform* view = m_scrollRect->rectTransform()) {
        // The view gets the size of exactly one page, so a settled list shows no part of its
        // neighbours.
        const Vector2 page = pageSize();
        view->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, std::max(page.x, 0.0f));
        view->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, std::max(page.y, 0.0f));
    }
}

// Makes sure the item at this place has a cell. False means the index is past the last item, which
// RefreshLines uses to leave its inner loop; an item already shown is only put back in position,
// without another onUpdate.
bool UILoopPage::UpgateItem(int row, int column) {
    const int g = RowColumnToGlobalIndex(row, column);
    if (g >= itemCount()) return false;
    const auto shown = std::find(m_showItemIndexs.begin(), m_showItemIndexs.end(), g);
    if (shown != m_showItemIndexs.end()) {
        if (RectTransform* cell = m_showItems[size_t(shown - m_showItemIndexs.begin())].get())
            cell->setAnchoredPosition(GetPosByGlobalIndex(g));
        return true;
    }
    Ref<RectTransform> cell = Ref(GetItemFromPool());
    cell->setAnchoredPosition(GetPosByGlobalIndex(g));
    // Both lists are extended before onUpdate runs, so the handler can already look this item up.
    m_showItems.push_back(cell);
    m_showItemIndexs.push_back(g);
    UILoopCells::Notify(onUpdate, g, *cell, *this, "onUpdate");
    return true;
}

void UILoopPage::UpdateAll() {
    if (m_refreshing) {
        m_rebuildPending = true;
        return;
    }
    // Forces the next RefreshLines to do its work, and a snap in progress loses its speed.
    m_lastStartLineIndex = -1;
    m_velocity = 0;
    // Last to first, as the pool returns its newest entry first: the first shown entry gets its
    // old cell back.
    for (auto it = m_showItems.rbegin(); it != m_showItems.rend(); ++it) Recycle(it->get());
    m_showItems.clear();
    m_showItemIndexs.clear();
    ResetBound();
    Step();
}

// Snap comes last and may move the content, so lines it brings into view are filled by the next
// Step.
void UILoopPage::Step() {
    UILoopCells::ActivateNext(m_delayShowItems);
    RefreshLines();
    if (!m_isDragging) Snap();
}

void UILoopPage::RefreshLines() {
    if (!cacheRect() || !m_cell) return;
    const int startLine = currentStartLineIndex();
    if (startLine == m_lastStartLineIndex) return;
    m_lastStartLineIndex = startLine;
    const int first = startLine;
    // Inclusive, so a page plus one line is filled, enough for a position between two lines.
    const int last = first + pageLine();
    {
        UILoopCells::BusyScope busy(m_refreshing);
        // Goes backwards because erasing entry k shifts the later ones; both lists lose the same
        // entry.
        for (int k = shownCount() - 1; k >= 0; --k) {
            const int line = GlobalIndexToRowColumn(m_showItemIndexs[size_t(k)]).row;
            if (line >= first && line <= last) continue;
            Ref<RectTransform> cell = m_showItems[size_t(k)];
            m_showItems.erase(m_showItems.begin() + k);
            m_showItemIndexs.erase(m_showItemIndexs.begin() + k);
            Recycle(cell.get());
        }
        // Both orders hand out new items in reading order within a page. Leaving the inner loop at
        // the first missing item is enough, because the index grows with each inner step: along
        // the columns of a line when vertical, from line to line when horizontal.
        if (m_direction == Direction::Vertical) {
            for (int line = first; line <= last; ++line)
                for (int position = 0; position < columns(); ++position)
                    if (!UpgateItem(line, position)) break;
        } else {
            for (int position = 0; position < rows(); ++position)
                for (int line = first; line <= last; ++line)
                    if (!UpgateItem(line, position)) break;
        }
    }
    // Done outside the busy scope so that UpdateAll really rebuilds; clearing the flag first lets
    // that rebuild record a new request.
    if (m_rebuildPending) {
        m_rebuildPending = false;
        UpdateAll();
    }
}

// Moves the content one step towards the page it should rest on. Horizontal, page gap 330,
// threshold 0.2: dragged left to x = -100, the nearest page is 0 but 100 exceeds 66, and both past
// and the drag point forward, so the target becomes page 1 at -330.
void UILoopPage::Snap() {
    RectTransform* content = cacheRect();
    if (!content) return;
    int page = currentPageIndex();
    const float gap = pageGap();
    Vector2 at = content->anchoredPosition();
    const bool vertical = m_direction == Direction::Vertical;
    // Page origins lie at +page x gap on y for a vertical list and at -page x gap on x for a horizontal one.
    const float sign = vertical ? 1.0f : -1.0f;
    // A reference into at, so that only the paging axis changes when at is written back.
    float& coordinate = vertical ? at.y : at.x;
    const float drag = vertical ? m_lastDragTotal.y : m_lastDragTotal.x;
    float target = sign * float(page) * gap;
    const float distance = std::fabs(coordinate - target);
    // Also leaves the 0.01 offsets of ScrollToPage alone, since the comparison includes equality.
    if (distance <= kSnapTolerance) return;
    if (distance > gap * m_dragThreshold) {
        // Past the nearest page by more than the threshold, on the side the drag went: the next page.
        const float past = sign * (coordinate - target);
        // Both signs must agree. Once the content passes halfway, the nearest page is the new one
        // and past turns negative; the drag total still points forward, so the list does not turn
        // back. The total is kept after the release for these later steps.
        if (past < 0 && sign * drag < 0)
            --page;
        else if (past > 0 && sign * drag > 0)
            ++page;
        page = std::clamp(page, 0, m_pageCount - 1);
        target = sign * float(page) * gap;
    }
    // m_velocity carries the speed from one step to the next. Unscaled time keeps the glide
    // running while game time is slowed or stopped.
    coordinate =
        Mathf::SmoothDamp(coordinate, target, m_velocity, kSnapSmoothTime,
                          std::numeric_limits<float>::infinity(), KestroEngine::Time::unscaledDeltaTime());
    content->setAnchoredPosition(at);
}

// Jumps without a glide; the cells follow at the next Step. Page numbers outside the range go to
// the first or last page.
void UILoopPage::ScrollToPage(int pageIndex) {
    RectTransform* content = cacheRect();
    if (!content) return;
    const int page = std::clamp(pageIndex, 0, m_pageCount - 1);
    Vector2 at = content->anchoredPosition();
    if (m_direction == Direction::Vertical)
        at.y = float(page) * pageGap();
    else
        at.x = -float(page) * pageGap();
    if (at.x == 0) at.x = 0.01f;
    if (at.y == 0) at.y = -0.01f;
    content->setAnchoredPosition(at);
}

void UILoopPage::ScrollToGlobalIndex(int globalIndex) {
    // With 6 cells per page, item 10 leads to page 1.
    ScrollToPage(std::max(globalIndex, 0) / pageCapacity());
}

void UILoopPage::Recycle(RectTransform* cell) {
    if (!cell) return;
    UILoopCells::Park(*cell);
    // Taking the cell out of the shown lists is left to the caller.
    m_poolItems.push_back(Ref(cell));
}

RectTransform* UILoopPage::GetItemFromPool() {
    while (!m_poolItems.empty()) {
        Ref<RectTransform> cell = m_poolItems.back();
        m_poolItems.pop_back();
        // A pooled cell that was destroyed meanwhile is skipped.
        if (cell) return cell.get();
    }
    return CreateItem();
}

RectTransform* UILoopPage::CreateItem() {
    Ref<RectTransform> cell = UILoopCells::CloneCell(*m_cell, *cacheRect());
    // Queued before onCreate runs; the cell is still inactive while the script sets it up.
    m_delayShowItems.push_back(cell);
    UILoopCells::Notify(onCreate, m_createIndex, *cell, *this, "onCreate");
    ++m_createIndex;
    return cell.get();
}

// Gives -1 for null and for objects that are not currently shown cells, parked ones included.
int UILoopPage::GetItemGlobalIndex(KestroEngine::SceneObject* go) const {
    if (!go) return -1;
    for (int k = shownCount() - 1; k >= 0; --k)
        if (const RectTransform* cell = m_showItems[size_t(k)].get(); cell && cell->sceneObject() == go)
            return m_showItemIndexs[size_t(k)];
    return -1;
}

KestroEngine::SceneObject* UILoopPage::GetItemByGlobalIndex(int globalIndex) const {
    // Searched one by one, because new entries are appended whatever their index and the list need
    // not be sorted.
    for (size_t k = 0; k < m_showItemIndexs.size(); ++k)
        if (m_showItemIndexs[k] == globalIndex) {
            const RectTransform* cell = m_showItems[k].get();
            return cell ? cell->sceneObject() : nullptr;
        }
    return nullptr;
}

void UILoopPage::OnBeginDrag(KestroEngine::PointerEventData& eventData) {
    // Keeps Step from snapping against the user's hand.
    m_isDragging = true;
    // Assigned, not added, so the direction of an earlier drag does not count.
    m_lastDragTotal = eventData.delta;
    if (m_scrollRect) m_scrollRect->OnBeginDrag(eventData);
}

void UILoopPage::OnDrag(KestroEngine::PointerEventData& eventData) {
    m_lastDragTotal += eventData.delta;
    if (!m_scrollRect) return;
    // Elastic only while dragging, so a drag past the first or last page meets the rubber band.
    m_scrollRect->setMovementType(KestroEngine::MovementType::Elastic);
    m_scrollRect->OnDrag(eventData);
    // Restored at once, so between drag events the scroll view does not pull the content back
    // while Snap is moving it.
    m_scrollRect->setMovementType(KestroEngine::MovementType::Unrestricted);
}

void UILoopPage::OnEndDrag(KestroEngine::PointerEventData& eventData) {
    m_isDragging = false;
    // Includes the last movement in the direction that Snap reads from the next Step on.
    m_lastDragTotal += eventData.delta;
    if (m_scrollRect) m_scrollRect->OnEndDrag(eventData);
}
