#pragma once

// The account API envelope's "code": only Success is tested; any other is a refusal with a "message".
struct CodeWindowsTrelvikSDK {
    static constexpr const char* Success = "200";
    static constexpr const char* NoAccess = "401";
    static constexpr const char* NotFound = "404";
    static constexpr const char* ServerError = "500";
};
