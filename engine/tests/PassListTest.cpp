// The ordered list the frame's stages walk while callbacks add and remove members.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/PassList.hpp"

using engine::PassList;

namespace {

// A letter with a copy constructor of its own: the members then move one by one rather than by
// memmove, which GCC 12 at -O3 misreads as an out-of-bounds copy inside vector's insert.
struct Letter {
    char c;
    Letter(char x) : c(x) {}  // NOLINT: the cases read best as plain chars
    Letter(const Letter& o) : c(o.c) {}
    Letter& operator=(const Letter&) = default;
    operator char() const { return c; }
};

using List = PassList<int, Letter>;

// Runs one pass over members 10, 20, 30, 40 (values 'a'..'d'); `at(key, list)` is called on each
// visit before it is recorded, and may change the list.
std::string Pass(const std::function<void(int, List&)>& at, List* out = nullptr) {
    List list;
    for (auto [k, v] : {std::pair{30, 'c'}, {10, 'a'}, {40, 'd'}, {20, 'b'}}) list.Insert(k, v);
    std::string seen;
    list.Run([&](const List::Member& m) {
        seen += m.value;
        at(m.key, list);
    });
    if (out) *out = list;
    return seen;
}

TEST(PassListTest, MembersComingAndGoingDuringAPass) {
    struct Case {
        const char* name;
        std::function<void(int, List&)> at;
        std::string seen;   // visits, in order
        std::string after;  // members after the pass
    };
    const Case cases[] = {
        {"nothing changes: key order, not insertion order", [](int, List&) {}, "abcd", "abcd"},
        {"the visited member removes itself",
         [](int k, List& l) {
             if (k == 20) l.Erase(20);
         },
         "abcd", "acd"},
        {"removing one already visited does not skip the next",
         [](int k, List& l) {
             if (k == 30) l.Erase(10);
         },
         "abcd", "bcd"},
        {"removing one not reached yet: it is not visited",
         [](int k, List& l) {
             if (k == 10) l.Erase(30);
         },
         "abd", "abd"},
        {"added ahead of the cursor: visited in the same pass",
         [](int k, List& l) {
             if (k == 20) l.Insert(25, 'x');
         },
         "abxcd", "abxcd"},
        {"added behind the cursor: waits for the next pass",
         [](int k, List& l) {
             if (k == 30) l.Insert(15, 'x');
         },
         "abcd", "axbcd"},
        {"removed and added back before it is reached: visited once",
         [](int k, List& l) {
             if (k == 10) {
                 l.Erase(30);
                 l.Insert(30, 'c');
             }
         },
         "abcd", "abcd"},
        {"everything behind and the current one removed",
         [](int k, List& l) {
             if (k == 30) l.EraseIf([](const List::Member& m) { return m.key <= 30; });
         },
         "abcd", "d"},
        {"a key already there is not added twice",
         [](int k, List& l) {
             if (k == 10) l.Insert(40, 'z');
         },
         "abcd", "abcd"},
        {"cleared during the pass: the pass ends, newcomers are visited",
         [](int k, List& l) {
             if (k == 20) {
                 l.Clear();
                 l.Insert(5, 'x');
             }
         },
         "abx", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        List after;
        EXPECT_EQ(Pass(c.at, &after), c.seen);
        std::string members;
        for (const auto& m : after.members()) members += m.value;
        EXPECT_EQ(members, c.after);
        EXPECT_FALSE(after.running());
    }
}

TEST(PassListTest, APassInsideAPassOfTheSameListDoesNothing) {
    List list;
    list.Insert(1, 'a');
    list.Insert(2, 'b');
    std::string seen;
    list.Run([&](const List::Member& m) {
        seen += m.value;
        list.Run([&](const List::Member& inner) { seen += static_cast<char>(inner.value - 32); });
    });
    EXPECT_EQ(seen, "ab");
    list.Run([&](const List::Member& m) { seen += m.value; });
    EXPECT_EQ(seen, "abab");
}

}  // namespace
