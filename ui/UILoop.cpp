/*
 * Shows a long grid list with few cells by moving the cells of lines that scroll out to lines that
 * scroll in. Each frame the content's position gives the first visible line; when that line
 * changes, Refresh recycles cells outside the new range and fills the new places from the pool or
 * by cloning the template. A change of item count goes through UpdateAll, which returns all shown
 * cells to the pool and starts over. Script callbacks run in the middle of a refresh, so a rebuild
 * they ask for is put off until it ends.
 */
#include "ui/UILoop.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/math/Mathf.h"
#include "ui/UILoopCells.h"

using KestroEngine::Mathf;
using KestroEngine::RectTransform;
using KestroEngine::Ref;
using KestroEngine::Vector2;

namespace {
// Division rounded up: 11 items at 5 per line give (11 + 4) / 5 = 3 lines, and 0 items give 0. The
// sum is made in long long because count + per - 1 can pass the int range.
int CeilDiv(int count, int per) {
    return static_cast<int>((static_cast<long long>(count) + per - 1) / per);
}
}  // namespace

KESTRO_DEFINE_TYPE(UILoop, &KestroEngine::ScriptComponent::StaticType(), [](auto& t) {
    t.Field("m_Cell", &UILoop::m_Cell);
    t.Field("m_CellGap", &UILoop::m_CellGap);
    t.Field("m_row", &UILoop::m_row);
    t.Field("m_column", &UILoop::m_column);
    t.Field("direction", &UILoop::direction);
    t.Field("autoCollider", &UILoop::autoCollider);
    t.Field("m_ItemsCount", &UILoop::m_ItemsCount);
})

void UILoop::Awake() {
    ScriptComponent::Awake();
    if (!m_Cell) KestroEngine::Log::Error("[UILoop] need cell template: " + Path());
    UILoopCells::PrepareTemplate(m_Cell.get());
    if (autoCollider) UILoopCells::AddHitImage(*sceneObject());
    // The size comes first because ScrollToGlobalIndex limits its target by the content's
    // rectangle. No cells are made here; that is left to the first Refresh.
    ResetBound();
    ScrollToGlobalIndex(0);
}

void UILoop::Update() {
    ScriptComponent::Update();
    // At most one new cell is activated per frame, which spreads the cost. Cells cloned by the
    // Refresh below wait for a later call.
    UILoopCells::ActivateNext(m_delayShowItems);
    Refresh();
}

void UILoop::setItemsCount(int count) {
    m_ItemsCount = std::max(count, 0);
    UpdateAll();
}

Vector2 UILoop::cellSize() const {
    const Vector2 size = m_Cell ? m_Cell->rect().size() : Vector2::zero();
    return size + m_CellGap;
}

float UILoop::lineGap() const {
    return direction == Direction::Vertical ? cellSize().y : cellSize().x;
}

int UILoop::pageLine() const {
    return direction == Direction::Vertical ? rows() : columns();
}

int UILoop::lineCapacity() const {
    return direction == Direction::Vertical ? columns() : rows();
}

// Distance scrolled from the start, positive in both directions: a vertical list moves its content
// up, so y grows, while a horizontal one moves it left, so x falls and is negated.
float UILoop::startPos() const {
    const RectTransform* content = cacheRect();
    if (!content) return 0;
    const Vector2 at = content->anchoredPosition();
    return direction == Direction::Vertical ? at.y : -at.x;
}

// With 11 items and 5 per line the last line is 10 / 5 = 2. With no items and one cell per line
// the quotient is -1, which max turns into 0.
int UILoop::maxLineIndex() const {
    return std::max(0, (m_ItemsCount - 1) / lineCapacity());
}

int UILoop::currentLineStartIndex() const {
    // A list without a pitch never scrolls past its first line.
    const float gap = lineGap();
    // Written as a negation so that a NaN gap also ends here.
    if (!(gap > 0)) return 0;
    // Any line past the last one shows nothing; the limit keeps the item arithmetic within an int.
    return std::clamp(Mathf::FloorToInt(startPos() / gap), 0, maxLineIndex() + 1);
}

int UILoop::currentLineEndIndex() const {
    // Start plus pageLine is inclusive, so one line more than a page is covered: while scrolling,
    // the first and last lines may both be partly visible.
    return std::min(currentLineStartIndex() + pageLine(), maxLineIndex());
}

int UILoop::currentItemEndIndex() const {
    const long long end = static_cast<long long>(lineCapacity()) * (currentLineEndIndex() + 1) - 1;
    return static_cast<int>(std::min<long long>(end, m_ItemsCount - 1));
}

