#include "bridge/Bridge.h"
#include "bridge/engine/AnimationArgs.h"
#include "bridge/engine/AnimationWraps.h"
#include "engine/scene/Animation.h"

namespace KestroLua {

using namespace KestroEngine;

namespace {

using Name = std::optional<std::string>;

PlayMode Mode(std::optional<PlayMode> mode, int arg) {
    return PlayModeArg(mode.value_or(PlayMode::StopSameLayer), arg);
}

}  // namespace

void AnimationWrap::Register(Registrar& reg) {
    reg.Class<Animation, Behaviour>("Animation")
        .Property(
            "clip", [](const Animation& a) -> AnimationClip* { return a.clip().get(); },
            [](Animation& a, AnimationClip* clip) { a.setClip(Ref(clip)); })
        .Property("playAutomatically", &Animation::playAutomatically, &Animation::setPlayAutomatically)
        .Property("wrapMode", &Animation::wrapMode,
                  [](Animation& a, WrapMode mode) { a.setWrapMode(WrapModeArg(mode)); })
        .Property("isPlaying", &Animation::isPlaying)
        .Method("Play",
                [](Animation& a, Name name, std::optional<PlayMode> mode) {
                    return name ? a.Play(*name, Mode(mode, 2)) : a.Play(Mode(mode, 2));
                })
        .Method("CrossFade",
                [](Animation& a, const std::string& name, std::optional<float> fade,
                   std::optional<PlayMode> mode) { a.CrossFade(name, fade.value_or(0.3f), Mode(mode, 3)); })
        .Method("Blend",
                [](Animation& a, const std::string& name, std::optional<float> weight,
                   std::optional<float> fade) { a.Blend(name, weight.value_or(1.0f), fade.value_or(0.3f)); })
        .Method("PlayQueued",
                [](Animation& a, const std::string& name, std::optional<QueueMode> queue,
                   std::optional<PlayMode> mode) {
                    return a.PlayQueued(name, QueueModeArg(queue.value_or(QueueMode::CompleteOthers), 2),
                                        Mode(mode, 3));
                })
        .Method("CrossFadeQueued",
                [](Animation& a, const std::string& name, std::optional<float> fade,
                   std::optional<QueueMode> queue, std::optional<PlayMode> mode) {
                    return a.CrossFadeQueued(name, fade.value_or(0.3f),
                                             QueueModeArg(queue.value_or(QueueMode::CompleteOthers), 3),
                                             Mode(mode, 4));
                })
        .Method("Stop",
                [](Animation& a, Name name) {
                    if (name)
                        a.Stop(*name);
                    else
                        a.Stop();
                })
        .Method("IsPlaying", &Animation::IsPlaying)
        .Method("Rewind",
                [](Animation& a, Name name) {
                    if (name)
                        a.Rewind(*name);
                    else
                        a.Rewind();
                })
        .Method("AddClip", [](Animation& a, AnimationClip* clip,
                              const std::string& name) { a.AddClip(Ref(clip), name); })
        .Method("RemoveClip", &Animation::RemoveClip)
        .Method("GetClipCount", &Animation::GetClipCount)
        .Method("GetState", &Animation::GetState);
}

}  // namespace KestroLua
