#pragma once

#include <cstdint>

namespace KestroEngine {

// Engine objects allocated right now, in the whole process. An orderly quit leaves none.
int64_t LiveObjectCount() noexcept;

}  // namespace KestroEngine
