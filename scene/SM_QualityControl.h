#pragma once

#include "engine/core/Component.h"

// Removes a part of an effect on quality levels below the one it needs: at creation, when the engine's
// current quality level is lower than `requireQualityLevel`, the object is deactivated.
class SM_QualityControl : public KestroEngine::Component {
    KESTRO_COMPONENT(SM_QualityControl)

public:
    enum class QualityLevel { Mid = 2, High = 3 };

    QualityLevel requireQualityLevel = QualityLevel::Mid;

    SM_QualityControl() = default;

protected:
    void Awake() override;
};
