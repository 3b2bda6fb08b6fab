// The table that holds links by key, in the calculation and in the engine.
//
// Its enumeration order ("store order") is part of the system's behaviour: it decides the order of
// the list, of the calculation file, of the report and of messages, and which link defines the
// chain axis. So the table reproduces one layout exactly: 17 buckets that never grow, a key's
// bucket is h mod 17 with h = h * 33 + c over the key's bytes (32-bit unsigned arithmetic, starting
// at 0), a new entry goes to the front of its bucket, and enumeration runs over buckets 0 to 16,
// each from front to back. Removing an entry keeps the relative order of the others.
//
// Bytes enter the hash as unsigned values 0..255. Keys the library makes are ASCII (UUID texts), so
// this only matters for keys typed into calculation files by hand.
//
// Beside the buckets an index finds an entry by its key directly: a bucket holds about a
// seventeenth of every link, and a calculation of tens of thousands of links would otherwise walk
// thousands of entries for each look-up. The index never decides any order.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dimchain {

template <class Value>
class KeyedTable {
public:
    static constexpr size_t kBucketCount = 17;

    static uint32_t Hash(std::string_view key) {
        uint32_t h = 0;
        for (char c : key) {
            h = h * 33u + static_cast<unsigned char>(c);
        }
        return h;
    }

    KeyedTable() = default;
    KeyedTable(const KeyedTable& other) : buckets_(other.buckets_), size_(other.size_) {
        Reindex();
    }
    KeyedTable& operator=(const KeyedTable& other) {
        if (this != &other) {
            buckets_ = other.buckets_;
            size_ = other.size_;
            Reindex();
        }
        return *this;
    }
    // Moved lists keep their nodes, so the moved index still points at the right entries.
    KeyedTable(KeyedTable&&) noexcept = default;
    KeyedTable& operator=(KeyedTable&&) noexcept = default;

    Value* Find(std::string_view key) {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    const Value* Find(std::string_view key) const {
        return const_cast<KeyedTable*>(this)->Find(key);
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    // The value under `key`; a default value is inserted at the front of its bucket if none exists.
    Value& FindOrCreate(std::string_view key) {
        if (Value* v = Find(key)) {
            return *v;
        }
        Bucket& bucket = BucketOf(key);
        bucket.emplace_front(std::string(key), Value());
        index_.emplace(bucket.front().first, bucket.begin());
        ++size_;
        return bucket.front().second;
    }

    bool Remove(std::string_view key) {
        const auto it = index_.find(key);
        if (it == index_.end()) {
            return false;
        }
        const typename Bucket::iterator entry = it->second;
        index_.erase(it);  // before the entry, whose string the index's key views
        BucketOf(key).erase(entry);
        --size_;
        return true;
    }

    void Clear() {
        for (Bucket& b : buckets_) {
            b.clear();
        }
        index_.clear();
        size_ = 0;
    }

    size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }

    // Visits every entry in store order as f(const std::string& key, Value& value). The callback
    // must not add or remove entries; walks that do so iterate over Keys().
    template <class F>
    void ForEach(F&& f) {
        for (Bucket& b : buckets_) {
            for (Entry& e : b) {
                f(e.first, e.second);
            }
        }
    }
    template <class F>
    void ForEach(F&& f) const {
        for (const Bucket& b : buckets_) {
            for (const Entry& e : b) {
                f(e.first, e.second);
            }
        }
    }

    // The keys in store order, for walks that change the table on the way.
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        keys.reserve(size_);
        ForEach([&](const std::string& key, const Value&) { keys.push_back(key); });
        return keys;
    }

private:
    using Entry = std::pair<std::string, Value>;
    using Bucket = std::list<Entry>;

    Bucket& BucketOf(std::string_view key) { return buckets_[Hash(key) % kBucketCount]; }

    void Reindex() {
        index_.clear();
        for (Bucket& b : buckets_) {
            for (auto it = b.begin(); it != b.end(); ++it) {
                index_.emplace(it->first, it);
            }
        }
    }

    std::array<Bucket, kBucketCount> buckets_;
    size_t size_ = 0;
    // Keys view the strings of the entries, which a list never moves.
    std::unordered_map<std::string_view, typename Bucket::iterator> index_;
};

}  // namespace dimchain
