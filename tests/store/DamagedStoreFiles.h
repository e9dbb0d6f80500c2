// Damaged store files and what opening them must give, shared by the store's tests and the
// read-only snapshot's tests: both must open such a file as far as it is sound, or not at all,
// and the store must say what it could not load.
#pragma once

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "tests/store/StoreFixture.h"

namespace store_tests {

struct DamagedCase {
    const char* name;
    Bytes bytes;
    bool opens;
    std::vector<std::string> keys;  // loaded when it opens
    std::string losses;             // what the store says it could not load; empty: nothing
};

inline void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

inline Bytes Truncated(Bytes b, std::size_t n) {
    b.resize(n);
    return b;
}

inline Bytes WithByte(Bytes b, std::size_t at, unsigned char v) {
    b[at] = v;
    return b;
}

inline const Bytes kGood =
    StoreBytes().Data("abcdef").Entry("two", 3, 3).Entry("one", 0, 3).Build();

inline const std::vector<DamagedCase>& DamagedCases() {
    static const std::vector<DamagedCase> cases = {
        DamagedCase{"sound", kGood, true, {"one", "two"}, ""},
        DamagedCase{"empty", {}, false, {}, ""},
        DamagedCase{"data magic without zero", WithByte(kGood, 3, 'X'), false, {}, ""},
        DamagedCase{"no index magic", Truncated(kGood, 14), false, {}, ""},
        DamagedCase{"wrong index magic", WithByte(kGood, 16, 'Y'), false, {}, ""},
        DamagedCase{
            "data length negative", StoreBytes().Data("abc").DataLength(-4).Build(), false, {}, ""},
        DamagedCase{"data length past the end",
                    StoreBytes().Data("abc").DataLength(0x7FFFFFF0).Build(),
                    false,
                    {},
                    ""},
        DamagedCase{"index length negative",
                    StoreBytes().Data("abc").IndexLength(-1).Build(),
                    false,
                    {},
                    ""},
        DamagedCase{"index cut in the last entry",
                    Truncated(kGood, kGood.size() - 6),
                    true,
                    {"two"},
                    "The index was cut short and the index counts 2 entries but holds 1."},
        DamagedCase{"absurd count",
                    StoreBytes().Data("abc").N(0x7FFFFFFF).Entry("k", 0, 3).Build(),
                    true,
                    {"k"},
                    "The index counts 2147483647 entries but holds 1."},
        DamagedCase{"negative count",
                    StoreBytes().Data("abc").N(-7).Entry("k", 0, 3).Build(),
                    true,
                    {"k"},
                    "The index counts -7 entries but holds 1."},
        DamagedCase{"entry past the data",
                    StoreBytes().Data("abc").Entry("out", 2, 5).Entry("in", 0, 3).Build(),
                    true,
                    {"in"},
                    "1 entry pointing outside the data section was skipped."},
        DamagedCase{"entry with negative size",
                    StoreBytes().Data("abc").Entry("neg", 0, -1).Entry("in", 0, 3).Build(),
                    true,
                    {"in"},
                    "1 entry pointing outside the data section was skipped."},
        DamagedCase{"entry with negative position",
                    StoreBytes().Data("abc").Entry("neg", -2, 1).Entry("in", 0, 3).Build(),
                    true,
                    {"in"},
                    "1 entry pointing outside the data section was skipped."},
        DamagedCase{"key without its zero byte",
                    [] {
                        Bytes b = StoreBytes().Data("abc").Entry("in", 0, 3).Build();
                        b.insert(b.end(), {'l', 'o', 's', 't'});
                        // make the index length cover the dangling key
                        const std::size_t lengthAt = 8 + 3 + 4;
                        b[lengthAt] = static_cast<unsigned char>(b[lengthAt] + 4);
                        return b;
                    }(),
                    true,
                    {"in"},
                    "The index was cut short."},
        DamagedCase{
            "index length past the end",
            StoreBytes().Data("abc").Entry("b", 1, 2).Entry("a", 0, 1).IndexLength(60).Build(),
            true,
            {"a", "b"},
            "The index was cut short."},
        // The entries after an empty key are read on: only the empty key's entry is lost.
        DamagedCase{"empty key in the middle",
                    StoreBytes()
                        .Data("abcd")
                        .Entry("d", 3, 1)
                        .Entry("c", 2, 1)
                        .Entry("", 0, 0)
                        .Entry("b", 1, 1)
                        .Entry("a", 0, 1)
                        .Build(),
                    true,
                    {"a", "b", "c", "d"},
                    "1 entry with an empty key was skipped."},
        DamagedCase{"same key twice",
                    StoreBytes().Data("ab").Entry("k", 0, 1).Entry("K", 1, 1).Build(),
                    true,
                    {"K"},
                    "1 entry under a key already loaded was skipped."},
        DamagedCase{"bytes after the index",
                    [] {
                        Bytes b = kGood;
                        b.insert(b.end(), {'z', 'z'});
                        return b;
                    }(),
                    true,
                    {"one", "two"},
                    "2 bytes after the index section were left out."},
        DamagedCase{
            "several losses",
            StoreBytes()
                .Data("abc")
                .N(5)
                .Entry("out", 2, 5)
                .Entry("far", 9, 1)
                .Entry("in", 0, 3)
                .Build(),
            true,
            {"in"},
            "2 entries pointing outside the data section were skipped and the index "
            "counts 5 entries but holds 3."},
        // Not damage: a file written under another collation is sorted when it loads.
        DamagedCase{"ascending order",
                    StoreBytes().Data("ab").Entry("a", 0, 1).Entry("b", 1, 1).Build(),
                    true,
                    {"a", "b"},
                    ""}};
    return cases;
}

// A test name from a case's name.
struct DamagedCaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    }
};

}  // namespace store_tests
