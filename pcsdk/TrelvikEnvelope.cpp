#include "pcsdk/TrelvikEnvelope.h"

#include "pcsdk/CodeWindowsTrelvikSDK.h"
#include "pcsdk/DebugWindowsTrelvikSDK.h"
#include "tools/DictionaryReader.h"

TrelvikEnvelope TrelvikEnvelope::Read(const std::optional<std::string>& content) {
    TrelvikEnvelope envelope;
    DebugWindowsTrelvikSDK::Log(content.value_or(""));
    if (content) {
        nlohmann::json parsed = nlohmann::json::parse(*content, nullptr, false);
        if (parsed.is_object()) envelope.root = std::move(parsed);
    }
    envelope.code = DictionaryReader::GetString(&envelope.root, "code");
    envelope.message = DictionaryReader::GetString(&envelope.root, "message");
    return envelope;
}

bool TrelvikEnvelope::succeeded() const {
    return code == CodeWindowsTrelvikSDK::Success;
}

const nlohmann::json* TrelvikEnvelope::data() const {
    return DictionaryReader::GetDict(&root, "data");
}

std::string TrelvikEnvelope::DataString(const char* key) const {
    return DictionaryReader::GetString(data(), key);
}