// PrepareContent also puts the content back at its origin, so it runs only while no rectangle is
// cached; running it on each call would undo the scrolling.
RectTransform* UILoop::cacheRect() const {
    if (!mRect)
        if (RectTransform* rect = UILoopCells::PrepareContent(const_cast<UILoop&>(*this))) mRect = Ref(rect);
    return mRect.get();
}

KestroEngine::ScrollRect* UILoop::scrollRect() const {
    if (!m_scrollRect)
        if (KestroEngine::ScrollRect* found = UILoopCells::FindScrollRect(*this)) m_scrollRect = Ref(found);
    return m_scrollRect.get();
}

// Centre of an item's cell, measured from the content's top-left corner with y going down as
// negative. Vertical, 5 columns, cells 100 x 50, gap 10: item 7 is column 2, row 1, at x = 50 + 2
// * 110 = 270 and y = -(25 + 60) = -85. Negative indexes count as 0.
Vector2 UILoop::GetPosByGlobalIndex(int globalIndex) const {
    const int g = std::max(globalIndex, 0);
    int column = 0, row = 0;
    if (direction == Direction::Vertical) {
        column = g % columns();
        row = g / columns();
    } else {
        column = g / rows();
        row = g % rows();
    }
    const Vector2 size = m_Cell ? m_Cell->rect().size() : Vector2::zero();
    const Vector2 pitch = cellSize();
    return {size.x / 2 + float(column) * pitch.x, -(size.y / 2 + float(row) * pitch.y)};
}

// Sizes the content to whole lines, with a minimum of one line less than a page: 3 items in 5
// columns and 4 rows need 1 line but get 3. The last line has no gap after it, so with pitch 60
// and gap 10 the height is 3 * 60 - 10 = 170.
void UILoop::ResetBound() {
    RectTransform* content = cacheRect();
    if (!content) return;
    int lines = 0, across = 0;
    if (direction == Direction::Vertical) {
        lines = std::max(CeilDiv(m_ItemsCount, columns()), rows() - 1);
        across = columns();
    } else {
        lines = std::max(CeilDiv(m_ItemsCount, rows()), columns() - 1);
        across = rows();
    }
    const int columnsWide = direction == Direction::Vertical ? across : lines;
    const int rowsHigh = direction == Direction::Vertical ? lines : across;
    const Vector2 pitch = cellSize();
    // A one-line block with no items has no rows at all: no negative size from the missing gap.
    content->setSizeDelta({std::max(0.0f, float(columnsWide) * pitch.x - m_CellGap.x),
                           std::max(0.0f, float(rowsHigh) * pitch.y - m_CellGap.y)});
}

void UILoop::UpdateAll() {
    if (m_refreshing) {
        // Asked for by a callback while the cells are being rebuilt: done when that rebuild ends.
        m_rebuildPending = true;
        return;
    }
    // No real start line is -1, so the Refresh below cannot take its early return.
    m_lastLineStartIndex = -1;
    // Recycled from last to first because the pool hands out its newest entry first: the first
    // shown item gets its former cell back, and so on in order.
    for (auto it = m_showItems.rbegin(); it != m_showItems.rend(); ++it) Recycle(it->get());
    m_showItems.clear();
    ResetBound();
    UILoopCells::ActivateNext(m_delayShowItems);
    Refresh();
}

void UILoop::Recycle(RectTransform* cell) {
    if (!cell) return;  // destroyed by a script: forgotten
    UILoopCells::Park(*cell);
    m_poolItems.push_back(Ref(cell));
}

