// Shared set-up of the store tests: a fresh directory that is current and serves as the
// temporary directory (so working files land there too), the collation pinned to en_US, and
// helpers to read and write whole files and build store files byte by byte.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/Collation.h"
#include "store/QDB.h"
#include "tests/support/DirListing.h"
#include "tests/support/TempDir.h"

namespace store_tests {

using Bytes = std::vector<unsigned char>;

inline Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline Bytes AsBytes(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// The message of the E that f raises, or "<none>".
template <class E>
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const E& e) {
        return e.Message();
    }
    return "<none>";
}

// Builds a store file: data bytes, then index entries in the order given.
class StoreBytes {
  public:
    StoreBytes& Data(const std::string& bytes) {
        data_.insert(data_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    StoreBytes& Entry(const std::string& key, std::int32_t pos, std::int32_t size) {
        index_.insert(index_.end(), key.begin(), key.end());
        index_.push_back(0);
        Int(index_, pos);
        Int(index_, size);
        Int(index_, 0);
        ++entries_;
        return *this;
    }
    // The count written in front of the entries; the number of entries unless set.
    StoreBytes& N(std::int32_t n) {
        n_ = n;
        return *this;
    }
    StoreBytes& DataLength(std::int32_t d) {
        d_ = d;
        return *this;
    }
    StoreBytes& IndexLength(std::int32_t i) {
        i_ = i;
        return *this;
    }
    Bytes Build() const {
        Bytes out = {'Q', 'D', 'B', 0};
        Int(out, d_.value_or(static_cast<std::int32_t>(data_.size())));
        out.insert(out.end(), data_.begin(), data_.end());
        out.insert(out.end(), {'Q', 'I', 'X', 0});
        Bytes section;
        Int(section, n_.value_or(entries_));
        section.insert(section.end(), index_.begin(), index_.end());
        Int(out, i_.value_or(static_cast<std::int32_t>(section.size())));
        out.insert(out.end(), section.begin(), section.end());
        return out;
    }

    static void Int(Bytes& out, std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(u >> (8 * i)));
    }

  private:
    Bytes data_;
    Bytes index_;
    std::int32_t entries_ = 0;
    std::optional<std::int32_t> n_, d_, i_;
};

class StoreTest : public ::testing::Test {
  protected:
    StoreTest() : cwd_(dir_.Path()) {
        const char* old = std::getenv("TMPDIR");
        if (old) oldTmp_ = old;
        setenv("TMPDIR", dir_.Path().c_str(), 1);
        // Working files go under the runtime directory when there is one: not in a test.
        if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) oldRuntime_ = runtime;
        unsetenv("XDG_RUNTIME_DIR");
        platform::setCollationLocaleForTesting("en_US");
    }
    ~StoreTest() override {
        if (oldTmp_) {
            setenv("TMPDIR", oldTmp_->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
        if (oldRuntime_) setenv("XDG_RUNTIME_DIR", oldRuntime_->c_str(), 1);
    }

    std::string File(const std::string& name) const { return dir_.File(name); }

    // Adds items (key, bytes) in order.
    static void Add(store::TQDB& db,
                    const std::vector<std::pair<std::string, std::string>>& items) {
        for (const auto& [key, bytes] : items)
            db.AddItem(bytes.data(), static_cast<std::int32_t>(bytes.size()), key);
    }

    // The current item's bytes.
    static std::string Item(store::TQDB& db) {
        std::string bytes(static_cast<std::size_t>(db.ItemSize()), '\0');
        db.GetItem(bytes.data());
        return bytes;
    }

    // The bytes under key, or "<missing>".
    static std::string ItemOf(store::TQDB& db, const std::string& key) {
        return db.FindKey(key) ? Item(db) : "<missing>";
    }

    static std::vector<std::string> Keys(store::TQDB& db) {
        std::vector<std::string> keys;
        db.ListKeys(keys);
        return keys;
    }

    // Names of the files in the directory (the private directory of working files included).
    std::vector<std::string> Files() const { return testing_support::EntryNames(dir_.Path()); }
    // Full paths of the working files of the stores now open.
    std::vector<std::string> WorkingFiles() const {
        return testing_support::WorkingFilePaths(dir_.Path());
    }

    testing_support::TempDir dir_;

  private:
    testing_support::ScopedCurrentDir cwd_;
    std::optional<std::string> oldTmp_;
    std::optional<std::string> oldRuntime_;
};

}  // namespace store_tests
