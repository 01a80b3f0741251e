#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/ScriptComponent.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/UILoop.h"

// The paged sister of UILoop: pageCount pages of m_row x m_column cells one after the other, items
// numbered page by page in reading order. It keeps only the cells of the visible lines plus one, takes the
// drags itself and passes them to the scroll view, and once released pulls the content to a page: the
// nearest one, or the next one in the drag's direction when the content lies more than m_dragThreshold of
// a page away from the nearest.
class UILoopPage : public KestroEngine::ScriptComponent,
                   public KestroEngine::IBeginDragHandler,
                   public KestroEngine::IDragHandler,
                   public KestroEngine::IEndDragHandler {
    KESTRO_COMPONENT(UILoopPage)

public:
    enum class Direction { Horizontal = 0, Vertical = 1 };
    // A line counted across all pages and the position of a cell in it.
    struct RowColumn {
        int row = 0;
        int column = 0;
        bool operator==(const RowColumn&) const = default;
    };

    static inline const KestroEngine::Vector2 InvalidPos{99999, 99999};

    UILoopPage() { SetFrameHooks(kUpdate); }

    KestroEngine::Ref<KestroEngine::RectTransform> m_cell;
    KestroEngine::Vector2 m_cellGap;
    int m_row = 5;
    int m_column = 5;
    Direction m_direction = Direction::Horizontal;
    bool m_autoCollider = true;
    bool m_autoScrollRectSize = true;
    float m_dragThreshold = 0.2f;
    UILoop::UILoopCallBack onCreate;
    UILoop::UILoopCallBack onUpdate;

    int pageCount() const noexcept { return m_pageCount; }
    // Stores at least 1 and rebuilds the shown cells.
    void setPageCount(int count);

    void UpdateAll();
    void ScrollToPage(int pageIndex);
    void ScrollToGlobalIndex(int globalIndex);
    int GetItemGlobalIndex(KestroEngine::SceneObject* go) const;
    KestroEngine::SceneObject* GetItemByGlobalIndex(int globalIndex) const;
    KestroEngine::Vector2 GetPosByGlobalIndex(int globalIndex) const;
    RowColumn GlobalIndexToRowColumn(int globalIndex) const;
    int RowColumnToGlobalIndex(int row, int column) const;
    bool UpgateItem(int row, int column);
    void ResetBound();

    void OnBeginDrag(KestroEngine::PointerEventData& eventData) override;
    void OnDrag(KestroEngine::PointerEventData& eventData) override;
    void OnEndDrag(KestroEngine::PointerEventData& eventData) override;

    // Derived values, recomputed on each use.
    KestroEngine::Vector2 cellSize() const;
    KestroEngine::Vector2 pageSize() const;
    int pageCapacity() const { return rows() * columns(); }
    int pageLine() const;
    int lineCapacity() const;
    float lineGap() const;
    float pageGap() const;
    KestroEngine::Vector2 totalSize() const;
    int itemCount() const { return rows() * m_pageCount * columns(); }
    float currentStartPos() const;
    int currentStartLineIndex() const;
    int currentEndLineIndex() const { return currentStartLineIndex() + pageLine(); }
    int currentPageIndex() const;
    KestroEngine::RectTransform* cacheRect() const;

    // Inspection for tests and tools.
    int shownCount() const noexcept { return static_cast<int>(m_showItems.size()); }
    int createdCount() const noexcept { return m_createIndex; }
    bool isDragging() const noexcept { return m_isDragging; }
    const std::vector<int>& shownIndexes() const noexcept { return m_showItemIndexs; }

protected:
    void Awake() override;
    void Update() override;

private:
    int rows() const noexcept { return m_row > 0 ? m_row : 1; }
    int columns() const noexcept { return m_column > 0 ? m_column : 1; }
    int LimitPageCount(int count) const;
    void Step();
    void RefreshLines();
    void Snap();
    KestroEngine::RectTransform* GetItemFromPool();
    KestroEngine::RectTransform* CreateItem();
    void Recycle(KestroEngine::RectTransform* cell);

    int m_pageCount = 1;
    std::vector<KestroEngine::Ref<KestroEngine::RectTransform>> m_poolItems;
    std::vector<KestroEngine::Ref<KestroEngine::RectTransform>> m_showItems;
    std::vector<int> m_showItemIndexs;
    int m_createIndex = 0;
    mutable KestroEngine::Ref<KestroEngine::RectTransform> mRect;
    std::vector<KestroEngine::Ref<KestroEngine::RectTransform>> m_delayShowItems;
    int m_lastStartLineIndex = -1;
    KestroEngine::Ref<KestroEngine::ScrollRect> m_scrollRect;
    bool m_isDragging = false;
    float m_velocity = 0;
    KestroEngine::Vector2 m_lastDragTotal;
    bool m_refreshing = false;
    bool m_rebuildPending = false;
};
