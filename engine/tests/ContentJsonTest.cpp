// The quick content reader against the library's reader: whatever the quick one accepts it must
// read exactly as the library does (number kinds included), and whatever it leaves to the
// library must come out with the library's own error.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>

#include "engine/DataCodec.hpp"
#include "engine/Resources.hpp"
#include "engine/TextFile.hpp"

using engine::data::FreeContent;
using engine::data::Json;
using engine::data::LoadError;
using engine::data::ParseContent;
using engine::data::ParseContentByLibrary;
using engine::data::ReadContentQuickly;

namespace {

// Equal values of equal kinds all the way down: Json's own == takes 1 and 1.0 and -0 and 0 as equal.
bool Same(const Json& a, const Json& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case Json::value_t::object: {
            if (a.size() != b.size()) return false;
            for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
                if (ia.key() != ib.key() || !Same(ia.value(), ib.value())) return false;
            return true;
        }
        case Json::value_t::array: {
            if (a.size() != b.size()) return false;
            for (size_t i = 0; i < a.size(); ++i)
                if (!Same(a[i], b[i])) return false;
            return true;
        }
        case Json::value_t::number_float: {
            double x = a.get<double>(), y = b.get<double>();
            return std::memcmp(&x, &y, sizeof x) == 0;  // -0.0 is not 0.0
        }
        default:
            return a == b;
    }
}

// What reading `text` gives: the value's dump with its kinds, or the error.
struct Outcome {
    bool ok = false;
    Json value;
    std::string error;
};

Outcome Read(const std::string& text, Json (*read)(const std::string&)) {
    Outcome o;
    try {
        o.value = read(text);
        o.ok = true;
    } catch (const LoadError& e) {
        o.error = "LoadError " + e.pointer() + ": " + e.message();
    } catch (const Json::exception& e) {
        o.error = std::string("Json::exception ") + e.what();
    }
    return o;
}

std::string Show(const std::string& text) {
    return text.size() > 120 ? text.substr(0, 120) + "..." : text;
}

std::string Nest(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// The contract on any text: what the quick reader takes reads as the library reads it; what it
// leaves comes out of ParseContent as the library has it. Counts which side each text took.
struct Alike {
    size_t accepted = 0, refused = 0;
    void Check(const std::string& text, const std::string& what) {
        Json quick;
        Outcome library = Read(text, ParseContentByLibrary);
        if (ReadContentQuickly(text, quick)) {
            ++accepted;
            ASSERT_TRUE(library.ok) << what << ": " << Show(text) << ": " << library.error;
            ASSERT_TRUE(Same(quick, library.value)) << what << ": " << Show(text);
        } else {
            ++refused;
            Outcome content = Read(text, ParseContent);
            ASSERT_EQ(content.ok, library.ok) << what << ": " << Show(text);
            ASSERT_EQ(content.error, library.error) << what << ": " << Show(text);
        }
    }
};

}  // namespace

TEST(ContentJsonTest, TheQuickReaderReadsWhatTheLibraryReadsKindsIncluded) {
    const std::vector<std::string> texts = {
        // number kinds: unsigned without a sign, signed with one, float with a fraction or
        // exponent or past 64 bits
        "0",
        "-0",
        "7",
        "-7",
        "18446744073709551615",
        "18446744073709551616",
        "-9223372036854775808",
        "-9223372036854775809",
        "1.5",
        "-0.0",
        "1e3",
        "1E-3",
        "2.5e+2",
        "0.1",
        "3.4028234663852886e38",
        "4.9406564584124654e-324",
        "123456789012345678901234567890",
        // strings: escapes, surrogate pairs, raw UTF-8 of every length, DEL, an escaped NUL
        R"("")",
        R"("a\"b\\c\/d\be\ff\ng\rh\ti")",
        R"("\u00e9\u20AC\ud83d\ude00")",
        "\"\\u0000x\"",
        "\"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xED\x9F\xBF \xEE\x80\x80 \xF4\x8F\xBF\xBF\"",
        "\"\x7F\"",
        // containers, literals and spacing
        "[]",
        "{}",
        " \t\r\n[ 1 , [ ] , { } , null , true , false ] \n",
        R"({"b": 1, "a": [2, {"c": "d"}]})",
        "\xEF\xBB\xBF{\"bom\": 1}",
        Nest(128),
        // arrays inside arrays, empty ones between full ones, objects holding arrays
        "[[1, [2, 3]], [], [[[]]], 4, [{\"a\": [5, []]}, [6]], \"x\"]",
        // whole numbers either side of 18 digits
        "[999999999999999999, 1000000000000000000, -999999999999999999, -1000000000000000000, "
        "9223372036854775807, -9223372036854775807, 18446744073709551614]",
        R"({"name": "Door", "active": false, "transform": {"localPosition": [0, 1.25, -3]},
            "components": [{"type": "Image", "color": [1, 1, 1, 0.5], "sprite": null}]})",
    };
    for (const std::string& text : texts) {
        Json quick;
        ASSERT_TRUE(ReadContentQuickly(text, quick)) << Show(text);
        Outcome library = Read(text, ParseContentByLibrary);
        ASSERT_TRUE(library.ok) << Show(text) << ": " << library.error;
        EXPECT_TRUE(Same(quick, library.value))
            << Show(text) << ": " << quick.dump() << " vs " << library.value.dump();
    }
}

