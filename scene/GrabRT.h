#pragma once

#include <string>

#include "engine/assets/Texture2D.h"
#include "engine/core/ScriptComponent.h"

// Records what its camera renders into its target texture: while a recording runs, the target is saved
// `frames` times a second of game time as numbered PNG files (1.png, 2.png, ...) in the recording's
// folder, which must exist. A failed save is logged once and ends the recording.
class GrabRT : public KestroEngine::ScriptComponent {
    KESTRO_COMPONENT(GrabRT)

public:
    GrabRT();

    int frames = 24;
    float recodingTime = 0.0f;
    std::string recodingDir;  // empty: no recording runs
    int recodingIndex = 0;
    KestroEngine::Ref<KestroEngine::Texture2D> tmpTex2d;
    float tmpLastRecodeTime = 0.0f;

    void StartRecoding(const std::string& dir);
    void StopRecoding();
    bool IsRecoding() const noexcept { return !recodingDir.empty(); }
    // Writes the camera's target texture to `path` as PNG, replacing any file; errors are logged.
    bool SaveTo(const std::string& path);
    int GetRecodingIndex() const noexcept { return recodingIndex; }
    // The camera's target texture size; 0 without camera or target.
    int GetWidth() const;
    int GetHeight() const;

protected:
    void Update() override;
    void OnDestroy() override;
};
