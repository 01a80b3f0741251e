// The cells of LoopScrollRect: taking them from the pool, adding and removing lines at the content's
// edges, and the refills.

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "ui/LoopScrollRect.h"

using KestroEngine::Bounds;
using KestroEngine::GridLayoutGroup;
using KestroEngine::RectTransform;
using KestroEngine::Ref;
using KestroEngine::SceneObject;
using KestroEngine::Transform;
using KestroEngine::Vector2;

namespace {

// Gives null for a null transform or one that is not a RectTransform, so callers test the result
// before treating a child as a cell.
RectTransform* RectOf(Transform* t) {
    return dynamic_cast<KestroEngine::RectTransform*>(t);
}

}  // namespace

// A negative m_ContentSpacing means "not read yet". The first call stores the gap and also fills
// m_GridLayout, so later spacing changes on the layout group are not picked up while the stored
// value stays.
float LoopScrollRect::contentSpacing() {
    if (m_ContentSpacing >= 0) return m_ContentSpacing;
    m_ContentSpacing = 0;
    RectTransform* c = content();
    if (!c) return m_ContentSpacing;
    if (auto* group = c->sceneObject()->GetComponent<KestroEngine::HorizontalOrVerticalLayoutGroup>())
        m_ContentSpacing = group->spacing();
    m_GridLayout = Ref(c->sceneObject()->GetComponent<GridLayoutGroup>());
    // directionSign is 1 for a horizontal list and -1 for a vertical one, so this takes the grid's
    // gap along the scroll axis.
    if (m_GridLayout)
        m_ContentSpacing = directionSign == 1 ? m_GridLayout->spacing().x : m_GridLayout->spacing().y;
    return m_ContentSpacing;
}

// The number of cells in one line across the scroll axis: 1 for a plain list, the constraint count
// for a grid. It is read once and kept while positive.
int LoopScrollRect::contentConstraintCount() {
    if (m_ContentConstraintCount > 0) return m_ContentConstraintCount;
    m_ContentConstraintCount = 1;
    RectTransform* c = content();
    if (!c) return m_ContentConstraintCount;
    if (auto* grid = c->sceneObject()->GetComponent<GridLayoutGroup>()) {
        if (grid->constraint() == GridLayoutGroup::Constraint::Flexible)
            KestroEngine::Log::Warning("[LoopScrollRect] Flexible not supported yet");
        // Never below 1, because callers divide by this count and take remainders with it.
        m_ContentConstraintCount = std::max(1, grid->constraintCount());
    }
    return m_ContentConstraintCount;
}

// The length one cell adds along the scroll axis, gap included. contentSpacing() has to run first,
// since it is what fills m_GridLayout. In a grid the cell size decides, not the item's preferred
// size: a height of 90 with a gap of 10 gives 100.
float LoopScrollRect::GetSize(const RectTransform& item) {
    float size = contentSpacing();
    const GridLayoutGroup* grid = m_GridLayout ? m_GridLayout.get() : nullptr;
    if (directionSign == 1)
        size += grid ? grid->cellSize().x : KestroEngine::LayoutUtility::GetPreferredWidth(item);
    else
        size += grid ? grid->cellSize().y : KestroEngine::LayoutUtility::GetPreferredHeight(item);
    return size;
}

// Takes a cell from the pool and makes it show itemIdx. Null means no cell was added, and callers
// then stop the line and leave their index range as it was. An endless list (m_ItemsCount < 0)
// accepts every index, negative ones too.
Ref<RectTransform> LoopScrollRect::InstantiateNextItem(int itemIdx) {
    // A finite list never asks its scripts for an item it does not have.
    if (!m_poolItem || (m_ItemsCount >= 0 && (itemIdx < 0 || itemIdx >= m_ItemsCount))) return nullptr;
    Ref<SceneObject> cell = m_poolItem->GetObj();
    Ref<RectTransform> rect(cell ? RectOf(&cell->transform()) : nullptr);
    if (!rect) {
        if (cell) KestroEngine::Destroy(cell.get());
        return nullptr;
    }
    // The name carries the item index; GetItemGlobalIndex parses it back.
    cell->setName(std::to_string(itemIdx));
    cell->transform().SetParent(content(), false);
    // Activated after parenting and before onUpdate, so the callback gets a named, active cell
    // already inside the content.
    cell->SetActive(true);
    // One failing cell script is logged; the other cells are still filled.
    if (onUpdate) KestroLua::RaiseLogged("LoopScrollRect onUpdate: ", onUpdate, itemIdx, cell.get());
    return rect;
}

