#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/io/LegacyDownload.h"
#include "resources/AssetBundleLoadOperation.h"

// One progress source of the loading window: a constant, a legacy web download, an engine asynchronous
// operation (scene, asset and web loads among them) or a pack load operation.
class ProgressProcessor {
public:
    float m_floatProcessor = 0.0f;
    KestroEngine::Ref<KestroEngine::LegacyDownload> m_wwwProcessor;
    KestroEngine::Ref<KestroEngine::AsyncOperation> m_asyncOpProcessor;
    KestroEngine::Ref<AssetBundleLoadOperation> m_assetBundleProcessor;

    // Each clears the source first. An object of another kind, or none, logs "Unknown processor: " and
    // leaves progress at 0.
    void SetProcessor(float processor);
    void SetProcessor(double processor) { SetProcessor(static_cast<float>(processor)); }
    void SetProcessor(int processor) { SetProcessor(static_cast<float>(processor)); }
    void SetProcessor(const KestroEngine::Ref<KestroEngine::Object>& processor);

    // The download's progress, else the operation's, else the pack operation's, else the constant.
    float progress() const;
    void Clear();
};
