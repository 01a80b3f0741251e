#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "tools/CalendarTime.h"

// Tolerant parsers, counting, short Chinese texts for sizes and durations, version and hash strings from
// a date, and folder creation. Host-only. Number parsing never depends on the process locale.
class Utility {
public:
    // Game time since start, in seconds (follows the time scale).
    static float curTime();

    static bool TryPraseBool(std::string_view source, bool defaultVal);
    static int32_t TryPraseVal(std::string_view source, int32_t defaultVal);
    static float TryPraseFloat(std::string_view source, float defaultVal);
    static int64_t TryPraseLong(std::string_view source, int64_t defaultVal);
    // One value per part split at every sp, empty parts included.
    static std::vector<int32_t> TryPraseVals(std::string_view sources, char sp, int32_t defaultVal);

    // "" gives zero; "(" and ")" are trimmed from both ends; a wrong part count throws
    // std::invalid_argument("TryPraseVec2 error: " + sources); a part that does not parse reads as 0.
    static KestroEngine::Vector2 TryPraseVec2(std::string_view sources, char sp);
    static KestroEngine::Vector3 TryPraseVec3(std::string_view sources, char sp);
    // Parts are xMin, yMin, xMax, yMax.
    static KestroEngine::Rect TryPraseRect(std::string_view sources, char sp);

    // Non-overlapping occurrences, scanning left to right; 0 for an empty subString.
    static int32_t TotalSubStringCount(std::string_view sources, std::string_view subString);

    static std::string FormatSimpleByteCount(int64_t byteCount);
    static std::string FormatSimpleTime(int64_t totalSeconds);
    static std::string FormatVersionByDataTime(const CalendarTime& time);
    static std::string FormatHash128ByDataTime(const CalendarTime& time);

    // Creates filePath (isDir) or its folder part, with missing parents. File-system errors throw.
    static void CheckFolder(const std::string& filePath, bool isDir);
};
