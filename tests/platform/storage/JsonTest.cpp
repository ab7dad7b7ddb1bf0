// The JSON helper: parse errors with the source and position, field errors with the
// field's path, compact output that never throws.
#include "platform/storage/Json.h"

#include "TempDirectory.h"
#include "platform/storage/FileStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using namespace platform;
using nlohmann::json;
using storagetest::TempDirectory;

namespace {

// Feeds literal JSON texts to the Json helper and checks either the converted value or the wording
// of the error. The label here is passed as the source name and only shows up in messages; no file
// of that name is read. Tests of field access start from the tree built by level(), or from a
// small object parsed on the spot, and pass the parent's path as text so that errors can say where
// the field sits. Only the parseFile test touches the disk, through FileStore and a TempDirectory.
const char* const kLevel = "levels/level_03.json";

// Builds a new tree on each call. The first two ships hold values that convert, among them 3.0 for
// a whole number; the third collects values that are wrong for some type: text, a fraction, a
// number too big for int and a negative one.
json level() {
    return Json::parse(R"({
        "name": "Harbour", "ships": [
            {"income": 1.5, "side": "player", "count": 3},
            {"income": 2, "side": "enemy", "count": 3.0},
            {"income": "lots", "side": 7, "count": 3.5, "big": 3000000000, "neg": -1}
        ], "hidden": true, "nothing": null})",
                       kLevel)
        .value();
}

} // namespace

TEST(JsonTest, ParseErrorsNameTheSourceAndPosition) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"", "line 1, column 1"},
        {"{\"a\": 1,\n  \"b\": tru}", "line 2, column"},
        {"{\"a\": 1} trailing", "expected end of input"},
        {"[1, 2", "unexpected end of input"},
        {"{\"a\": \"\xff\"}", "invalid string"},
    };
    for (const Case& c : cases) {
        auto parsed = Json::parse(c.text, kLevel);
        ASSERT_FALSE(parsed) << c.text;
        EXPECT_TRUE(parsed.error().starts_with(std::string(kLevel) + ": ")) << parsed.error();
        EXPECT_NE(parsed.error().find(c.reason), std::string::npos) << parsed.error();
        // The library starts its own messages with a json.exception tag, which must not reach the
        // reader.
        EXPECT_EQ(parsed.error().find("json.exception"), std::string::npos) << parsed.error();
    }
}

TEST(JsonTest, OnlyWhitespaceMayFollowTheValueNotEvenANulByte) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        // A std::string, since a const char* would be cut at the first NUL and the case would test
        // nothing.
        std::string text;
        const char* reason;
    };
    // The library's parser takes a NUL for the end of input, so text after one would go unnoticed
    // without a separate check. Offsets count from 0: the object in the first case fills bytes 0
    // to 7, so its NUL is byte 8, and in the second three characters, two spaces and a newline put
    // it at byte 6.
    const Case cases[] = {
        {"a NUL then garbage", "{\"a\": 1}\0garbage"s, "byte 8: a NUL byte after the value"},
        {"spaces, a NUL, then a second value", "[1]  \n\0{\"b\": 2}"s, "byte 6: a NUL byte"},
        {"a bare NUL at the end", "7\0"s, "byte 1: a NUL byte"},
        {"a NUL inside the value", "{\"a\": 1\0}"s, "unexpected end of input"},
        {"a NUL inside a string", "[\"a\0b\"]"s, "invalid string"},
        {"garbage without a NUL", "{\"a\": 1} x"s, "expected end of input"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto parsed = Json::parse(c.text, kLevel);
        ASSERT_FALSE(parsed);
        EXPECT_TRUE(parsed.error().starts_with(std::string(kLevel) + ": ")) << parsed.error();
        EXPECT_NE(parsed.error().find(c.reason), std::string::npos) << parsed.error();
        EXPECT_EQ(parsed.error().find('\0'), std::string::npos);
    }
    // These four characters are all the whitespace that JSON knows.
    EXPECT_TRUE(Json::parse("{\"a\": 1} \t\r\n", kLevel));
}

TEST(JsonTest, MessagesEscapeTheBytesOfTheirSourceAndKeys) {
    auto parsed = Json::parse("{", "bad\nname\x1b.json");
    ASSERT_FALSE(parsed);
    EXPECT_TRUE(parsed.error().starts_with("bad\\x0Aname\\x1B.json: ")) << parsed.error();
    // The doubled backslash hands the parser a JSON escape, so the stored key holds a real newline
    // and matches the key asked for in the next call.
    json object = json::parse("{\"k\\u000aey\": \"x\"}");
    auto field = Json::requireField<int>(object, "k\ney", kLevel);
    ASSERT_FALSE(field);
    EXPECT_NE(field.error().find("field 'k\\x0Aey' must be"), std::string::npos) << field.error();
}

