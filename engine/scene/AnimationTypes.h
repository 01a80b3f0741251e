#pragma once

namespace KestroEngine {

// How an animation state mixes with the others playing on its layer.
enum class AnimationBlendMode { Blend = 0, Additive = 1 };

// When a queued animation starts: after the others have finished, or at once.
enum class QueueMode { CompleteOthers = 0, PlayNow = 2 };

// Which animations a Play stops: those on the same layer, or all of them.
enum class PlayMode { StopSameLayer = 0, StopAll = 4 };

// What a clip does past its end.
enum class WrapMode { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

}  // namespace KestroEngine
