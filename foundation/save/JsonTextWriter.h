#pragma once
// Writes indented JSON text byte for byte as save files need it: two spaces a level, a space
// after each colon, line feeds and no final one, shortest round-trip numbers that always carry
// a point or an exponent. A general-purpose dump cannot promise that layout.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Utility {

class JsonTextWriter {
public:
    // Room for a village file at once, so the text is not copied while it grows.
    JsonTextWriter() { out_.reserve(64 * 1024); }

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // A property name inside an object; the next call writes its value.
    void Key(std::string_view name);

    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    void UInt(std::uint64_t value);
    void Double(double value);
    void Float(float value);
    void String(std::string_view value);

    const std::string& Text() const { return out_; }
    std::string Take() { return std::move(out_); }

    // Shortest text that reads back to the same value, with ".0" added when it would look like
    // an integer; exponents are written "E-07", "E+15". Not-a-number and infinities have no JSON
    // number, so they are written as the strings "NaN", "Infinity" and "-Infinity".
    static std::string FormatDouble(double value);
    static std::string FormatFloat(float value);
    static void AppendEscaped(std::string& out, std::string_view text);

private:
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);
    void NewLine();

    std::string out_;
    std::vector<std::size_t> counts_;  // elements written so far at each open level
    bool afterKey_ = false;
};

}  // namespace Utility