void LoopScrollRect::ReleaseObject(RectTransform* go) {
    if (!go || !go->sceneObject()) return;
    // The local Ref holds the object while it is handed over to the pool or to ReturnCell.
    Ref<SceneObject> cell(go->sceneObject());
    if (m_poolItem)
        m_poolItem->PoolObj(cell);
    else
        ReturnCell(cell, false);
}

// Moves the content together with the positions remembered for velocity and dragging. If only the
// content moved, LateUpdate would take the change as drag speed, and OnDrag would put the content
// back to a place that no longer fits its cells.
void LoopScrollRect::ShiftContent(const Vector2& by) {
    if (RectTransform* c = content()) c->setAnchoredPosition(c->anchoredPosition() + by);
    m_PrevPosition += by;
    m_ContentStartPosition += by;
}

// Adds one line before the first cell and returns its length, 0 when nothing was added. A finite
// list needs a whole line of items before itemTypeStart: with 3 per line and itemTypeStart 2
// nothing is added. An endless list goes on into negative indexes.
float LoopScrollRect::NewItemAtStart() {
    const int perLine = contentConstraintCount();
    if (!content() || (m_ItemsCount >= 0 && itemTypeStart - perLine < 0)) return 0;
    float size = 0;
    for (int i = 0; i < perLine; ++i) {
        --itemTypeStart;
        Ref<RectTransform> cell = InstantiateNextItem(itemTypeStart);
        if (!cell) {
            // Undoes the step, so itemTypeStart stays the index of the first cell present.
            ++itemTypeStart;
            break;
        }
        // The line is built backwards: from itemTypeStart 6 with 3 per line, items 5, 4 and 3 each
        // go to the front, which leaves them in the order 3, 4, 5.
        cell->SetAsFirstSibling();
        size = std::max(GetSize(*cell), size);
    }
    // A line added in front pushes the cells shown along by its length; the opposite shift keeps
    // them still on screen. A reversed list does this in NewItemAtEnd instead.
    if (!reverseDirection) ShiftContent(GetVector(size));
    // Keeps the removal threshold above one line, so a line just added is not removed at once.
    // With 100-unit lines it becomes 110: a content edge 120 beyond the view loses one line and
    // still reaches 20 past it.
    if (size > 0 && size > threshold) threshold = size * 1.1f;
    return size;
}

// Adds cells after the last one up to the end of its line and returns the line's length, or 0 when
// the list is at its end or no cell came. itemTypeEnd is exclusive: it is the index of the next
// item to add.
float LoopScrollRect::NewItemAtEnd() {
    RectTransform* c = content();
    if (!c || (m_ItemsCount >= 0 && itemTypeEnd >= m_ItemsCount)) return 0;
    const int perLine = contentConstraintCount();
    // A partly filled last line is completed first.
    const int count = perLine - (c->childCount() % perLine);
    float size = 0;
    for (int i = 0; i < count; ++i) {
        Ref<RectTransform> cell = InstantiateNextItem(itemTypeEnd);
        if (!cell) break;
        size = std::max(GetSize(*cell), size);
        ++itemTypeEnd;
        if (m_ItemsCount >= 0 && itemTypeEnd >= m_ItemsCount) break;
    }
    // The counterpart of the shift in NewItemAtStart: in a reversed list the cells shown would
    // move when a line is added at the end.
    if (reverseDirection) ShiftContent(-GetVector(size));
    if (size > 0 && size > threshold) threshold = size * 1.1f;
    return size;
}

