/*
 * Carries out a blit as a pixel copy and keeps a bounded log of what was asked for, in one static
 * record store that the accessors read.
 */
#include "engine/render/Graphics.h"

#include "engine/assets/Texture2D.h"

namespace KestroEngine {

namespace {

constexpr size_t kKeptRecords = 32;

struct Records {
    std::deque<Graphics::BlitRecord> recent;
    int64_t count = 0;
};
Records& TheRecords() {
    static Records records;
    return records;
}

}  // namespace

void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material, int pass) {
    // A destroyed destination is treated as the screen, and a destroyed source as none.
    if (destination && destination->IsDestroyed()) destination = nullptr;
    if (source && source->IsDestroyed()) source = nullptr;
    BlitRecord record{
        Ref<Texture>(source), Ref<RenderTexture>(destination), Ref<Material>(material), {}, {}, pass};
    if (material) {
        // Set before the properties are collected, so that the record lists the source too.
        material->SetTexture("_MainTex", Ref<Object>(source));
        record.shaderName = material->shaderName();
        for (const std::string& name : material->GetPropertyNames())
            if (Ref<Object> texture = material->GetTexture(name)) record.textures.emplace_back(name, texture);
    }
    if (destination && source) {
        if (auto* renderSource = dynamic_cast<RenderTexture*>(source))
            destination->CopyFrom(*renderSource);
        else if (auto* picture = dynamic_cast<Texture2D*>(source))
            destination->CopyFrom(*picture);
    }
    // Runs even when nothing was copied; a blit to the screen leaves no active texture.
    RenderTexture::setActive(destination);

    Records& records = TheRecords();
    // The count is not bounded like the list: after 40 blits it is 40 while 32 records remain.
    ++records.count;
    records.recent.push_back(std::move(record));
    while (records.recent.size() > kKeptRecords) records.recent.pop_front();
}

const std::deque<Graphics::BlitRecord>& Graphics::recentBlits() {
    return TheRecords().recent;
}

int64_t Graphics::blitCount() {
    return TheRecords().count;
}

void Graphics::ResetRecords() {
    TheRecords() = Records{};
}

}  // namespace KestroEngine
