#pragma once

#include <string>
#include <string_view>

namespace KestroEngine {

// Where a download address points. Addresses are built by joining raw paths ("file://" + path,
// "jar:file://" + app package + "!/assets/" + name), so paths are taken as written, with no percent-decoding.
//   http://..., https://...            the network
//   file:///abs/path, file://localhost/abs/path
//   jar:file://<package>!/<entry>      <package>/<entry>; the entry may not climb out with ".."
//   anything without "scheme://"       a plain file path
struct DownloadAddress {
    enum class Kind { Network, LocalFile, Invalid };

    Kind kind = Kind::Invalid;
    std::string location;  // the URL or the file path
    std::string error;     // why it is Invalid

    static DownloadAddress Resolve(std::string_view address);
};

}  // namespace KestroEngine
