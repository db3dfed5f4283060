/*
 * Builds the text by appending to one string, with counts_ as a stack holding one counter for each
 * open object or array. Value calls first pass through BeforeValue, which writes the comma and
 * line break that are due, unless Key has already written them along with the name. Open and Close
 * push and pop the counters, so the stack's depth gives the indentation. Calls must nest properly:
 * Key and the End calls use the top counter and need an open level.
 */
#include "foundation/save/JsonTextWriter.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace Utility {
namespace {

// Lays out the shortest digits the way the save format wants: plain notation for decimal
// exponents in [-4, limit), scientific beyond.
template <class F>
std::string FormatShortest(F value, int limit) {
    // Non-finite values leave first: to_chars would write them without the 'e' at which the text
    // is split below.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // The longest shortest-form double, such as "-1.7976931348623157e+308", takes 24 characters,
    // so the conversion cannot run out of room.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    (void)ec;
    std::string_view sci(buf, static_cast<std::size_t>(end - buf));
    const std::size_t e = sci.find('e');
    std::string_view mantissa = sci.substr(0, e);
    const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
    std::string out;
    // The sign goes out on its own so that only digits are counted below; negative zero keeps it
    // and becomes "-0.0".
    if (!mantissa.empty() && mantissa.front() == '-') {
        out += '-';
        mantissa.remove_prefix(1);
    }
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;
    if (exponent >= -4 && exponent < limit) {
        if (exponent < 0) {
            out += "0.";
            // 0.00012 arrives as "1.2e-04": digits "12", exponent -4, so three zeros go in between
            // and give "0.00012".
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
            out += digits;
            // 1200 has digits "12" and exponent 3: two zeros fill the whole part, giving "1200.0".
            out.append(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
            out += ".0";
        } else {
            // 1234.5 has digits "12345" and exponent 3, so the point falls after the fourth digit.
            out += digits.substr(0, static_cast<std::size_t>(exponent) + 1);
            out += '.';
            out += digits.substr(static_cast<std::size_t>(exponent) + 1);
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    // The exponent has at least two digits: "1E-07", but "1E+100".
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

}  // namespace

// With limit 15, 1e14 is still written out in full and 1e15 becomes "1E+15".
std::string JsonTextWriter::FormatDouble(double value) { return FormatShortest(value, 15); }
// Formats as float, not widened: 0.1f gives "0.1", where the same value as a double would give
// "0.10000000149011612".
std::string JsonTextWriter::FormatFloat(float value) { return FormatShortest(value, 7); }

void JsonTextWriter::AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t plain = 0;  // start of the run of characters copied as they are
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that bytes from 0x80 up don't turn negative and pass for control
        // characters; UTF-8 text is copied unchanged.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
        }
    }
    out.append(text.data() + plain, text.size() - plain);
    out += '"';
}

void JsonTextWriter::NewLine() {
    out_ += '\n';
    out_.append(counts_.size() * 2, ' ');
}

void JsonTextWriter::BeforeValue() {
    // Key has already counted this member and broken the line, so its value follows on the same
    // line.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (counts_.empty()) return;  // the root value
    if (counts_.back()++ > 0) out_ += ',';
    NewLine();
}

void JsonTextWriter::Key(std::string_view name) {
    if (counts_.back()++ > 0) out_ += ',';
    NewLine();
    AppendEscaped(out_, name);
    out_ += ": ";
    afterKey_ = true;
}

void JsonTextWriter::Open(char bracket) {
    BeforeValue();
    out_ += bracket;
    // Pushed after the bracket is written, so the bracket sits at the outer level and the content
    // one level deeper.
    counts_.push_back(0);
}

void JsonTextWriter::Close(char bracket) {
    const bool any = counts_.back() > 0;
    // Popped before the line break, so the closing bracket lines up with the outer level. An empty
    // level gets no break and reads "{}" or "[]".
    counts_.pop_back();
    if (any) NewLine();
    out_ += bracket;
}

void JsonTextWriter::BeginObject() { Open('{'); }
void JsonTextWriter::EndObject() { Close('}'); }
void JsonTextWriter::BeginArray() { Open('['); }
void JsonTextWriter::EndArray() { Close(']'); }

void JsonTextWriter::Null() {
    BeforeValue();
    out_ += "null";
}

void JsonTextWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
}

void JsonTextWriter::Int(std::int64_t value) {
    BeforeValue();
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    out_.append(buf, end);
}

void JsonTextWriter::UInt(std::uint64_t value) {
    BeforeValue();
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    out_.append(buf, end);
}

void JsonTextWriter::Double(double value) {
    BeforeValue();
    // AppendEscaped supplies the quotes that turn a non-finite value into a string.
    if (std::isfinite(value)) out_ += FormatDouble(value);
    else AppendEscaped(out_, FormatDouble(value));
}

void JsonTextWriter::Float(float value) {
    BeforeValue();
    if (std::isfinite(value)) out_ += FormatFloat(value);
    else AppendEscaped(out_, FormatFloat(value));
}

void JsonTextWriter::String(std::string_view value) {
    BeforeValue();
    AppendEscaped(out_, value);
}

}  // namespace Utility