void UILoop::Refresh() {
    RectTransform* content = cacheRect();
    if (!content || !m_Cell) return;
    const int startLine = currentLineStartIndex();
    // Nothing is done while the same line stays first, so a changed item count must come through
    // UpdateAll to be seen.
    if (startLine == m_lastLineStartIndex) return;
    m_lastLineStartIndex = startLine;
    const long long firstItem = static_cast<long long>(startLine) * lineCapacity();
    const int last = currentItemEndIndex();
    // An empty list or a position past the last line ends here; cells already shown keep their
    // places and m_showIndexStart still describes them.
    if (last < firstItem) return;
    const int first = static_cast<int>(firstItem);
    {
        UILoopCells::BusyScope busy(m_refreshing);
        // m_showItems[k] holds item m_showIndexStart + k without holes, and keptFirst to keptLast
        // is the part that stays. Going from items 0-14 to 5-19 recycles 0-4, keeps 5-14 and
        // appends 15-19. The loop runs backwards so that erasing slot k leaves the slots still to
        // visit in place.
        int keptFirst = m_showIndexStart;
        int keptLast = m_showIndexStart + shownCount() - 1;
        for (int k = shownCount() - 1; k >= 0; --k) {
            const int g = m_showIndexStart + k;
            if (g >= first && g <= last) continue;
            Ref<RectTransform> cell = m_showItems[size_t(k)];
            m_showItems.erase(m_showItems.begin() + k);
            Recycle(cell.get());
            if (g > last)
                --keptLast;
            else
                ++keptFirst;
        }
        m_showIndexStart = first;
        for (int g = first; g <= last; ++g) {
            const size_t k = size_t(g - first);
            if (g >= keptFirst && g <= keptLast) {
                if (RectTransform* kept = m_showItems[k].get())
                    kept->setAnchoredPosition(GetPosByGlobalIndex(g));
                continue;
            }
            Ref<RectTransform> cell = Ref(GetItemFromPool());
            cell->setAnchoredPosition(GetPosByGlobalIndex(g));
            if (g < keptFirst)
                m_showItems.insert(m_showItems.begin() + std::ptrdiff_t(k), cell);
            else
                m_showItems.push_back(cell);
            // Called once the cell is in m_showItems, so a script that looks up item g from its
            // handler finds this cell.
            UILoopCells::Notify(onUpdate, g, *cell, *this, "onUpdate");
        }
    }
    // Must come after the busy scope has closed, or UpdateAll would only set the flag again. The
    // flag is cleared first because the rebuild's own callbacks may ask for another one.
    if (m_rebuildPending) {
        m_rebuildPending = false;
        UpdateAll();
    }
}

// Entries whose cell has been destroyed are dropped on the way; a new cell is made only when the
// pool runs out.
RectTransform* UILoop::GetItemFromPool() {
    while (!m_poolItems.empty()) {
        Ref<RectTransform> cell = m_poolItems.back();
        m_poolItems.pop_back();
        if (cell) return cell.get();
    }
    return CreateItem();
}

RectTransform* UILoop::CreateItem() {
    Ref<RectTransform> cell = UILoopCells::CloneCell(*m_Cell, *cacheRect());
    m_delayShowItems.push_back(cell);
    UILoopCells::Notify(onCreate, m_createIndex, *cell, *this, "onCreate");
    // Raised after the callback, so the first cell reports 0. Cells taken from the pool do not
    // pass here and get no second onCreate.
    ++m_createIndex;
    return cell.get();
}

void UILoop::ScrollToGlobalIndex(int globalIndex) {
    RectTransform* content = cacheRect();
    if (!content) return;
    const Vector2 p = GetPosByGlobalIndex(globalIndex);
    const Vector2 size = m_Cell ? m_Cell->rect().size() : Vector2::zero();
    Vector2 at = content->anchoredPosition();
    const KestroEngine::ScrollRect* view = scrollRect();
    const RectTransform* viewRect = view ? view->rectTransform() : nullptr;
    if (direction == Direction::Vertical) {
        // Brings the item's line to the top edge of the view: in row 3 with height 50 and pitch
        // 60, p.y is -205 and at.y becomes 180. If the content is only 100 taller than the view,
        // 100 is used instead, so no empty space shows below; content shorter than the view goes
        // to 0.
        at.y = -(p.y + size.y / 2);
        if (viewRect) {
            const float e = content->rect().height - viewRect->rect().height;
            if (e > 0 && at.y > e) at.y = e;
            if (e < 0) at.y = 0;
        }
    } else {
        const float left = p.x - size.x / 2;
        at.x = -left;
        if (viewRect) {
            const float e = content->rect().width - viewRect->rect().width;
            if (e > 0 && left > e) at.x = -e;
            if (e < 0) at.x = 0;
        }
    }
    if (at.x == 0) at.x = 0.01f;
    if (at.y == 0) at.y = -0.01f;
    content->setAnchoredPosition(at);
}

int UILoop::GetItemGlobalIndex(KestroEngine::SceneObject* go) const {
    if (!go) return -1;
    for (int k = shownCount() - 1; k >= 0; --k)
        if (const RectTransform* cell = m_showItems[size_t(k)].get(); cell && cell->sceneObject() == go)
            return m_showIndexStart + k;
    return -1;
}

KestroEngine::SceneObject* UILoop::GetItemByLocalIndex(int localIndex) const {
    if (localIndex < 0 || localIndex >= shownCount()) return nullptr;
    const RectTransform* cell = m_showItems[size_t(localIndex)].get();
    return cell ? cell->sceneObject() : nullptr;
}

KestroEngine::SceneObject* UILoop::GetItemByGlobalIndex(int globalIndex) const {
    // Subtracted in long long, since an extreme index from a script could overflow an int.
    const long long local = static_cast<long long>(globalIndex) - m_showIndexStart;
    if (local < 0 || local >= shownCount()) return nullptr;
    return GetItemByLocalIndex(static_cast<int>(local));
}