TEST(JsonTest, DeepNestingIsRefusedNotOverflowed) {
    // The brackets are never closed, so the depth has to be refused before the parser reaches the
    // end; otherwise the message would speak of unexpected end of input.
    std::string deep(100000, '[');
    auto parsed = Json::parse(deep, "deep.json");
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.error().find("deeper than"), std::string::npos) << parsed.error();

    std::string fine = std::string(50, '[') + std::string(50, ']');
    EXPECT_TRUE(Json::parse(fine, "fine.json"));
}

TEST(JsonTest, FieldsConvertOrNameThePathAndTheProblem) {
    json root = level();
    const json& ships = root["ships"];
    EXPECT_EQ(Json::requireField<std::string>(root, "name", kLevel).value(), "Harbour");
    EXPECT_EQ(Json::requireField<bool>(root, "hidden", kLevel).value(), true);
    // The last argument is only the parent's path for messages; the object passed is already the
    // ship itself. 1.5 is exact in binary, so comparing for equality is sound.
    EXPECT_EQ(Json::requireField<float>(ships[0], "income", kLevel, "ships[0]").value(), 1.5f);
    EXPECT_EQ(Json::requireField<double>(ships[1], "income", kLevel, "ships[1]").value(), 2.0);
    EXPECT_EQ(Json::requireField<int>(ships[1], "count", kLevel, "ships[1]").value(), 3)
        << "a whole number written as 3.0 is accepted";
    EXPECT_EQ(Json::requireField<std::int64_t>(ships[2], "big", kLevel, "ships[2]").value(),
              3000000000);

    struct Case {
        Result<int> result;
        const char* message;
    };
    auto at = [](std::size_t i) { return Json::indexPath("ships", i); };
    const std::string p2 = at(2);
    // The messages are matched as parts, so some rows leave out the range. When the parent is not
    // an object, the error names the parent, or the top level if its path is empty, instead of the
    // field. A bool is refused as a whole number although C++ would convert it.
    const Case ints[] = {
        {Json::requireField<int>(ships[2], "count", kLevel, p2),
         "levels/level_03.json: field 'ships[2].count' must be a whole number from "
         "-2147483648 to 2147483647"},
        {Json::requireField<int>(ships[2], "income", kLevel, p2),
         "levels/level_03.json: field 'ships[2].income' must be a whole number"},
        {Json::requireField<int>(ships[2], "big", kLevel, p2),
         "levels/level_03.json: field 'ships[2].big' must be a whole number from -2147483648 "
         "to 2147483647"},
        {Json::requireField<int>(ships[2], "missing", kLevel, p2),
         "levels/level_03.json: field 'ships[2].missing' is missing"},
        {Json::requireField<int>(ships, "count", kLevel, "ships"),
         "levels/level_03.json: field 'ships' must be an object, not an array"},
        {Json::requireField<int>(json::array(), "count", kLevel),
         "levels/level_03.json: the top level must be an object, not an array"},
        {Json::requireField<int>(root, "hidden", kLevel), "field 'hidden' must be a whole number"},
    };
    for (const Case& c : ints) {
        ASSERT_FALSE(c.result) << c.message;
        EXPECT_NE(c.result.error().find(c.message), std::string::npos) << c.result.error();
    }
    EXPECT_EQ(Json::requireField<float>(ships[2], "income", kLevel, p2).error(),
              "levels/level_03.json: field 'ships[2].income' must be a number");
    EXPECT_EQ(Json::requireField<std::string>(ships[2], "side", kLevel, p2).error(),
              "levels/level_03.json: field 'ships[2].side' must be a string");
    EXPECT_EQ(Json::requireField<bool>(root, "name", kLevel).error(),
              "levels/level_03.json: field 'name' must be true or false");
    // A plain cast would turn -1 into 4294967295, which looks like a valid value.
    EXPECT_EQ(Json::requireField<unsigned>(ships[2], "neg", kLevel, p2).error(),
              "levels/level_03.json: field 'ships[2].neg' must be a whole number from 0 to "
              "4294967295");
    // 1e300 fits a double but not a float, whose largest value is about 3.4e38.
    EXPECT_EQ(Json::requireField<float>(json::parse(R"({"f": 1e300})"), "f", kLevel).error(),
              "levels/level_03.json: field 'f' is a number out of range");
}

