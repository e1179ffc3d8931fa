#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string_view>
#include <unordered_set>

#include "engine/DataCodec.hpp"

namespace engine::data {

namespace {

// The open arrays and objects while parsing, for the path of an error and the keys seen so far.
struct Frame {
    bool array = false;
    size_t index = 0;
    std::string key;
    std::unordered_set<std::string> keys;
};

std::string PathOf(const std::vector<Frame>& frames) {
    CompileContext::Tokens tokens;
    for (const Frame& f : frames) tokens.push_back(f.array ? std::to_string(f.index) : f.key);
    return CompileContext::PointerOf(tokens);
}

// Eight bytes at a time: runs of indentation and of plain string text are most of the content.
constexpr bool kWordAtATime = std::endian::native == std::endian::little;
constexpr uint64_t kEachByte = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

uint64_t Word(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The high bit of each byte of `w` that is zero; exact up to the first such byte, which is all
// the callers look at.
constexpr uint64_t ZeroBytes(uint64_t w) {
    return (w - kEachByte) & ~w & kHighBits;
}

// Reads well-formed content straight into a Json, several times faster than the library's
// lexer (the start-up content is over a megabyte, most of it indentation). It gives up, rather
// than report, on anything the library would refuse or read differently (a syntax error, a
// repeated key, nesting past the limit, a number out of range): the library's reader then reads
// the text again and raises the error, so every message stays the one it always was.
class QuickReader {
public:
    explicit QuickReader(const std::string& text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool Document(Json& out) {
        if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;  // the library skips a BOM
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        return p_ == end_;
    }

private:
    const char* p_;
    const char* end_;
    // The items of the arrays being read, innermost last: an array is built at its full size once
    // its end is found, instead of growing item by item.
    std::vector<Json> items_;

    void SkipSpace() {
        while (p_ != end_) {
            if (*p_ == ' ') {
                ++p_;
                // Indentation: the rest of a run of spaces, eight at a time.
                while (kWordAtATime && end_ - p_ >= 8) {
                    const uint64_t other = Word(p_) ^ (kEachByte * ' ');
                    if (other != 0) {
                        p_ += std::countr_zero(other) / 8;
                        break;
                    }
                    p_ += 8;
                }
            } else if (*p_ == '\n' || *p_ == '\r' || *p_ == '\t') {
                ++p_;
            } else {
                return;
            }
        }
    }

    // Past the bytes a string holds as they are: stops at a quote, a backslash, a control
    // character, a byte of 0x80 or more, or the end.
    void SkipPlain() {
        if (kWordAtATime) {
            while (end_ - p_ >= 8) {
                const uint64_t w = Word(p_);
                const uint64_t special = ZeroBytes(w ^ (kEachByte * '"')) |
                                         ZeroBytes(w ^ (kEachByte * '\\')) | ((w - kEachByte * 0x20) & ~w) |
                                         w;
                const uint64_t stop = special & kHighBits;
                if (stop != 0) {
                    p_ += std::countr_zero(stop) / 8;
                    return;
                }
                p_ += 8;
            }
        }
        while (p_ != end_) {
            auto c = static_cast<unsigned char>(*p_);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) return;
            ++p_;
        }
    }

    // Every value is read into a fresh null one, which owns nothing: the result is made in its
    // place instead of being assigned through a temporary.
    template <class T>
    static void Put(Json& out, T&& value) {
        std::construct_at(&out, std::forward<T>(value));
    }

    bool Literal(std::string_view word) {
        if (static_cast<size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0)
            return false;
        p_ += word.size();
        return true;
    }

    // `depth`: the arrays and objects around this value.
    bool Value(Json& out, size_t depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{':
                return Object(out, depth);
            case '[':
                return Array(out, depth);
            case '"': {
                std::string_view plain;
                if (PlainString(plain)) {
                    Put(out, Json::string_t(plain));
                    return true;
                }
                Json::string_t text;
                if (!String(text)) return false;
                Put(out, std::move(text));
                return true;
            }
            case 't':
                Put(out, true);
                return Literal("true");
            case 'f':
                Put(out, false);
                return Literal("false");
            case 'n':
                Put(out, nullptr);
                return Literal("null");
            default:
                return Number(out);
        }
    }

    bool Object(Json& out, size_t depth) {
        if (depth >= kMaxContentDepth) return false;
        ++p_;
        Put(out, Json::value_t::object);
        auto& members = *out.get_ptr<Json::object_t*>();
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        for (;;) {
            if (p_ == end_ || *p_ != '"') return false;
            std::string key;
            std::string_view plain;
            if (PlainString(plain)) {
                key = std::string(plain);
            } else if (!String(key)) {
                return false;
            }
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            auto [it, fresh] = members.try_emplace(std::move(key));
            if (!fresh) return false;
            if (!Value(it->second, depth + 1)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == '}') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            SkipSpace();
        }
    }

    bool Array(Json& out, size_t depth) {
        if (depth >= kMaxContentDepth) return false;
        ++p_;
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            Put(out, Json::value_t::array);
            return true;
        }
        const size_t first = items_.size();
        for (;;) {
            if (p_ != end_ && *p_ == '[') {
                // Read aside: the inner array grows items_ before it is made, which would move
                // it while it is read in place.
                Json inner;
                if (!Array(inner, depth + 1)) return false;
                items_.push_back(std::move(inner));
            } else {
                // In place: an object is filled through its map, which stays where it is when
                // items_ grows under it.
                items_.emplace_back();
                if (!Value(items_.back(), depth + 1)) return false;
            }
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ']') {
                ++p_;
                auto from = items_.begin() + static_cast<std::ptrdiff_t>(first);
                Put(out, Json::array_t(std::make_move_iterator(from), std::make_move_iterator(items_.end())));
                items_.erase(from, items_.end());
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            SkipSpace();
        }
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Four hex digits after "\u".
    bool Unit(unsigned& unit) {
        if (end_ - p_ < 4) return false;
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            int h = Hex(p_[i]);
            if (h < 0) return false;
            unit = unit * 16 + static_cast<unsigned>(h);
        }
        p_ += 4;
        return true;
    }

    static void Utf8(unsigned cp, std::string& out) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // One escape after the backslash.
    bool Escape(std::string& out) {
        if (p_ == end_) return false;
        char c = *p_++;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u': {
                unsigned unit = 0;
                if (!Unit(unit)) return false;
                if (unit >= 0xDC00 && unit <= 0xDFFF) return false;  // a low half alone
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    unsigned low = 0;
                    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                    p_ += 2;
                    if (!Unit(low) || low < 0xDC00 || low > 0xDFFF) return false;
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                }
                Utf8(unit, out);
                return true;
            }
            default:
                return false;
        }
    }

    // One encoded character from a lead byte of 0x80 or more: well-formed UTF-8 only, as the
    // library checks it.
    bool Multibyte(std::string& out) {
        auto byte = [](const char* q) { return static_cast<unsigned char>(*q); };
        unsigned char lead = byte(p_);
        int more = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        if (end_ - p_ <= more) return false;
        if (byte(p_ + 1) < lo || byte(p_ + 1) > hi) return false;
        for (int i = 2; i <= more; ++i)
            if (byte(p_ + i) < 0x80 || byte(p_ + i) > 0xBF) return false;
        out.append(p_, static_cast<size_t>(more) + 1);
        p_ += more + 1;
        return true;
    }

    // At the opening quote of a string that holds no escape and nothing past ASCII, as nearly all
    // content does: its bytes, taken whole, and past the closing quote. Otherwise false and left
    // at the opening quote for String.
    bool PlainString(std::string_view& plain) {
        const char* quote = p_++;
        SkipPlain();
        if (p_ != end_ && *p_ == '"') {
            plain = std::string_view(quote + 1, static_cast<size_t>(p_ - quote - 1));
            ++p_;
            return true;
        }
        p_ = quote;
        return false;
    }

    // At the opening quote: any string, escapes decoded and UTF-8 checked.
    bool String(std::string& out) {
        ++p_;
        const char* run = p_;
        SkipPlain();
        out.assign(run, static_cast<size_t>(p_ - run));
        for (;;) {
            if (p_ == end_) return false;
            auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c == '\\') {
                ++p_;
                if (!Escape(out)) return false;
            } else if (c >= 0x80) {
                if (!Multibyte(out)) return false;
            } else {
                return false;  // a control character
            }
            run = p_;
            SkipPlain();
            out.append(run, static_cast<size_t>(p_ - run));
        }
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    // The library's number kinds: a whole number is unsigned when it has no sign, signed with
    // one, and a float when it has a fraction or an exponent or does not fit 64 bits.
    bool Number(Json& out) {
        const char* start = p_;
        bool negative = false, whole = true;
        if (*p_ == '-') {
            negative = true;
            ++p_;
        }
        if (p_ == end_) return false;
        // Up to 18 digits fit either kind; longer ones go to from_chars below.
        const char* digits = p_;
        uint64_t value = 0;
        if (*p_ == '0') {
            ++p_;
        } else if (Digit(*p_)) {
            while (p_ != end_ && Digit(*p_)) {
                value = value * 10 + static_cast<uint64_t>(*p_ - '0');
                ++p_;
            }
        } else {
            return false;
        }
        const bool small = p_ - digits <= 18;
        if (p_ != end_ && *p_ == '.') {
            whole = false;
            ++p_;
            if (p_ == end_ || !Digit(*p_)) return false;
            while (p_ != end_ && Digit(*p_)) ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !Digit(*p_)) return false;
            while (p_ != end_ && Digit(*p_)) ++p_;
        }
        if (whole && small) {
            if (negative)
                Put(out, -static_cast<Json::number_integer_t>(value));
            else
                Put(out, static_cast<Json::number_unsigned_t>(value));
            return true;
        }
        if (whole) {
            if (negative) {
                int64_t v = 0;
                auto r = std::from_chars(start, p_, v);
                if (r.ec == std::errc() && r.ptr == p_) {
                    Put(out, static_cast<Json::number_integer_t>(v));
                    return true;
                }
            } else {
                uint64_t v = 0;
                auto r = std::from_chars(start, p_, v);
                if (r.ec == std::errc() && r.ptr == p_) {
                    Put(out, static_cast<Json::number_unsigned_t>(v));
                    return true;
                }
            }
        }
        // Correctly rounded, like the library's strtod; out of range goes to the library.
        double d = 0;
        auto r = std::from_chars(start, p_, d);
        if (r.ec != std::errc() || r.ptr != p_ || !std::isfinite(d)) return false;
        Put(out, static_cast<Json::number_float_t>(d));
        return true;
    }
};

}  // namespace

