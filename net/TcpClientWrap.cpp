/*
 * Exposes the client to Lua. Register() binds the class with its factory, methods and tag
 * property, each through a small lambda that forwards to TcpClient, and RegisterCallbacks() adds
 * the constructor for the receive callback's delegate type.
 */
#include "net/TcpClientWrap.h"

#include <string>

#include "bridge/Bridge.h"
#include "bridge/engine/StackBytes.h"
#include "net/TcpClient.h"
#include "script/DelegateFactory.h"

using GameNet::TcpClient;

void GameNet_TcpClientWrap::Register(KestroLua::Registrar& reg) {
    using Bytes = TcpClient::PostReceiveBytes;
    // In this function Bytes is the receive callback's delegate type, while the argument of Send
    // below is KestroLua::Bytes, the data itself. Mixing the two up changes what a script has to
    // pass.
    reg.Class<TcpClient, KestroEngine::ScriptComponent>("TcpClient")
        .Static("Create",
                [](std::string name, TcpClient::PostAction postConnectSucc,
                   TcpClient::PostAction postConnectFailed, Bytes postReceiveBytes,
                   TcpClient::PostAction postDisconnect) {
                    // The callbacks arrive by value and are moved on, as Create() takes them by
                    // value too.
                    return TcpClient::Create(std::move(name), std::move(postConnectSucc),
                                             std::move(postConnectFailed), std::move(postReceiveBytes),
                                             std::move(postDisconnect));
                })
        .Method("Connect",
                [](TcpClient& c, const std::string& host, int port) { return c.Connect(host, port); })
        .Method("Close", [](TcpClient& c) { c.Close(); })
        // The body is a byte array: one Lua string.
        .Method("Send", [](TcpClient& c, const KestroLua::Bytes& bytes) { c.Send(bytes.data); })
        .Method("ToString", [](const TcpClient& c) { return c.ToString(); })
        .Property("socketHashCode", [](const TcpClient& c) { return c.socketHashCode(); })
        .ToString([](const TcpClient& c) { return c.ToString(); });
}

void GameNet_TcpClientWrap::RegisterCallbacks(KestroLua::Registrar& reg) {
    // The factory names the type first, so the constructor does not name it after itself.
    DelegateFactory::EnsureRegistered();
    // Uses the same name as the class, so scripts find the constructor as a member of TcpClient.
    reg.BeginModule("TcpClient")
        .DelegateConstructor<TcpClient::PostReceiveBytes>("PostReceiveBytes")
        .EndModule();
}
