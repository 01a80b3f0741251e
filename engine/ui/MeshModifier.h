#pragma once

#include "engine/ui/UIBehaviour.h"

namespace KestroEngine {

class Graphic;
class VertexHelper;

// Reworks the mesh of the graphic on the same object each time that graphic rebuilds it.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

// A mesh modifier component: rebuilds its graphic when switched on or off and does nothing while inactive.
class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
    KESTRO_COMPONENT(BaseMeshEffect)

public:
    // The graphic on the same object, or null.
    Graphic* graphic() const;

protected:
    BaseMeshEffect() = default;
    void OnEnable() override;
    void OnDisable() override;
    // Asks the graphic for a new mesh.
    void SetGraphicDirty();
};

}  // namespace KestroEngine