TEST(JsonTest, WholeNumbersAtTheEdgesOfTheirTypeAreKeptOrRefusedExactly) {
    // Written as floats, these sit on the powers of two a double holds exactly;
    // the answer must not depend on how wide the machine's long double is.
    auto asInt64 = [](const char* text) {
        return Json::requireField<std::int64_t>(json::parse(text), "n", kLevel);
    };
    auto asUint64 = [](const char* text) {
        return Json::requireField<std::uint64_t>(json::parse(text), "n", kLevel);
    };
    auto asInt = [](const char* text) {
        return Json::requireField<int>(json::parse(text), "n", kLevel);
    };
    EXPECT_EQ(asInt64(R"({"n": -9223372036854775808.0})").value(),
              std::numeric_limits<std::int64_t>::min());
    // The largest int64 is 2^63 - 1, which becomes 2^63 when converted to double. A simple
    // comparison against that converted limit would let this value through.
    EXPECT_FALSE(asInt64(R"({"n": 9223372036854775808.0})")) << "2^63 is past the largest";
    // Doubles just beyond 2^63 in size are 2048 apart, so this is the closest one outside the
    // range.
    EXPECT_FALSE(asInt64(R"({"n": -9223372036854777856.0})")) << "the next double below -2^63";
    EXPECT_EQ(asInt64(R"({"n": -9223372036854775808})").value(),
              std::numeric_limits<std::int64_t>::min());
    // Too big for a signed 64-bit number, so the library stores it as unsigned; a cast back would
    // come out negative.
    EXPECT_FALSE(asInt64(R"({"n": 9223372036854775808})")) << "2^63 written whole";
    EXPECT_EQ(asUint64(R"({"n": 18446744073709551615})").value(),
              std::numeric_limits<std::uint64_t>::max());
    EXPECT_FALSE(asUint64(R"({"n": 18446744073709551616.0})")) << "2^64";
    EXPECT_FALSE(asUint64(R"({"n": -1})"));
    // Cutting off the fraction would give 0, which is in range, so the value must be found not
    // whole first.
    EXPECT_FALSE(asUint64(R"({"n": -0.5})"));
    EXPECT_EQ(asInt(R"({"n": 2147483647.0})").value(), 2147483647);
    EXPECT_FALSE(asInt(R"({"n": 2147483648.0})"));
    EXPECT_EQ(asInt(R"({"n": -2147483648})").value(), std::numeric_limits<int>::min());
    EXPECT_FALSE(asInt(R"({"n": -2147483649})"));
}

TEST(JsonTest, OptionalFieldsFallBackOnlyWhenAbsent) {
    json root = level();
    EXPECT_EQ(Json::optionalField<int>(root, "absent", 9, kLevel).value(), 9);
    // The field is there but holds null, which counts as absent.
    EXPECT_EQ(Json::optionalField<int>(root, "nothing", 9, kLevel).value(), 9);
    EXPECT_EQ(Json::optionalField<std::string>(root, "name", "x", kLevel).value(), "Harbour");
    EXPECT_FALSE(Json::optionalField<int>(root, "name", 9, kLevel)) << "present but wrong";
}

TEST(JsonTest, ObjectsAndArraysToWalkInto) {
    json root = level();
    auto ships = Json::requireArray(root, "ships", kLevel);
    ASSERT_TRUE(ships);
    // One dereference opens the result and the arrow follows the pointer it holds to the array.
    EXPECT_EQ((*ships)->size(), 3u);
    EXPECT_EQ(Json::requireObject(root, "ships", kLevel).error(),
              "levels/level_03.json: field 'ships' must be an object, not an array");
    EXPECT_EQ(Json::requireArray(root, "name", kLevel).error(),
              "levels/level_03.json: field 'name' must be an array, not a string");
    // An empty parent adds no leading dot.
    EXPECT_EQ(Json::fieldPath("", "a"), "a");
    EXPECT_EQ(Json::fieldPath(Json::indexPath("ships", 2), "income"), "ships[2].income");
}

TEST(JsonTest, DumpIsCompactAndSurvivesBadText) {
    json value = {{"coins", 120}, {"name", "it's \"q\""}};
    // Keys come out sorted because the library's default object is an ordered map.
    EXPECT_EQ(Json::dump(value), R"({"coins":120,"name":"it's \"q\""})");
    // The byte 0xff never occurs in UTF-8, and the library's default dump throws on it. The
    // expected output has the replacement character U+FFFD, bytes ef bf bd, in its place.
    json bad = {{"name", std::string("bad \xff byte")}};
    EXPECT_EQ(Json::dump(bad), "{\"name\":\"bad \xef\xbf\xbd byte\"}");
    EXPECT_EQ(Json::parse(Json::dump(value), "round trip").value(), value);
}

TEST(JsonTest, ParseFileNamesTheFile) {
    TempDirectory dir;
    ASSERT_TRUE(FileStore::writeText(dir / "good.json", R"({"a": 1})"));
    ASSERT_TRUE(FileStore::writeText(dir / "bad.json", "{"));
    EXPECT_EQ(Json::parseFile(dir / "good.json").value(), json({{"a", 1}}));
    auto bad = Json::parseFile(dir / "bad.json");
    ASSERT_FALSE(bad);
    // The colon and space are joined to the path as plain text, giving the full path followed by
    // the separator that parse errors use.
    EXPECT_TRUE(bad.error().starts_with(dir / "bad.json: ")) << bad.error();
    auto missing = Json::parseFile(dir / "missing.json");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find(dir / "missing.json"), std::string::npos);
    // The file holds 8 bytes of valid JSON, so only the limit of 3 can make this fail.
    EXPECT_FALSE(Json::parseFile(dir / "good.json", 3)) << "over the size limit";
}