bool ReadContentQuickly(const std::string& text, Json& out) {
    out = Json();
    return QuickReader(text).Document(out);
}

namespace {

void FreeContentBelow(Json& value, size_t depth) {
    if (auto* items = value.get_ptr<Json::array_t*>()) {
        if (depth < kMaxContentDepth)
            for (Json& item : *items)
                if (item.is_structured()) FreeContentBelow(item, depth + 1);
        items->clear();
    } else if (auto* members = value.get_ptr<Json::object_t*>()) {
        if (depth < kMaxContentDepth)
            for (auto& member : *members)
                if (member.second.is_structured()) FreeContentBelow(member.second, depth + 1);
        members->clear();
    }
}

}  // namespace

void FreeContent(Json& doc) {
    FreeContentBelow(doc, 0);
    doc = Json();
}

Json ParseContent(const std::string& text) {
    Json out;
    if (ReadContentQuickly(text, out)) return out;
    return ParseContentByLibrary(text);
}

Json ParseContentByLibrary(const std::string& text) {
    std::vector<Frame> frames;
    auto completed = [&frames] {
        if (!frames.empty() && frames.back().array) ++frames.back().index;
    };
    auto open = [&frames](bool array) {
        if (frames.size() >= kMaxContentDepth)
            throw LoadError(PathOf(frames),
                            "nested deeper than " + std::to_string(kMaxContentDepth) + " levels");
        frames.emplace_back();
        frames.back().array = array;
    };
    using Event = Json::parse_event_t;
    return Json::parse(text, [&](int, Event event, Json& parsed) {
        switch (event) {
            case Event::object_start:
                open(false);
                break;
            case Event::array_start:
                open(true);
                break;
            case Event::key: {
                Frame& f = frames.back();
                f.key = parsed.get_ref<const std::string&>();
                if (!f.keys.insert(f.key).second)
                    throw LoadError(PathOf(frames), "the key '" + f.key + "' is given twice in one object");
                break;
            }
            case Event::object_end:
            case Event::array_end:
                frames.pop_back();
                completed();
                break;
            case Event::value:
                completed();
                break;
        }
        return true;
    });
}

}  // namespace engine::data
