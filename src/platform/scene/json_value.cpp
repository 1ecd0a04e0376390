/*
 * Parses JSON text into a tree of JValue in which values carry their line, for use in error
 * messages, and reads text files. `parseJson` feeds nlohmann's SAX parser through an iterator that
 * counts line breaks in a Cursor, and the parser calls the Builder for each token. The Builder
 * keeps the open containers on a stack and moves each finished value into its parent. Iterators
 * and Builder share the one Cursor, which must outlive them. The first failure stops the parse,
 * and the result then holds a message and line but no tree.
 */
#include "platform/scene/json_value.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

namespace fd {

// The texts carry their article because they are put straight into sentences such as "expected a
// string, found a list".
const char* JValue::kindName() const {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "a bool";
        case Kind::Int:
            return "an integer";
        case Kind::Float:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Array:
            return "a list";
        case Kind::Object:
            return "an object";
    }
    // Reached only if `kind` holds a value outside the enum.
    return "a value";
}

namespace {

// How far the parser has read, so every value can be stamped with its line.
struct Cursor {
    int line = 1;
    // The character consumed last; `Builder::number` uses it to tell whether the line count has
    // already moved on.
    char last = 0;
};

// A character iterator that moves the cursor as nlohmann's lexer consumes the text.
class CountingIterator {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    // Copies share the cursor, so the count goes on however the parser copies its iterators.
    CountingIterator(const char* at, Cursor* cursor) : at_(at), cursor_(cursor) {}
    reference operator*() const { return *at_; }
    CountingIterator& operator++() {
        cursor_->last = *at_;
        // The line rises when the break is consumed, not when it is looked at.
        if (*at_ == '\n') ++cursor_->line;
        ++at_;
        return *this;
    }
    CountingIterator operator++(int) {
        // The returned copy keeps the old position, but the shared cursor has moved on for it too.
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return at_ == other.at_; }
    bool operator!=(const CountingIterator& other) const { return at_ != other.at_; }

  private:
    const char* at_;
    Cursor* cursor_;
};

// Deeper nesting than any scene needs is refused, so hostile input cannot exhaust the stack
// of the recursive code that walks the values later.
constexpr int kMaxDepth = 200;

// Receives the parser's events. Returning false from one stops the parse, so each handler passes
// on the result of `place`, `open` or `fail`.
class Builder : public nlohmann::json_sax<nlohmann::json> {
  public:
    Builder(const Cursor& cursor, std::string_view text) : cursor_(cursor), text_(text) {}

    JsonParse result;

    bool null() override { return scalar(JValue{}); }
    bool boolean(bool v) override {
        JValue j;
        j.kind = JValue::Kind::Bool;
        j.boolean = v;
        return scalar(std::move(j));
    }
    bool number_integer(number_integer_t v) override {
        JValue j;
        j.kind = JValue::Kind::Int;
        j.integer = v;
        return number(std::move(j));
    }
    bool number_unsigned(number_unsigned_t v) override {
        JValue j;
        // Integers up to 2^63 - 1 stay exact. 9223372036854775808 is one too many for int64_t and
        // becomes a Float, possibly rounded, instead of wrapping to a negative number.
        if (v <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            j.kind = JValue::Kind::Int;
            j.integer = static_cast<int64_t>(v);
        } else {
            j.kind = JValue::Kind::Float;
            j.number = static_cast<double>(v);
        }
        return number(std::move(j));
    }
    bool number_float(number_float_t v, const string_t&) override {
        JValue j;
        j.kind = JValue::Kind::Float;
        j.number = v;
        return number(std::move(j));
    }
    bool string(string_t& v) override {
        JValue j;
        j.kind = JValue::Kind::String;
        j.string = std::move(v);
        return scalar(std::move(j));
    }
    bool binary(binary_t&) override { return fail("binary values are not JSON"); }

    bool start_object(std::size_t) override { return open(JValue::Kind::Object); }
    bool key(string_t& k) override {
        // A key arrives only inside an open object, so the top of the stack is that object.
        JValue& object = stack_.back();
        if (object.get(k)) return fail("duplicate key \"" + k + "\"");
        // The key waits here until its value is complete, which for a nested container is only at
        // its closing bracket.
        keys_.push_back(std::move(k));
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(JValue::Kind::Array); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        result.error = cleanMessage(ex.what());
        // The position comes from the parser; the cursor may already be past the line break that
        // ended the bad token.
        result.errorLine = lineAt(position);
        return false;
    }

