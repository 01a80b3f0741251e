/*
 * Checks that DictionaryReader and DictionaryWriter handle JSON objects leniently: a null pointer,
 * a missing key or a value of the wrong type gives an empty result or false and no exception. The
 * tests are typed and run once for each of the two nlohmann JSON classes. Reading covers text,
 * integers, nested objects and lists; writing covers storing and replacing values.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tools/DictionaryReader.h"
#include "tools/DictionaryWriter.h"

namespace {

template <class Json>
class Dictionary : public ::testing::Test {
protected:
    // The values sit at the edges of conversion: "big" is 2^64 - 1 and does not fit a signed
    // 64-bit integer, "whole" is a float without a fraction, and "text42" is a number in a string
    // with spaces around it.
    Json dict = Json::parse(R"({
        "name": "server-1", "int": 42, "neg": -7, "big": 18446744073709551615, "float": 1.5,
        "whole": 100000.0, "tiny": 0.00001, "small": 0.0001, "huge": 1e20, "text42": " 42 ", "flag": true, "none": null,
        "list": [1, "a"], "dict": {"k": "v"}
    })");
};

using JsonTypes = ::testing::Types<nlohmann::json, nlohmann::ordered_json>;
TYPED_TEST_SUITE(Dictionary, JsonTypes);

TYPED_TEST(Dictionary, GetStringGivesTextFormsAndEmptyForNothing) {
    // Written with this-> because the fixture is a template base class, whose members are not
    // found by their plain name.
    const auto* d = &this->dict;
    // Numbers change to exponent form at both ends: 0.0001 stays as it is but 0.00001 becomes
    // 1E-05, and 100000.0 loses its fraction while 1e20 becomes 1E+20.
    const std::pair<const char*, const char*> cases[] = {
        {"name", "server-1"},   {"int", "42"},
        {"neg", "-7"},          {"big", "18446744073709551615"},
        {"float", "1.5"},       {"whole", "100000"},
        {"tiny", "1E-05"},      {"small", "0.0001"},
        {"huge", "1E+20"},      {"flag", "true"},
        {"none", ""},           {"missing", ""},
        {"list", R"([1,"a"])"}, {"dict", R"({"k":"v"})"},
    };
    for (const auto& [key, text] : cases) EXPECT_EQ(DictionaryReader::GetString(d, key), text) << key;
    // A bare nullptr has no JSON type to deduce, so the cast supplies it.
    EXPECT_EQ(DictionaryReader::GetString(static_cast<const TypeParam*>(nullptr), "name"), "");
    const TypeParam notAnObject = TypeParam::array({1, 2});
    EXPECT_EQ(DictionaryReader::GetString(&notAnObject, "name"), "");
}

TYPED_TEST(Dictionary, GetValueParsesIntegersOnly) {
    const auto* d = &this->dict;
    // Strings are trimmed and parsed, and 100000.0 counts as an integer. A fraction, a number out
    // of range or a non-number gives 0, so the result cannot be told from a stored 0.
    const std::pair<const char*, int64_t> cases[] = {
        {"int", 42}, {"neg", -7}, {"text42", 42}, {"whole", 100000}, {"float", 0},   {"huge", 0},
        {"big", 0},  {"name", 0}, {"flag", 0},    {"none", 0},       {"missing", 0},
    };
    for (const auto& [key, value] : cases) EXPECT_EQ(DictionaryReader::GetValue(d, key), value) << key;
    EXPECT_EQ(DictionaryReader::GetValue(static_cast<const TypeParam*>(nullptr), "int"), 0);
}

TYPED_TEST(Dictionary, GetDictAndGetListCheckTheType) {
    const auto* d = &this->dict;
    ASSERT_NE(DictionaryReader::GetDict(d, "dict"), nullptr);
    EXPECT_EQ(DictionaryReader::GetString(DictionaryReader::GetDict(d, "dict"), "k"), "v");
    EXPECT_EQ(DictionaryReader::GetDict(d, "list"), nullptr);
    EXPECT_EQ(DictionaryReader::GetDict(d, "name"), nullptr);
    EXPECT_EQ(DictionaryReader::GetDict(d, "missing"), nullptr);
    ASSERT_NE(DictionaryReader::GetList(d, "list"), nullptr);
    EXPECT_EQ(DictionaryReader::GetList(d, "list")->size(), 2u);
    EXPECT_EQ(DictionaryReader::GetList(d, "dict"), nullptr);
    EXPECT_EQ(DictionaryReader::GetList(static_cast<const TypeParam*>(nullptr), "list"), nullptr);

    // A nested object found through a mutable dict can be written.
    auto* nested = DictionaryReader::GetDict(&this->dict, "dict");
    // The pointer leads into the original object and not to a copy, which the read through dict
    // confirms.
    EXPECT_TRUE(DictionaryWriter::SetString(nested, "k", "w"));
    EXPECT_EQ(this->dict["dict"]["k"], "w");
}

TYPED_TEST(Dictionary, WriterStoresAndReplaces) {
    TypeParam d = TypeParam::object();
    EXPECT_TRUE(DictionaryWriter::SetString(&d, "a", "1"));
    EXPECT_TRUE(DictionaryWriter::SetValue(&d, "b", int64_t{1} << 40));
    // The number under "b" is replaced by a string: the key stays single and the old type does not
    // matter.
    EXPECT_TRUE(DictionaryWriter::SetString(&d, "b", "replaced"));
    EXPECT_EQ(d.dump(), R"({"a":"1","b":"replaced"})");
    EXPECT_TRUE(DictionaryWriter::SetValue(&d, "a", -3));
    // Stored as a JSON number and not as text, although "a" held a string before.
    EXPECT_TRUE(d["a"].is_number_integer());
    EXPECT_EQ(DictionaryReader::GetValue(&d, "a"), -3);

    EXPECT_FALSE(DictionaryWriter::SetString(static_cast<TypeParam*>(nullptr), "a", "x"));
    TypeParam list = TypeParam::array();
    // An array is refused and left empty, not turned into an object.
    EXPECT_FALSE(DictionaryWriter::SetValue(&list, "a", 1));
    EXPECT_TRUE(list.empty());
}

}  // namespace
