/*
 * Exercises the remembered-login list through its append and read calls, then looks at what landed
 * in the preferences and on disk. A test fills the list with AppendLoginConfig or by writing raw
 * JSON under LoginKey, and reads it back through GetLoginList. Tokens are sealed with a key kept
 * in a file of its own, while the older list format depends on the config secret from the
 * settings. The order matters: a list is stored first and a key or secret changed afterwards, or
 * the reverse for the old format, because the next read is what is being checked.
 */
#include <sys/stat.h>

#include "pcsdk/ConfigWindowsTrelvikSDK.h"
#include "pcsdk/LoginTokenCipher.h"
#include "tests/pcsdk/PcSdkFixture.h"

namespace PcSdkTest {
namespace {

using Config = ConfigWindowsTrelvikSDK;
using KestroEngine::Prefs;

// Goes through variantAccount rather than the account field, so a record without an account
// appears under its nickname and one comparison covers both order and label.
std::vector<std::string> Shown(const std::vector<Config::LoginConfig>& list) {
    std::vector<std::string> names;
    for (auto& login : list) names.push_back(login.variantAccount());
    return names;
}

TEST_F(PcSdkTest, RememberedLoginsKeepTheNewestFirstAndAtMostTen) {
    Config::AppendLoginConfig("alpha", "pw-alpha", "u1", "t1", "");
    Config::AppendLoginConfig("beta", "pw-beta", "u2", "t2", "");
    // Same account and uid with a new token: the record is replaced and moves to the front,
    // turning beta, alpha into alpha, beta.
    Config::AppendLoginConfig("alpha", "pw-alpha", "u1", "t1b", "");
    EXPECT_EQ(Shown(Config::GetLoginList()), (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_EQ(Config::GetLoginList()[0].token, "t1b");

    // Same uid under another name replaces the older record.
    Config::AppendLoginConfig("beta2", "pw", "u2", "t2b", "");
    EXPECT_EQ(Shown(Config::GetLoginList()), (std::vector<std::string>{"beta2", "alpha"}));

    // A phone sign-in has no account: listed by its nickname, signs in by token.
    Config::AppendLoginConfig("", "", "u3", "t3", "小明");
    auto list = Config::GetLoginList();
    EXPECT_EQ(list[0].variantAccount(), "小明");
    EXPECT_TRUE(list[0].isTokenMode());

    // Three records are already there, so ten more make 13; the cut drops the oldest three and
    // leaves acct9 down to acct0.
    for (int i = 0; i < 10; ++i)
        Config::AppendLoginConfig("acct" + std::to_string(i), "pw", "n" + std::to_string(i), "tk", "");
    list = Config::GetLoginList();
    ASSERT_EQ(list.size(), Config::LoginMaxCount);
    EXPECT_EQ(list.front().account, "acct9");
    EXPECT_EQ(list.back().account, "acct0");
}

TEST_F(PcSdkTest, OnlyTheOlderOfTwoMatchingRecordsIsRemoved) {
    Config::AppendLoginConfig("alpha", "", "u1", "t1", "");
    Config::AppendLoginConfig("beta", "", "u2", "t2", "");
    // Matches alpha by account and beta by uid; alpha is the older.
    Config::AppendLoginConfig("alpha", "", "u2", "t3", "");
    // The order was beta, alpha before the third append. Taking out alpha alone leaves beta behind
    // the new record, so uid u2 now stands in the list twice.
    auto list = Config::GetLoginList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].uid, "u2");
    EXPECT_EQ(list[0].account, "alpha");
    EXPECT_EQ(list[1].account, "beta");
}

TEST_F(PcSdkTest, NoPasswordReachesTheDiskAndTokensAreSealedUnderAPrivateKey) {
    Config::AppendLoginConfig("alpha", "pw-never-stored", "u1", "tok-plain-secret", "Al");
    // Reads the file itself instead of asking Prefs, which also shows that the append saved
    // without a separate Prefs::Save.
    const std::string stored = KestroTest::ReadFile(Prefs::filePath());
    EXPECT_EQ(stored.find("pw-never-stored"), std::string::npos);
    EXPECT_EQ(stored.find("tok-plain-secret"), std::string::npos);
    EXPECT_EQ(stored.find("password"), std::string::npos);

    struct stat info {};
    ASSERT_EQ(::stat(LoginTokenCipher::KeyPath().c_str(), &info), 0);
    // The mask drops the file type and keeps the permission bits; 0600 is read and write for the
    // owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    EXPECT_EQ(info.st_size, 32);

    auto list = Config::GetLoginList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].token, "tok-plain-secret");
    EXPECT_EQ(list[0].password, "");
    EXPECT_TRUE(list[0].isTokenMode());

    // A sealed token is bound to its uid: moved to another record it does not open.
    const auto record = nlohmann::json::parse(Prefs::GetString(Config::LoginKey))["logins"][0];
    EXPECT_EQ(LoginTokenCipher::Decrypt(record["token"], "u1"), "tok-plain-secret");
    EXPECT_FALSE(LoginTokenCipher::Decrypt(record["token"], "u2").has_value());
    // Another install's key opens nothing.
    std::filesystem::remove(LoginTokenCipher::KeyPath());
    // The record stays listed when its token cannot be opened; just the token reads as empty.
    EXPECT_EQ(Config::GetLoginList().at(0).token, "");
    EXPECT_FALSE(Logged("tok-plain-secret"));
}

