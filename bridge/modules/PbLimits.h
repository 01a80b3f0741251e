#pragma once

namespace PbLimits {
// Messages nested deeper than this are refused, both ways.
constexpr int kMaxDepth = 100;
}  // namespace PbLimits