float LoopScrollRect::DeleteItemAtStart() {
    // While the list moves, nothing is taken from the start once its end is in view.
    if ((m_Dragging || !(m_Velocity == Vector2::zero())) && m_ItemsCount >= 0 &&
        itemTypeEnd >= m_ItemsCount - 1)
        return 0;
    RectTransform* c = content();
    if (!c || c->childCount() == 0) return 0;
    float size = 0;
    for (int i = 0; i < contentConstraintCount() && c->childCount() > 0; ++i) {
        RectTransform* first = RectOf(c->GetChild(0));
        if (!first) break;
        // Measured before the release, while the cell is still laid out in the content.
        size = std::max(GetSize(*first), size);
        ReleaseObject(first);
        ++itemTypeStart;
    }
    if (!reverseDirection) ShiftContent(-GetVector(size));
    return size;
}

// Removes the last line and returns its length. While the list moves, nothing is taken from the
// end as long as the first line is among the cells shown.
float LoopScrollRect::DeleteItemAtEnd() {
    const int perLine = contentConstraintCount();
    if ((m_Dragging || !(m_Velocity == Vector2::zero())) && m_ItemsCount >= 0 && itemTypeStart < perLine)
        return 0;
    RectTransform* c = content();
    if (!c || c->childCount() == 0) return 0;
    float size = 0;
    for (int i = 0; i < perLine && c->childCount() > 0; ++i) {
        RectTransform* last = RectOf(c->GetChild(c->childCount() - 1));
        if (!last) break;
        size = std::max(GetSize(*last), size);
        ReleaseObject(last);
        --itemTypeEnd;
        // Stops at a line boundary, so a partly filled last line goes alone. With 3 per line and
        // itemTypeEnd 8, items 7 and 6 are released and itemTypeEnd is 6.
        if (itemTypeEnd % perLine == 0) break;
    }
    if (reverseDirection) ShiftContent(GetVector(size));
    return size;
}

bool LoopScrollRect::UpdateItems(const Bounds& viewBounds, const Bounds& contentBounds) {
    return m_Horizontal ? UpdateItemsHorizontal(viewBounds, contentBounds)
                        : UpdateItemsVertical(viewBounds, contentBounds);
}

// The boxes are not recomputed between the calls: the running sums stand in for the change.
bool LoopScrollRect::UpdateItemsVertical(const Bounds& view, const Bounds& contentBox) {
    const float viewBottom = view.min().y, viewTop = view.max().y;
    const float bottom = contentBox.min().y, top = contentBox.max().y;
    bool changed = false;
    // Each edge either gains lines or loses them, never both in one call. A size of 0 ends each
    // loop, which covers the list's ends, a pool without cells and cells without length.
    if (bottom > viewBottom) {
        float size = 0, added = 0;
        do {
            size = NewItemAtEnd();
            added += size;
        } while (size > 0 && bottom - added > viewBottom);
        changed |= added > 0;
    } else if (viewBottom > bottom + threshold) {
        // Removal begins once the content reaches past the view by more than threshold. Between
        // that and the view's edge nothing changes, which keeps small movements from adding and
        // removing the same line over and over.
        float size = 0, removed = 0;
        do {
            size = DeleteItemAtEnd();
            removed += size;
        } while (size > 0 && viewBottom > bottom + threshold + removed);
        changed |= removed > 0;
    }
    if (viewTop > top) {
        float size = 0, added = 0;
        do {
            size = NewItemAtStart();
            added += size;
        } while (size > 0 && viewTop > top + added);
        changed |= added > 0;
    } else if (viewTop < top - threshold) {
        float size = 0, removed = 0;
        do {
            size = DeleteItemAtStart();
            removed += size;
        } while (size > 0 && viewTop < top - threshold - removed);
        changed |= removed > 0;
    }
    return changed;
}

