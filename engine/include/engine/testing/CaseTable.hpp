#pragma once
// Parameterised tests over a table of cases, each row its own test with its own fixture. A row
// derives from NamedCase and gives its name first (letters, digits and '_', as test names need);
// the test instance is named after it and gtest prints the row by it. Two tables combined with
// ::testing::Combine name a row by both names joined with '_'.
//
//   struct Flag : engine::testing::NamedCase { bool stored; };
//   INSTANTIATE_TEST_SUITE_P(Flags, FlagTest, ::testing::Values(Flag{{"Stored"}, true}),
//                            engine::testing::CaseName());
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

namespace engine::testing {

struct NamedCase {
    const char* name = "";
};

inline std::ostream& operator<<(std::ostream& os, const NamedCase& row) {
    return os << row.name;
}

inline std::string CaseNameOf(const NamedCase& row) {
    return row.name;
}

template <class... Rows>
std::string CaseNameOf(const std::tuple<Rows...>& rows) {
    std::string out;
    // Appended piece by piece: GCC 12 warns (-Wrestrict, wrongly) on a "_" + string concatenation.
    auto add = [&](const auto& row) {
        if (!out.empty()) out.push_back('_');
        out.append(CaseNameOf(row));
    };
    std::apply([&](const auto&... row) { (add(row), ...); }, rows);
    return out;
}

struct CaseName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        return CaseNameOf(info.param);
    }
};

}  // namespace engine::testing
