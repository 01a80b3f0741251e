#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/PackHash.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Ref.h"

// One pack written into the persistent data folder off the main thread: on the loader pool the bytes
// are unscrambled (built-in packs), checked for the pack signature and against the pack's content hash,
// then written atomically. Completes on the main thread; the routine only reads the outcome.
class PersistentPackWrite : public KestroEngine::AsyncOperation {
public:
    enum class Outcome { Running, Stored, BadBytes, WriteFailed };

    // `known` is the bytes' MD5 when it was computed as they arrived; it is then not computed again.
    static KestroEngine::Ref<PersistentPackWrite> Start(std::string relativePath, std::vector<uint8_t> bytes,
                                                        const KestroEngine::PackHash& expected,
                                                        const KestroEngine::PackHash& known, bool unscramble);

    Outcome outcome() const noexcept { return m_outcome; }
    // Why the bytes were refused or the write failed; empty when stored.
    const std::string& why() const noexcept { return error(); }
    size_t size() const noexcept { return m_size; }

    std::string_view typeName() const noexcept override { return "PersistentPackWrite"; }

private:
    void Finish(Outcome outcome, std::string why);

    Outcome m_outcome = Outcome::Running;
    size_t m_size = 0;
};