    bool finished() const { return done_; }

  private:
    bool fail(std::string message) {
        // For refusals by the Builder itself, where the cursor still stands at the token in
        // question.
        result.error = std::move(message);
        result.errorLine = cursor_.line;
        return false;
    }
    // A number's end is only seen on the character after it, which may be the line break.
    bool number(JValue j) {
        j.line = cursor_.line - (cursor_.last == '\n' ? 1 : 0);
        return place(std::move(j));
    }
    bool scalar(JValue j) {
        // Strings and literals end on their own last character, so the cursor is still on their
        // line.
        j.line = cursor_.line;
        return place(std::move(j));
    }
    bool open(JValue::Kind kind) {
        // With 200 containers open, the next one is refused.
        if (static_cast<int>(stack_.size()) >= kMaxDepth) return fail("values nested too deeply");
        JValue j;
        j.kind = kind;
        // A container is stamped with the line of its opening bracket, not of its closing one.
        j.line = cursor_.line;
        stack_.push_back(std::move(j));
        return true;
    }
    bool close() {
        // Taken off the stack before it is placed, so that `place` sees the parent on top.
        JValue done = std::move(stack_.back());
        stack_.pop_back();
        return place(std::move(done));
    }
    bool place(JValue j) {
        // With no container open, this is the root value and the document is complete.
        if (stack_.empty()) {
            result.value = std::move(j);
            done_ = true;
            return true;
        }
        JValue& parent = stack_.back();
        if (parent.kind == JValue::Kind::Array) {
            parent.items.push_back(std::move(j));
        } else {
            // The last key belongs to this value. In {"a": {"b": 1}} the keys are a, b when 1
            // arrives; b is used and dropped, and the inner object then takes a.
            parent.members.emplace_back(std::move(keys_.back()), std::move(j));
            keys_.pop_back();
        }
        return true;
    }
    // `position` counts the characters read, the offending one included: a line break that
    // ends a bad token belongs to the line before it.
    int lineAt(std::size_t position) const {
        int line = 1;
        // The test for 0 keeps the unsigned subtraction from wrapping.
        std::size_t before = position > 0 ? position - 1 : 0;
        for (std::size_t i = 0; i < before && i < text_.size(); ++i)
            if (text_[i] == '\n') ++line;
        return line;
    }
    // nlohmann's texts start "[json.exception.parse_error.101] parse error at line 3, column 5: ";
    // the line is reported separately, the rest is kept.
    static std::string cleanMessage(std::string_view what) {
        if (what.starts_with("[json.exception.")) what.remove_prefix(what.find("] ") + 2);
        if (what.starts_with("parse error")) {
            // Text without a colon after "parse error" is kept whole.
            auto colon = what.find(": ");
            if (colon != std::string_view::npos) what.remove_prefix(colon + 2);
        }
        return std::string(what);
    }

    const Cursor& cursor_;
    std::string_view text_;
    // The open containers, outermost first.
    std::vector<JValue> stack_;
    // Keys whose values are not complete yet, at most one for each open object.
    std::vector<std::string> keys_;
    bool done_ = false;
};

}  // namespace

JsonParse parseJson(std::string_view text) {
    // Declared before the Builder and the iterators, which refer to it.
    Cursor cursor;
    Builder builder(cursor, text);
    CountingIterator first(text.data(), &cursor);
    CountingIterator last(text.data() + text.size(), &cursor);
    // The two flags make text after the root value an error and let comments in the JSON be
    // skipped.
    bool ok = nlohmann::json::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json,
                                        true, true);
    if (!ok && builder.result.error.empty()) {
        builder.result.error = "invalid JSON";
        builder.result.errorLine = cursor.line;
    }
    // In "[1] x" the root is already stored when the error shows up, so the value is reset on
    // failure even if it looks complete.
    if (!ok || !builder.finished()) builder.result.value = JValue{};
    return std::move(builder.result);
}

std::optional<std::string> readTextFile(const std::filesystem::path& file) {
    // With an error code, a failing file query gives false here instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    // Binary mode keeps the bytes as they are, without line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    // An empty file gives an empty string, not an empty optional: the insertion then sets a fail
    // flag on `text`, but `str()` still works.
    text << in.rdbuf();
    return text.str();
}

}  // namespace fd
