/*
 * Binds EncryptTool's functions to a script class of the same name. Small adapters convert between
 * Bytes and the plain data where a function needs it; other functions are bound directly by
 * pointer. StringCipher takes the cipher as a template argument, so each instantiation is a plain
 * function that can be bound the same way.
 */
#include "tools/EncryptToolWrap.h"

#include "bridge/Bridge.h"
#include "bridge/engine/StackBytes.h"
#include "tools/EncryptTool.h"

using KestroLua::Bytes;

namespace {

// The ciphers work in place; scripts hand over immutable strings, so they get the changed copy back.
Bytes TeaEncrypt(Bytes data, const Bytes& key) {
    // The output is what the call leaves in data.data, so data itself is returned.
    EncryptTool::TeaEncrypt(data.data, key.data);
    return data;
}

Bytes TeaDecrypt(Bytes data, const Bytes& key) {
    EncryptTool::TeaDecrypt(data.data, key.data);
    return data;
}

// A nil text or key is a failure like any other: the empty string.
template <std::string (*Cipher)(std::string_view, std::string_view)>
std::string StringCipher(KestroLua::OrNil<std::string> source, KestroLua::OrNil<std::string> key) {
    // Only nil stops here; an empty text or key is a value and reaches Cipher.
    if (!source.value || !key.value) return {};
    return Cipher(*source.value, *key.value);
}

}  // namespace

// Scripts use the quoted names, so the FromeUriString spelling must stay as long as they call it.
void EncryptToolWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<EncryptTool>("EncryptTool")
        .Static("EncodingConvert",
                [](const Bytes& source, int sourceCodePage, int destCodePage) {
                    return Bytes(EncryptTool::EncodingConvert(source.data, sourceCodePage, destCodePage));
                })
        .Static("ToUtf8Bytes",
                [](std::string_view source) { return Bytes(EncryptTool::ToUtf8Bytes(source)); })
        .Static("FromUtf8Bytes", [](const Bytes& source) { return EncryptTool::FromUtf8Bytes(source.data); })
        .Static<&EncryptTool::ToBase64>("ToBase64")
        .Static<&EncryptTool::FromBase64>("FromBase64")
        .Static<&EncryptTool::ToUriString>("ToUriString")
        .Static<&EncryptTool::FromeUriString>("FromeUriString")
        .Static<&StringCipher<&EncryptTool::EncryptString>>("EncryptString")
        .Static<&StringCipher<&EncryptTool::DecryptString>>("DecryptString")
        .Static("GenerateBytesMD5",
                [](const Bytes& bytes) { return EncryptTool::GenerateBytesMD5(bytes.data); })
        .Static<&EncryptTool::GenerateStringMD5>("GenerateStringMD5")
        .Static<&EncryptTool::GenerateFileMD5>("GenerateFileMD5")
        .Static<&TeaEncrypt>("TeaEncrypt")
        .Static<&TeaDecrypt>("TeaDecrypt");
}
