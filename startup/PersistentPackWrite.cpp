#include "startup/PersistentPackWrite.h"

#include <exception>
#include <memory>

#include "engine/assets/ResourcePackLoader.h"
#include "engine/core/MainThreadQueue.h"
#include "startup/AssetBundleFileInfo.h"
#include "startup/PersistentFileWriter.h"
#include "tools/BuiltinResEncrypt.h"

using KestroEngine::MainThreadQueue;
using KestroEngine::PackHash;
using KestroEngine::Ref;

KestroEngine::Ref<PersistentPackWrite> PersistentPackWrite::Start(std::string relativePath,
                                                                  std::vector<uint8_t> bytes,
                                                                  const PackHash& expected,
                                                                  const PackHash& known, bool unscramble) {
    auto job = KestroEngine::MakeRef<PersistentPackWrite>();
    job->m_size = bytes.size();
    std::string error;
    const auto path = AssetBundleFileInfo::PersistentPath(relativePath, &error);
    if (!path) {
        MainThreadQueue::Main().Post([job, error] { job->Finish(Outcome::WriteFailed, error); });
        return job;
    }
    auto data = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    // The job travels with the work and comes back to the main thread in the post, so its count is
    // only ever touched there.
    auto task = [job, data, name = std::move(relativePath), path = *path, expected, known,
                 unscramble]() mutable {
        Outcome outcome = Outcome::Stored;
        std::string why;
        try {
            if (unscramble) BuiltinResEncrypt::DecryptBytes(*data);
            if (!AssetBundleFileInfo::CheckAssetBundleHeader(*data)) {
                outcome = Outcome::BadBytes;
                why = "no pack signature: " + name;
            } else if (const PackHash actual =
                           known.isValid() && !unscramble ? known : PackHash::OfBytes(*data);
                       expected.isValid() && actual != expected) {
                outcome = Outcome::BadBytes;
                why = "hash mismatch: " + name + ", expected " + expected.ToString() + ", got " +
                      actual.ToString();
            } else if (std::string failed = PersistentFileWriter::Write(path, *data); !failed.empty()) {
                outcome = Outcome::WriteFailed;
                why = std::move(failed);
            }
        } catch (const std::exception& e) {
            outcome = Outcome::WriteFailed;
            why = e.what();
        }
        data.reset();
        MainThreadQueue::Main().Post([job = std::move(job), outcome, why = std::move(why)]() mutable {
            job->Finish(outcome, std::move(why));
        });
    };
    if (!KestroEngine::ResourcePackLoader::Shared().Submit(std::move(task)))
        MainThreadQueue::Main().Post([job] { job->Finish(Outcome::WriteFailed, "the loader has stopped"); });
    return job;
}

void PersistentPackWrite::Finish(Outcome outcome, std::string why) {
    m_outcome = outcome;
    Complete(std::move(why));
}
