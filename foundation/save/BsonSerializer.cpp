/*
 * Turns a save text into a document tree and words the report of entries dropped on reading. Parse
 * runs the JSON library's event parser over a SaveTextBuilder, whose callbacks go through Open,
 * Close and Put; Place then hangs each value on the innermost open container. A callback that
 * returns false stops the parse, and Parse throws the error it left as a BsonFailure.
 */
#include "foundation/save/BsonSerializer.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/JsonLimits.h"

namespace Utility {

const BsonSerializerSettings& BsonSerializer::Settings() {
    // Static like the settings, so the pointer stored in them stays valid after the call.
    static const BsonContractResolver resolver;
    static const BsonSerializerSettings settings{true, true, true, true, true, true, &resolver};
    return settings;
}

namespace {

// Builds the document of a save text in one pass. Object keys are found through an index once
// an object grows past a few of them, so a file of any size parses in linear time (the plain
// ordered parse searches every key it inserts); nesting past the limit stops the parse.
class SaveTextBuilder {
public:
    using Object = BsonJson::object_t;
    using Entries = Object::Container;  // the ordered object's vector of (key, value)

    BsonJson root;
    std::string error;

    bool null() { return Put(BsonJson(nullptr)); }
    bool boolean(bool v) { return Put(BsonJson(v)); }
    bool number_integer(BsonJson::number_integer_t v) { return Put(BsonJson(v)); }
    bool number_unsigned(BsonJson::number_unsigned_t v) { return Put(BsonJson(v)); }
    bool number_float(BsonJson::number_float_t v, const BsonJson::string_t&) { return Put(BsonJson(v)); }
    bool string(BsonJson::string_t& v) { return Put(BsonJson(std::move(v))); }
    bool binary(BsonJson::binary_t& v) { return Put(BsonJson::binary(std::move(v))); }
    // The size is ignored because a text parser doesn't know it in advance.
    bool start_object(std::size_t) { return Open(BsonJson::object()); }
    bool start_array(std::size_t) { return Open(BsonJson::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    // Arrives just before its value. Place uses it up before a nested object can overwrite it with
    // keys of its own.
    bool key(BsonJson::string_t& k) {
        key_ = std::move(k);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error = std::string("The save text is not valid JSON: ") + e.what();
        return false;
    }

private:
    static constexpr std::size_t kScanLimit = 8;  // small objects are searched, larger ones indexed

    // The pointer leads into the parent's storage. It stays valid because values go only to the
    // innermost container, so a parent cannot grow while its child is open.
    struct Level {
        BsonJson* value;
        std::unique_ptr<std::unordered_map<std::string, std::size_t>> keys;  // made past kScanLimit
    };

    bool Open(BsonJson container) {
        // Counts the containers already open, so exactly MaxDepth may nest and the next one is
        // refused. Plain values add no depth.
        if (open_.size() >= engine::json::MaxDepth) {
            error = "The save text is nested deeper than " + std::to_string(engine::json::MaxDepth) + " levels";
            return false;
        }
        BsonJson* placed = Place(std::move(container));
        open_.push_back(Level{placed, nullptr});
        return true;
    }
    bool Close() {
        // Frees the level's key index; the container itself stays in the tree.
        open_.pop_back();
        return true;
    }
    bool Put(BsonJson value) {
        Place(std::move(value));
        return true;
    }

    BsonJson* Place(BsonJson value) {
        if (open_.empty()) {
            root = std::move(value);
            return &root;
        }
        Level& level = open_.back();
        if (level.value->is_array()) {
            auto& items = level.value->get_ref<BsonJson::array_t&>();
            items.push_back(std::move(value));
            return &items.back();
        }
        // Works on the object's underlying vector, because the object's own insert would search
        // all its keys each time.
        Entries& entries = level.value->get_ref<Object&>();
        // A repeated key keeps its place and takes the later value, as in a plain parse.
        if (const std::size_t at = Find(level, entries); at != entries.size()) {
            // {"a":1,"b":2,"a":3} ends as a = 3, b = 2. The position is unchanged, so the index
            // stays right.
            entries[at].second = std::move(value);
            return &entries[at].second;
        }
        // The ninth distinct key builds the index over positions 0 to 7, then enters itself at 8.
        // This must come before the append, which moves key_ away and changes the size.
        if (level.keys || entries.size() == kScanLimit) {
            if (!level.keys) {
                level.keys = std::make_unique<std::unordered_map<std::string, std::size_t>>();
                for (std::size_t i = 0; i < entries.size(); ++i) level.keys->emplace(entries[i].first, i);
            }
            level.keys->emplace(key_, entries.size());
        }
        entries.emplace_back(std::move(key_), std::move(value));
        return &entries.back().second;
    }
    // Gives the key's position, or entries.size() when it is absent.
    std::size_t Find(const Level& level, const Entries& entries) const {
        if (level.keys) {
            auto it = level.keys->find(key_);
            return it == level.keys->end() ? entries.size() : it->second;
        }
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].first == key_) return i;
        return entries.size();
    }

    std::vector<Level> open_;
    std::string key_;
};

}  // namespace

// With three entries dropped but only keys A and B recorded, the text reads: dropped 3 entries
// naming no member of their enumeration (keys "A", "B", ...).
std::string BsonReadReport::Describe() const {
    std::string keys;
    for (const std::string& key : droppedKeys) {
        if (!keys.empty()) keys += ", ";
        keys += engine::json::Excerpt(BsonJson(key));  // quoted, and cut when long
    }
    if (droppedCount > droppedKeys.size()) keys += ", ...";
    const bool one = droppedCount == 1;
    return "dropped " + std::to_string(droppedCount) + (one ? " entry" : " entries") + " naming no member of " +
           (one ? "its" : "their") + " enumeration (keys " + keys + ")";
}

void BsonSerializer::WarnDropped(const BsonReadReport& report, std::string_view source) {
    engine::Debug::LogWarning("[BsonSerializer] {0}: {1}", source.empty() ? std::string_view("save text") : source,
                              report.Describe());
}

// Text left over after the document also fails, as the parser is strict by default.
BsonJson BsonSerializer::Parse(std::string_view text) {
    SaveTextBuilder builder;
    if (!BsonJson::sax_parse(text.begin(), text.end(), &builder)) {
        throw BsonFailure(builder.error.empty() ? std::string("The save text is not valid JSON") : builder.error);
    }
    // The explicit move matters: a member of a local is not moved by itself, and the whole tree
    // would be copied.
    return std::move(builder.root);
}

}  // namespace Utility