TEST(ContentJsonTest, WhatTheQuickReaderLeavesComesOutWithTheLibrarysError) {
    const std::vector<std::string> texts = {
        "",
        " ",
        "\xEF\xBB\xBF",
        "\xEF\xBB",
        "[1,]",
        "{\"a\" 1}",
        "{\"a\":1,}",
        "{a:1}",
        "[1 2]",
        "[",
        "]",
        "\"abc",
        "\"a\nb\"",
        "\"\\x\"",
        "\"\\u12G4\"",
        "\"\\udc00\"",
        "\"\\ud800\"",
        "\"\\ud800\\u0041\"",
        "\"\xC0\x80\"",
        "\"\xC1\xBF\"",
        "\"\xE0\x80\x80\"",
        "\"\xED\xA0\x80\"",
        "\"\xF0\x80\x80\x80\"",
        "\"\xF4\x90\x80\x80\"",
        "\"\xF5\x80\x80\x80\"",
        "\"\xC3\"",
        "\"\xE2\x82\"",
        "\"\x80\"",
        "01",
        "1.",
        "-",
        "+1",
        "1e",
        "1e+",
        ".5",
        "nul",
        "truex",
        "1 2",
        "1e999",
        "-1e999",
        R"({"a": 1, "a": 2})",
        R"({"x": [{"k": 1, "k": 1}]})",
        Nest(129),
    };
    for (const std::string& text : texts) {
        Json quick;
        EXPECT_FALSE(ReadContentQuickly(text, quick)) << Show(text);
        Outcome library = Read(text, ParseContentByLibrary);
        Outcome content = Read(text, ParseContent);
        EXPECT_FALSE(library.ok) << Show(text);
        EXPECT_EQ(content.ok, library.ok) << Show(text);
        EXPECT_EQ(content.error, library.error) << Show(text);
    }
    // The library takes a NUL for the end of the text; that too is left to it.
    const std::string nul("[1]\0x", 5);
    Json quick;
    EXPECT_FALSE(ReadContentQuickly(nul, quick));
    EXPECT_EQ(ParseContent(nul), Json::array({1}));
    // Depth and repeated keys are reported with the path, as before.
    EXPECT_EQ(Read(R"({"x": [{"k": 1, "k": 1}]})", ParseContent).error,
              "LoadError /x/0/k: the key 'k' is given twice in one object");
}

// Shipped content, damaged at random: the quick reader never accepts what the library refuses,
// and never reads a text differently.
TEST(ContentJsonTest, DamagedContentReadsAsTheLibraryReadsIt) {
    const char* interesting = "{}[]\":,\\ \n0-+.eE1tfnu\x7F\x80\xBF\xC2\xE0\xED\xF0\xF4\xFF";
    std::mt19937 rng(23);
    Alike alike;
    for (const char* path : {"UI/Win", "UI/NoInternetPopup", "Levels/Level_1", "AdsSettings/MAXSettings"}) {
        std::string original;
        std::string error;
        ASSERT_TRUE(engine::Resources::ReadText(path, original, &error)) << error;
        Json whole;
        ASSERT_TRUE(ReadContentQuickly(original, whole)) << path;
        for (int round = 0; round < 400; ++round) {
            std::string text = original;
            const int edits = 1 + static_cast<int>(rng() % 3);
            for (int e = 0; e < edits && !text.empty(); ++e) {
                size_t at = rng() % text.size();
                char c = interesting[rng() % std::strlen(interesting)];
                switch (rng() % 4) {
                    case 0:
                        text[at] = c;
                        break;
                    case 1:
                        text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c);
                        break;
                    case 2:
                        text.erase(at, 1);
                        break;
                    default:
                        text.resize(at);
                        break;
                }
            }
            ASSERT_NO_FATAL_FAILURE(alike.Check(text, std::string(path) + " round " + std::to_string(round)));
        }
    }
    // Both sides of the comparison were exercised.
    EXPECT_GT(alike.accepted, 50u);
    EXPECT_GT(alike.refused, 500u);
}

