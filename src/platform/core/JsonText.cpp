/*
 * Reads JSON text into a document and takes range-checked numbers out of it. Parse feeds
 * nlohmann's SAX parser with a Builder, whose callbacks place each value in the tree and track the
 * open containers and their current keys. That same stack enforces the depth limit and spells out
 * the path in an error message. A callback that returns false stops the parse, and Parse then
 * fills *problem and leaves *out as it was.
 */
#include "platform/core/JsonText.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

namespace kivrana::JsonText {
namespace {

using json = nlohmann::json;

constexpr size_t kMaxTokenBytes = 64;
constexpr size_t kMaxReasonBytes = 200;

// Builds the document like nlohmann's own parser, but knows the path of every value, so that
// a refused number or a too-deep container is named where it stands.
class Builder final : public nlohmann::json_sax<json> {
public:
    json root;
    std::string problem;

    // The scalar callbacks all go through Put, which only places the value and so always lets the
    // parse go on. Containers go through Open, which may refuse.
    bool null() override { return Put(json(nullptr)); }
    bool boolean(bool v) override { return Put(json(v)); }
    bool number_integer(number_integer_t v) override { return Put(json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Put(json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return Put(json(v)); }
    bool string(string_t& v) override { return Put(json(std::move(v))); }
    bool binary(binary_t& v) override { return Put(json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return Open(json::object()); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool key(string_t& k) override {
        // start_object has already pushed an empty entry for this object, so the key replaces the
        // one of the member before it.
        keys_.back() = std::move(k);
        return true;
    }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const json::exception& e) override {
        // 406: a number too large for a double.
        problem = e.id == 406 ? Path() + ": number out of range" : "malformed JSON: " + Reason(e);
        return false;
    }

private:
    static std::string Reason(const json::exception& e) {
        std::string_view what = e.what();
        if (auto close = what.find("] "); what.starts_with("[json.exception.") && close != what.npos) {
            what.remove_prefix(close + 2);
        }
        std::string out(what.substr(0, kMaxReasonBytes));
        return what.size() > kMaxReasonBytes ? out + "..." : out;
    }

    // The path of the slot the next value goes into.
    std::string Path() const {
        std::string path;
        for (size_t i = 0; i < open_.size(); ++i) {
            const json& c = *open_[i];
            bool inner = i + 1 < open_.size(); // already holds the next open container
            // An inner array already holds the container being descended into, so its last index
            // is size - 1; the innermost array has yet to receive the value, so the index is size.
            // For {"objects":[{"position":[ followed by a refused number this gives
            // "/objects/0/position/0".
            if (c.is_array()) {
                path += "/" + std::to_string(inner ? c.size() - 1 : c.size());
            } else {
                path += "/" + Token(keys_[i]);
            }
        }
        return path.empty() ? "/" : path;
    }

    // Returns where the value now lives in the tree, so that Open can push that address and later
    // values land inside it.
    json* Insert(json&& v) {
        if (open_.empty()) {
            root = std::move(v);
            return &root;
        }
        json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(v));
            return &parent.back();
        }
        // A repeated key finds the existing slot, so the last value in the text wins.
        json& slot = parent[keys_.back()];
        slot = std::move(v);
        return &slot;
    }
    bool Put(json&& v) {
        Insert(std::move(v));
        return true;
    }
    bool Open(json&& container) {
        // Checked before the insert, so Path() still names the slot the refused container would
        // have taken. With 64 containers open, the 65th is refused.
        if (open_.size() >= size_t(kMaxDepth)) {
            problem = Path() + ": nested deeper than " + std::to_string(kMaxDepth) + " levels";
            return false;
        }
        open_.push_back(Insert(std::move(container)));
        // Arrays get an empty key too: open_ and keys_ must stay the same length because Path()
        // indexes both with one counter.
        keys_.emplace_back();
        return true;
    }
    bool Close() {
        open_.pop_back();
        keys_.pop_back();
        return true;
    }

    // Pointers into root. They stay valid because only the innermost open container is written to,
    // so no parent array grows while one of its elements is open.
    std::vector<json*> open_;
    std::vector<std::string> keys_;
};

} // namespace

bool Parse(std::string_view text, json* out, std::string* problem) {
    Builder builder;
    if (!json::sax_parse(text, &builder)) {
        *problem = builder.problem.empty() ? "malformed JSON" : builder.problem;
        return false;
    }
    *out = std::move(builder.root);
    return true;
}

std::optional<int32_t> Int32(const json& value) {
    // Unsigned comes first because is_number_integer() is true for it as well, and a huge value
    // read as int64_t would wrap. 2147483647 passes, 2147483648 does not.
    if (value.is_number_unsigned()) {
        auto n = value.get<uint64_t>();
        return n <= uint64_t(std::numeric_limits<int32_t>::max()) ? std::optional(int32_t(n)) : std::nullopt;
    }
    if (!value.is_number_integer()) {
        return std::nullopt;
    }
    auto n = value.get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return int32_t(n);
}

std::optional<float> Float(const json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    double d = value.get<double>();
    // The comparison is made in double, before narrowing: 1e39 is finite there but beyond FLT_MAX.
    // Integers are accepted too.
    if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX)) {
        return std::nullopt;
    }
    return float(d);
}

std::string Token(std::string_view key) {
    std::string out;
    // The limit counts bytes of the key, not of the output, which escapes can lengthen. "a/b"
    // comes out as "a~1b", so a slash in a name can't be taken for a path separator.
    for (char c : key.substr(0, kMaxTokenBytes)) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            out += '?';
        } else {
            out += c;
        }
    }
    return key.size() > kMaxTokenBytes ? out + "..." : out;
}

} // namespace kivrana::JsonText