// The same scheme as the vertical one with the signs turned: the end of the list is the right
// edge, where coordinates grow, while in a vertical list it is the bottom, where they fall.
bool LoopScrollRect::UpdateItemsHorizontal(const Bounds& view, const Bounds& contentBox) {
    const float viewLeft = view.min().x, viewRight = view.max().x;
    const float left = contentBox.min().x, right = contentBox.max().x;
    bool changed = false;
    if (viewRight > right) {
        float size = 0, added = 0;
        do {
            size = NewItemAtEnd();
            added += size;
        } while (size > 0 && viewRight > right + added);
        changed |= added > 0;
    } else if (viewRight < right - threshold) {
        float size = 0, removed = 0;
        do {
            size = DeleteItemAtEnd();
            removed += size;
        } while (size > 0 && viewRight < right - threshold - removed);
        changed |= removed > 0;
    }
    if (viewLeft < left) {
        float size = 0, added = 0;
        do {
            size = NewItemAtStart();
            added += size;
        } while (size > 0 && viewLeft < left - added);
        changed |= added > 0;
    } else if (viewLeft > left + threshold) {
        float size = 0, removed = 0;
        do {
            size = DeleteItemAtStart();
            removed += size;
        } while (size > 0 && viewLeft > left + threshold + removed);
        changed |= removed > 0;
    }
    return changed;
}

// A negative count makes the list endless. On an inactive list the count is stored but the cells
// stay as they are, because RefreshCells returns early.
void LoopScrollRect::setItemsCount(int count) {
    m_ItemsCount = count;
    RefreshCells();
}

// Runs onUpdate again on the cells present without adding any; missing cells come with the next
// box update. For example, with itemTypeStart 4, six cells and a count of 7, items 4, 5 and 6 are
// updated, itemTypeEnd becomes 7 and three cells are released.
void LoopScrollRect::RefreshCells() {
    RectTransform* c = content();
    if (!isActiveAndEnabled() || !c) return;
    // Fewer items than the first one shown: the cells start again from items that exist.
    if (m_ItemsCount >= 0 && itemTypeStart > 0 && itemTypeStart >= m_ItemsCount) {
        RefillToLastItems();
        return;
    }
    // The end is counted anew from the children, so it matches the cells that are kept.
    itemTypeEnd = itemTypeStart;
    int i = 0;
    while (i < c->childCount()) {
        RectTransform* cell = RectOf(c->GetChild(i));
        // An endless list keeps every cell; a finite one releases those past its last item.
        if (m_ItemsCount < 0 || itemTypeEnd < m_ItemsCount) {
            if (onUpdate && cell)
                KestroLua::RaiseLogged("LoopScrollRect onUpdate: ", onUpdate, itemTypeEnd,
                                       cell->sceneObject());
            ++itemTypeEnd;
            ++i;
        } else if (cell) {
            ReleaseObject(cell);  // leaves the content, so the walk stays where it is
        } else {
            ++i;
        }
    }
}

// Walks backwards because each released cell leaves the content and would shift the indexes of
// those after it. The item range is left alone; callers set it themselves.
void LoopScrollRect::ReleaseAllCells() {
    RectTransform* c = content();
    if (!c) return;
    for (int i = c->childCount() - 1; i >= 0; --i)
        if (RectTransform* cell = RectOf(c->GetChild(i))) ReleaseObject(cell);
}

// The range is zeroed first, so RefreshCells does not turn to RefillToLastItems. The explicit
// release after it also empties a list that is inactive, where RefreshCells does nothing.
void LoopScrollRect::ClearCells() {
    itemTypeStart = 0;
    itemTypeEnd = 0;
    m_ItemsCount = 0;
    RefreshCells();
    ReleaseAllCells();
}

// Rebuilds the list from offset until the view is full. A reversed list counts offset from its end
// and fills towards the start.
void LoopScrollRect::RefillCells(int offset) {
    RectTransform* c = content();
    if (!cellTemplate || !m_poolItem || !c) return;
    StopMovement();
    // A finite list never asks its scripts for items outside 0 .. ItemsCount - 1.
    if (m_ItemsCount >= 0) offset = std::clamp(offset, 0, m_ItemsCount);
    if (reverseDirection) offset = m_ItemsCount - offset;
    // An empty range at the starting item; the New... calls then widen it on one side. The old
    // cells must go before them, since NewItemAtEnd works out the open places of a line from the
    // child count.
    itemTypeStart = itemTypeEnd = offset;
    ReleaseAllCells();
    RectTransform* view = viewRect();
    const float sizeToFill = !view ? 0 : directionSign == -1 ? view->rect().height : view->rect().width;
    float sizeFilled = 0;
    while (sizeToFill > 0 && sizeFilled < sizeToFill) {
        const float size = reverseDirection ? NewItemAtStart() : NewItemAtEnd();
        if (size <= 0) break;
        sizeFilled += size;
    }
    Vector2 pos = c->anchoredPosition();
    (directionSign == -1 ? pos.y : pos.x) = 0;
    c->setAnchoredPosition(pos);
}

