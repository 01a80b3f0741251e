#pragma once

#include <vector>

#include "bridge/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScriptComponent.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

// A grid list on the content rectangle of a scroll view: it shows ItemsCount items while keeping alive only
// the cells of the visible lines plus one, and hands cells that leave the view to the items that enter it.
// Scripts fill the cells through onCreate (once per cell) and onUpdate (each time a cell gets an item).
class UILoop : public KestroEngine::ScriptComponent {
    KESTRO_COMPONENT(UILoop)

public:
    enum class Direction { Horizontal = 0, Vertical = 1 };

    struct UILoopCallBackTag;
    // (globalIndex, cell): the item index for onUpdate, the count of cells created so far for onCreate.
    using UILoopCallBack = KestroLua::Delegate<void(int, KestroEngine::SceneObject*), UILoopCallBackTag>;

    // Where recycled cells wait: far outside any view.
    static inline const KestroEngine::Vector2 InvalidPos{99999, 99999};

    UILoop() { SetFrameHooks(kUpdate); }

    KestroEngine::Ref<KestroEngine::RectTransform> m_Cell;
    KestroEngine::Vector2 m_CellGap;
    int m_row = 5;
    int m_column = 5;
    Direction direction = Direction::Horizontal;
    bool autoCollider = true;
    UILoopCallBack onCreate;
    UILoopCallBack onUpdate;

    int ItemsCount() const noexcept { return m_ItemsCount; }
    // Stores the count (a negative one as 0) and rebuilds the shown cells.
    void setItemsCount(int count);

    void UpdateAll();
    void ScrollToGlobalIndex(int globalIndex);
    int GetItemGlobalIndex(KestroEngine::SceneObject* go) const;
    KestroEngine::SceneObject* GetItemByLocalIndex(int localIndex) const;
    KestroEngine::SceneObject* GetItemByGlobalIndex(int globalIndex) const;
    KestroEngine::Vector2 GetPosByGlobalIndex(int globalIndex) const;
    void ResetBound();

    // Derived values, recomputed on each use.
    KestroEngine::Vector2 cellSize() const;
    float lineGap() const;
    int pageLine() const;
    int lineCapacity() const;
    int pageCapacity() const { return rows() * columns(); }
    float startPos() const;
    int maxLineIndex() const;
    int currentLineStartIndex() const;
    int currentLineEndIndex() const;
    int currentItemStartIndex() const { return currentLineStartIndex() * lineCapacity(); }
    int currentItemEndIndex() const;
    // The list's own rectangle, hung from its parent's top-left corner on first use; null without one.
    KestroEngine::RectTransform* cacheRect() const;
    KestroEngine::ScrollRect* scrollRect() const;

    // Inspection for tests and tools.
    int shownCount() const noexcept { return static_cast<int>(m_showItems.size()); }
    int pooledCount() const noexcept { return static_cast<int>(m_poolItems.size()); }
    int createdCount() const noexcept { return m_createIndex; }
    int showIndexStart() const noexcept { return m_showIndexStart; }

protected:
    void Awake() override;
    void Update() override;

private:
    // Rows and columns below 1 count as 1, so the index arithmetic never divides by zero.
    int rows() const noexcept { return m_row > 0 ? m_row : 1; }
    int columns() const noexcept { return m_column > 0 ? m_column : 1; }
    void Refresh();
    KestroEngine::RectTransform* GetItemFromPool();
    KestroEngine::RectTransform* CreateItem();
    void Recycle(KestroEngine::RectTransform* cell);

    int m_ItemsCount = 0;
    int m_lastLineStartIndex = -1;
    std::vector<KestroEngine::Ref<KestroEngine::RectTransform>> m_poolItems;
    std::vector<KestroEngine::Ref<KestroEngine::RectTransform>> m_showItems;
    int m_showIndexStart = 0;
    int m_createIndex = 0;
    mutable KestroEngine::Ref<KestroEngine::RectTransform> mRect;
    std::vector<KestroEngine::Ref<KestroEngine::RectTransform>> m_delayShowItems;
    mutable KestroEngine::Ref<KestroEngine::ScrollRect> m_scrollRect;
    bool m_refreshing = false;
    bool m_rebuildPending = false;
};
