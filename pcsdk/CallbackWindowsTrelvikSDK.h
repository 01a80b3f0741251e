#pragma once

#include <string>

// The login result of the PC account SDK, handed to the game as the native bridge's "OnSDK" answer.
class CallbackWindowsTrelvikSDK {
public:
    // Stores uid, token and nickname in the account data and sends the result text. code is "0" success,
    // "1" refused by the server, "2" transport failure.
    static void Login(const std::string& code, const std::string& uid, const std::string& token,
                      const std::string& nickname);
    // The result text: seven CR LF separated lines of JSON.
    static std::string LoginJson(const std::string& code, const std::string& uid, const std::string& token,
                                 const std::string& nickname);

private:
    static void Send(const std::string& jsonData);
};
