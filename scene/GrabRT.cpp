/*
 * Saves a camera's target texture as a numbered series of PNG files. StartRecoding sets the
 * folder, and a non-empty folder is what makes Update capture. Update decides when a picture is
 * due and hands its path to SaveTo, which reads the pixels back, encodes and writes them. SaveTo
 * needs no running recording and can be called alone.
 */
#include "scene/GrabRT.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Camera.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(GrabRT, &ScriptComponent::StaticType(),
                   [](auto& t) { t.Field("frames", &GrabRT::frames); })

namespace {

RenderTexture* TargetOf(const GrabRT& grab) {
    const SceneObject* object = grab.sceneObject();
    const Camera* camera = object ? object->GetComponent<Camera>() : nullptr;
    return camera ? camera->targetTexture() : nullptr;
}

}  // namespace

GrabRT::GrabRT() {
    SetFrameHooks(kUpdate);
}

void GrabRT::StartRecoding(const std::string& dir) {
    recodingTime = 0.0f;
    recodingDir = dir;
    recodingIndex = 0;
}

void GrabRT::StopRecoding() {
    recodingTime = 0.0f;
    recodingDir.clear();
    recodingIndex = 0;
}

int GrabRT::GetWidth() const {
    const RenderTexture* target = TargetOf(*this);
    return target ? target->width() : 0;
}

int GrabRT::GetHeight() const {
    const RenderTexture* target = TargetOf(*this);
    return target ? target->height() : 0;
}

void GrabRT::Update() {
    ScriptComponent::Update();
    // No capture rate without a positive frame count.
    if (!IsRecoding() || frames <= 0) return;
    // At most one picture per Update, with no catching up. With frames at 24 the gap is about
    // 0.042 s; at 60 updates a second the third one (0.05 s) is the first to pass.
    const float now = Time::time();
    if (now - tmpLastRecodeTime < 1.0f / float(frames)) return;
    tmpLastRecodeTime = now;
    ++recodingIndex;
    // Nominal time from the picture count, not measured time: picture 48 at 24 frames gives 2.0 s,
    // even if capturing ran slower.
    recodingTime = float(recodingIndex) / float(frames);
    if (!SaveTo(recodingDir + "/" + std::to_string(recodingIndex) + ".png")) StopRecoding();
}

bool GrabRT::SaveTo(const std::string& path) {
    const SceneObject* object = sceneObject();
    const Camera* camera = object ? object->GetComponent<Camera>() : nullptr;
    if (!camera) {
        Log::Error("No camera");
        return false;
    }
    RenderTexture* target = camera->targetTexture();
    if (!target) {
        Log::Error("No target texture to camera");
        return false;
    }
    const int width = target->width(), height = target->height();
    // The read-back texture is reused between pictures and replaced only when the target's size
    // changes.
    if (tmpTex2d && (tmpTex2d->width() != width || tmpTex2d->height() != height)) {
        tmpTex2d->DestroyAsset();
        tmpTex2d = nullptr;
    }
    if (!tmpTex2d) tmpTex2d = Texture2D::Create(width, height);
    // ReadPixels names no source, so the target has to be made active before it.
    RenderTexture::setActive(target);
    std::string error;
    if (!tmpTex2d->ReadPixels(Rect(0, 0, float(width), float(height)), 0, 0, &error)) {
        Log::Error(error);
        return false;
    }
    tmpTex2d->Apply();
    const std::vector<uint8_t> png = tmpTex2d->EncodeToPNG(&error);
    if (png.empty()) {
        Log::Error("Could not encode " + path + ": " + error);
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // Closing flushes the buffer, so a write that fails late, on a full disk for instance, still
    // shows in the check below.
    if (out) out.close();
    if (!out) {
        Log::Error("Could not write " + path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

void GrabRT::OnDestroy() {
    ScriptComponent::OnDestroy();
    if (tmpTex2d) tmpTex2d->DestroyAsset();
    tmpTex2d = nullptr;
}
