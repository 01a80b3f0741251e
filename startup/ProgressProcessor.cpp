/*
 * Holds the current progress source and reads it on demand. Each setter runs Clear first, because
 * progress() asks the references in a fixed order and returns the constant last: a reference left
 * over from an earlier source would hide the new one.
 */
#include "startup/ProgressProcessor.h"

#include <string>

#include "engine/core/Log.h"

using KestroEngine::Ref;

void ProgressProcessor::SetProcessor(float processor) {
    Clear();
    m_floatProcessor = processor;
}

void ProgressProcessor::SetProcessor(const Ref<KestroEngine::Object>& processor) {
    Clear();
    // The first cast that fits takes the object, so a single reference is set.
    if (auto www = KestroEngine::RefCast<KestroEngine::LegacyDownload>(processor)) {
        m_wwwProcessor = std::move(www);
    } else if (auto async = KestroEngine::RefCast<KestroEngine::AsyncOperation>(processor)) {
        m_asyncOpProcessor = std::move(async);
    } else if (auto pack = KestroEngine::RefCast<AssetBundleLoadOperation>(processor)) {
        m_assetBundleProcessor = std::move(pack);
    } else {
        KestroEngine::Log::Warning("Unknown processor: " +
                                   (processor.holds() ? std::string(processor->typeName()) : std::string()));
    }
}

float ProgressProcessor::progress() const {
    if (m_wwwProcessor.holds()) return m_wwwProcessor->progress();
    if (m_asyncOpProcessor.holds()) return m_asyncOpProcessor->progress();
    if (m_assetBundleProcessor.holds()) return m_assetBundleProcessor->process();
    // Reached when no reference is held: the constant last set, or 0 after Clear.
    return m_floatProcessor;
}

void ProgressProcessor::Clear() {
    m_floatProcessor = 0.0f;
    m_wwwProcessor = nullptr;
    m_asyncOpProcessor = nullptr;
    m_assetBundleProcessor = nullptr;
}