// The reader takes spacing and plain string text eight bytes at a time: whatever stands at any
// place of such a run, and runs of any length up to the end of the text, read as the library
// reads them.
TEST(ContentJsonTest, RunsOfSpacingAndStringTextReadAsTheLibraryReadsThem) {
    Alike alike;
    for (size_t length = 0; length <= 19; ++length) {
        const std::string spaces(length, ' ');
        for (const std::string& doc :
             {"[" + spaces + "1" + spaces + "]", spaces + "{" + spaces + "}" + spaces})
            ASSERT_NO_FATAL_FAILURE(alike.Check(doc, "spaces " + std::to_string(length)));
        for (size_t at = 0; at < length; ++at) {
            for (const char* other : {"\t", "\n", "\r", "\r\n", "x", "\x0B", "\xC2\xA0"}) {
                std::string run = spaces;
                run.replace(at, 1, other);
                ASSERT_NO_FATAL_FAILURE(alike.Check("[" + run + "2," + run + "3" + run + "]", "spacing"));
            }
        }
        const std::string plain = std::string("abcdefghijklmnopqrstuvwxyz").substr(0, length);
        ASSERT_NO_FATAL_FAILURE(alike.Check("{\"" + plain + "\": \"" + plain + "\"}", "plain"));
        ASSERT_NO_FATAL_FAILURE(alike.Check("\"" + plain, "unterminated"));
        for (size_t at = 0; at < length; ++at) {
            for (const char* other :
                 {"\"", "\\", "\\n", "\\u00e9", "\\q", "\x01", "\x1F", " ", "\x7F", "\x80", "\xC3\xA9",
                  "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xFF", "\xC3"}) {
                std::string text = plain;
                text.replace(at, 1, other);
                ASSERT_NO_FATAL_FAILURE(alike.Check("[\"" + text + "\"]", "string"));
                ASSERT_NO_FATAL_FAILURE(alike.Check("{\"" + text + "\": 0}", "key"));
            }
        }
    }
    EXPECT_GT(alike.accepted, 1000u);
    EXPECT_GT(alike.refused, 500u);
}

// Every file of the shipped content goes the quick way and reads as the library reads it.
TEST(ContentJsonTest, TheShippedContentReadsAsTheLibraryReadsIt) {
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::Resources::Root())) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string text, error;
        ASSERT_TRUE(engine::ReadTextFile(entry.path().string(), 16u << 20, text, error)) << error;
        Json quick;
        ASSERT_TRUE(ReadContentQuickly(text, quick)) << entry.path();
        Outcome library = Read(text, ParseContentByLibrary);
        ASSERT_TRUE(library.ok) << entry.path() << ": " << library.error;
        ASSERT_TRUE(Same(quick, library.value)) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 100u);
}

// A document freed children first is gone whole, however deep: past the depth limit the rest is
// left to the library's own destructor, which needs no stack.
TEST(ContentJsonTest, AFreedDocumentIsGoneWholeAtAnyDepth) {
    std::string text, error;
    ASSERT_TRUE(engine::Resources::ReadText("UI/RoomPopup", text, &error)) << error;
    Json popup = ParseContent(text);
    ASSERT_TRUE(popup.is_object());
    FreeContent(popup);
    EXPECT_TRUE(popup.is_null());

    Json deep = ParseContent(Nest(128));
    FreeContent(deep);
    EXPECT_TRUE(deep.is_null());

    Json deeper = Json::array();
    for (int i = 0; i < 100000; ++i) deeper = Json::array({std::move(deeper), Json::object({{"k", "v"}})});
    FreeContent(deeper);
    EXPECT_TRUE(deeper.is_null());
}
