#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/native/ImageResizer.h"
#include "platform/AppOwnedFile.h"
#include "platform/SDKBase.h"

using namespace KestroEngine;

namespace {

constexpr int kMaxCopyAttempts = 1000;

bool ReadAll(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    struct Closer {
        void operator()(std::FILE* f) const noexcept { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    uint8_t chunk[64 * 1024];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    if (std::ferror(file.get())) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) noexcept : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const noexcept { return m_fd; }
    // Close errors matter for a file just written.
    bool Close() noexcept { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// A shot's file is deleted after its message is handled, even when the receiver throws.
class ShotFileRemoval {
public:
    explicit ShotFileRemoval(const std::string& path) : m_path(path) {}
    ~ShotFileRemoval() {
        if (m_path.empty() || m_path == "Cancelled") return;
        std::string reason;
        switch (AppOwnedFile::Delete(m_path, &reason)) {
            case AppOwnedFile::Outcome::Refused:
                Log::Warning("[SDK_NativeCamera]refused to delete " + m_path + ": " + reason);
                break;
            case AppOwnedFile::Outcome::Failed:
                Log::Warning("[SDK_NativeCamera]cannot delete " + m_path + ": " + reason);
                break;
            default:
                break;
        }
    }
    ShotFileRemoval(const ShotFileRemoval&) = delete;
    ShotFileRemoval& operator=(const ShotFileRemoval&) = delete;

private:
    const std::string& m_path;
};

}  // namespace

void SDKBase::ScaledSize(int width, int height, int& outWidth, int& outHeight) noexcept {
    outWidth = width;
    outHeight = height;
    float factor = 1.0f;
    if (width > height && width > s_WidthMax)
        factor = float(s_WidthMax) / float(width);
    else if (height > s_HeightMax)
        factor = float(s_HeightMax) / float(height);
    if (factor >= 1.0f) return;
    // Limits of zero or less, or a very thin picture, would truncate a side to nothing.
    outWidth = std::max(1, int(factor * float(width)));
    outHeight = std::max(1, int(factor * float(height)));
}

void SDKBase::OnPickImageFinished(const std::string& path) {
    const CallBackNativeCamera receiver = pickImageFinished;
    if (!receiver) return;
    Picture picture = LoadPicture(path);
    receiver(picture.texture, picture.path);
}

void SDKBase::OnCameraShotFinished(const std::string& path) {
    const ShotFileRemoval removal(path);
    const CallBackNativeCamera receiver = cameraShotFinished;
    if (!receiver) return;
    Picture picture = LoadPicture(path);
    receiver(picture.texture, picture.path);
}

SDKBase::Picture SDKBase::LoadPicture(const std::string& path) {
    if (path.empty()) {
        Log::Warning("[SDK_NativeCamera]LoadImageFromFile path is empty");
        return {};
    }
    if (path == "Cancelled") {
        Log::Info("Kestro Native Camera cancelled");
        return {};
    }
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadAll(path, bytes, error)) {
        Log::Warning("Load image bytes failed: " + error);
        return {};
    }
    // A picture that does not decode is a failure, not an empty texture handed on as a result.
    Ref<Texture2D> texture = Texture2D::Decode(bytes, &error);
    if (!texture) {
        Log::Warning("Load image bytes failed: " + path + ": " + error);
        return {};
    }
    int width = 0, height = 0;
    ScaledSize(texture->width(), texture->height(), width, height);
    if ((width != texture->width() || height != texture->height()) &&
        !ImageResizer::Bilinear(*texture, width, height))
        Log::Warning("[SDK_NativeCamera]cannot scale the picture to " + std::to_string(width) + "x" +
                     std::to_string(height));
    const std::vector<uint8_t> jpeg = texture->EncodeToJPG(s_Quality, &error);
    std::optional<std::string> copy;
    if (!jpeg.empty()) copy = WriteCopy(jpeg, error);
    if (!copy) {
        Log::Warning("Save image bytes failed: " + error);
        DestroyImmediate(texture.get());
        return {};
    }
    Log::Info("Kestro Native Camera:path=" + *copy + ", texture.width=" + std::to_string(texture->width()) +
              ", height=" + std::to_string(texture->height()));
    return {std::move(texture), std::move(copy)};
}

// "<cache>/<Unix seconds>_tmpTexture.jpg"; a second copy within the same second takes a numbered name
// instead of overwriting the first, which its receiver may still be using.
std::optional<std::string> SDKBase::WriteCopy(const std::vector<uint8_t>& jpeg, std::string& error) {
    const std::string stem = Application::temporaryCachePath() + "/" + GetTimeStamp();
    for (int attempt = 0; attempt < kMaxCopyAttempts; ++attempt) {
        const std::string path =
            stem + (attempt == 0 ? std::string() : "_" + std::to_string(attempt)) + "_tmpTexture.jpg";
        FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (fd.get() < 0) {
            if (errno == EEXIST) continue;
            error = path + ": " + std::strerror(errno);
            return std::nullopt;
        }
        if (!WriteAll(fd.get(), jpeg) || !fd.Close()) {
            error = path + ": " + std::strerror(errno);
            ::unlink(path.c_str());
            return std::nullopt;
        }
        return path;
    }
    error = stem + "_tmpTexture.jpg: no free name";
    return std::nullopt;
}
