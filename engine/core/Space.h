#pragma once

namespace KestroEngine {

// Which axes a movement or rotation is measured along: the world's, or the object's own.
enum class Space { World = 0, Self = 1 };

}  // namespace KestroEngine