// Shows the end of a finite list, with the last item's line at the far edge of the view. An
// endless list has no last item and is left alone.
void LoopScrollRect::RefillToLastItems() {
    RectTransform* c = content();
    if (!cellTemplate || !m_poolItem || !c || m_ItemsCount < 0) return;
    // A reversed list starts from its last item anyway.
    if (reverseDirection) {
        RefillCells(0);
        return;
    }
    StopMovement();
    const int perLine = contentConstraintCount();
    // The line of the last item first, then lines before it until the view is full, ending at its bottom.
    itemTypeStart = itemTypeEnd = m_ItemsCount > 0 ? (m_ItemsCount - 1) / perLine * perLine : 0;
    ReleaseAllCells();
    RectTransform* view = viewRect();
    const float sizeToFill = !view ? 0 : directionSign == -1 ? view->rect().height : view->rect().width;
    // With 10 items and 3 per line, the range starts at 9. This call adds item 9 alone, and the
    // loop then adds 6 to 8, 3 to 5 and so on. Going the other way round would put item 9 off its
    // line boundary.
    float sizeFilled = NewItemAtEnd();
    while (sizeFilled > 0 && sizeToFill > sizeFilled) {
        const float size = NewItemAtStart();
        if (size <= 0) break;
        sizeFilled += size;
    }
    // Up for a vertical list, left for a horizontal one.
    const Vector2 shift = GetVector(std::max(0.0f, sizeFilled - sizeToFill));
    // Replaces whatever shifts the added lines left on the scroll axis. Lines of 120 in a view of
    // 500 fill 600, so the content is moved by 100; a list shorter than the view stays at 0.
    Vector2 pos = c->anchoredPosition();
    (directionSign == -1 ? pos.y : pos.x) = GetDimension(shift);
    c->setAnchoredPosition(pos);
}

// The mirror of RefillCells: offset counts from the last item, and the cells grow towards the
// opposite side. Grids with two or more cells per line are turned down, as are endless lists.
void LoopScrollRect::RefillCellsFromEnd(int offset) {
    RectTransform* c = content();
    if (!cellTemplate || !m_poolItem || !c || m_ItemsCount < 0 || contentConstraintCount() >= 2) return;
    StopMovement();
    offset = std::clamp(offset, 0, m_ItemsCount);
    if (!reverseDirection) offset = m_ItemsCount - offset;
    itemTypeStart = itemTypeEnd = offset;
    ReleaseAllCells();
    RectTransform* view = viewRect();
    const float sizeToFill = !view ? 0 : directionSign == -1 ? view->rect().height : view->rect().width;
    float sizeFilled = 0;
    while (sizeToFill > sizeFilled) {
        const float size = reverseDirection ? NewItemAtEnd() : NewItemAtStart();
        if (size <= 0) break;
        sizeFilled += size;
    }
    float d = std::max(0.0f, sizeFilled - sizeToFill);
    if (reverseDirection) d = -d;
    Vector2 pos = c->anchoredPosition();
    (directionSign == -1 ? pos.y : pos.x) = d;
    c->setAnchoredPosition(pos);
}

// Reads the index that InstantiateNextItem wrote into the name. The whole name has to be a number
// that fits an int: "12" gives 12, while "12a", an empty name or a null object gives -1.
int LoopScrollRect::GetItemGlobalIndex(const SceneObject* go) {
    if (!go) return -1;
    const std::string& name = go->name();
    int value = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (error != std::errc() || end != name.data() + name.size() || name.empty()) return -1;
    return value;
}