TEST_F(PcSdkTest, AnOlderListIsReadAndRewrittenWithoutPasswords) {
    // The older format is a bare array, the newer one an object with "version" and "logins". The
    // entries are a full record, one with nulls and an undecodable token, and a number in place of
    // an object.
    nlohmann::ordered_json old = nlohmann::ordered_json::array();
    old.push_back({{"account", "alpha"},
                   {"password", EncryptTool::EncryptString("pw-old", kConfigSecret)},
                   {"uid", "u1"},
                   {"token", EncryptTool::EncryptString("tok-old", kConfigSecret)},
                   {"nickname", nullptr}});
    old.push_back({{"account", nullptr},
                   {"password", nullptr},
                   {"uid", "u2"},
                   {"token", "%%% not base64"},
                   {"nickname", "Bee"}});
    old.push_back(42);
    Prefs::SetString(Config::LoginKey, old.dump());
    ASSERT_TRUE(Prefs::Save());

    auto list = Config::GetLoginList();
    // Damage costs a record its own fields and no more: nulls and the bad token become empty
    // strings, and 42 still takes a slot as a blank record.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].account, "alpha");
    EXPECT_EQ(list[0].token, "tok-old");
    EXPECT_EQ(list[0].password, "");
    EXPECT_EQ(list[0].nickname, "");
    EXPECT_EQ(list[1].token, "");
    EXPECT_EQ(list[1].variantAccount(), "Bee");
    EXPECT_EQ(list[2].uid, "");

    // Rewritten at once: the old ciphertexts are gone from the file.
    const std::string stored = KestroTest::ReadFile(Prefs::filePath());
    EXPECT_EQ(stored.find(EncryptTool::EncryptString("pw-old", kConfigSecret)), std::string::npos);
    EXPECT_EQ(stored.find("password"), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(Prefs::GetString(Config::LoginKey))["version"], Config::StoredVersion);
    // This read starts from the rewritten form, so it shows that the token was sealed anew and not
    // lost.
    EXPECT_EQ(Config::GetLoginList().at(0).token, "tok-old");
}

TEST_F(PcSdkTest, AnOlderListIsKeptAsItIsWhileTheConfigSecretIsUnusable) {
    nlohmann::ordered_json old = nlohmann::ordered_json::array();
    old.push_back({{"account", "alpha"},
                   {"password", EncryptTool::EncryptString("pw-old", kConfigSecret)},
                   {"uid", "u1"},
                   {"token", EncryptTool::EncryptString("tok-old", kConfigSecret)},
                   {"nickname", "Al"}});
    const std::string stored = old.dump();
    // In turn: empty, 15 characters instead of 16, 16 characters ending in a non-hexadecimal one,
    // and a marker that makes the edit below erase the setting.
    for (const char* secret : {"", "9a3f1c2b7d4e6a8", "9a3s8g2i2j2j0j3c", "absent"}) {
        SCOPED_TRACE(secret);
        EditSettings([&](nlohmann::json& settings) {
            if (std::string(secret) == "absent")
                settings.erase("trelvikSdkConfigSecret");
            else
                settings["trelvikSdkConfigSecret"] = secret;
        });
        // Stored afresh in each round, so a round does not depend on what the one before it left.
        Prefs::SetString(Config::LoginKey, stored);
        ASSERT_TRUE(Prefs::Save());
        const auto list = Config::GetLoginList();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].account, "alpha");
        EXPECT_EQ(list[0].token, "");
        // Untouched, in memory and on disk, so the tokens open once the secret is right again.
        EXPECT_EQ(Prefs::GetString(Config::LoginKey), stored);
        // Drops the values held in memory, so the second comparison is against the file.
        Prefs::Reload();
        EXPECT_EQ(Prefs::GetString(Config::LoginKey), stored);
        EXPECT_TRUE(Logged("TrelvikSDK-PC: GetLoginList: the config secret is missing or malformed"));
        // A sign-in meanwhile does not rewrite it either.
        Config::AppendLoginConfig("beta", "", "u2", "tok-new", "");
        Prefs::Reload();
        EXPECT_EQ(Prefs::GetString(Config::LoginKey), stored);
    }
    // An empty edit still writes the fixture's default settings, which puts the valid secret back.
    EditSettings([](nlohmann::json&) {});
    EXPECT_EQ(Config::GetLoginList().at(0).token, "tok-old");
}

TEST_F(PcSdkTest, AnUndecodableListReadsEmptyAndTheNextAppendReplacesIt) {
    // Not saved, as GetLoginList reads through Prefs and sees the value in memory.
    Prefs::SetString(Config::LoginKey, "{not json");
    EXPECT_TRUE(Config::GetLoginList().empty());
    EXPECT_FALSE(LogLines(KestroEngine::LogType::Error).empty());
    // rfind with start position 0 can match at index 0 or not at all, which makes it a prefix
    // test.
    EXPECT_EQ(LogLines(KestroEngine::LogType::Error)[0].rfind("TrelvikSDK-PC: ", 0), 0u);
    Config::AppendLoginConfig("alpha", "", "u1", "t1", "");
    EXPECT_EQ(Shown(Config::GetLoginList()), (std::vector<std::string>{"alpha"}));
}

}  // namespace
}  // namespace PcSdkTest
