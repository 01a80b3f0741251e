#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace GameNet::Detail {

// Throws std::out_of_range unless [offset, offset + size) lies inside an array of length bytes.
inline void CheckRange(size_t length, int offset, size_t size) {
    if (offset < 0 || static_cast<size_t>(offset) > length || size > length - static_cast<size_t>(offset))
        throw std::out_of_range("byte stream: " + std::to_string(size) + " bytes at offset " +
                                std::to_string(offset) + " outside an array of " + std::to_string(length));
}

}  // namespace GameNet::Detail
