/*
 * Turns a mail into the text that an SMTP session transmits. BuildMimeMessage writes the headers,
 * a blank line and the body. Header texts from the caller pass through StripLineBreaks first, and
 * display names and the subject then go through EncodeHeaderWords, which wraps pieces of Base64.
 * That order matters: the folds EncodeHeaderWords adds are line breaks themselves and would be
 * lost if stripping came last.
 */
#include "services/mail/MailMessage.h"

#include <fmt/format.h>

namespace services {

std::string StripLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

std::string Base64(std::string_view bytes) {
    static constexpr char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += table[v & 63];
    }
    // The loop leaves zero, one or two bytes. One byte fills two characters and two '=' ("M" gives
    // "TQ=="), two bytes fill three and one '=' ("Ma" gives "TWE="), so the length is always a
    // multiple of four.
    if (i + 1 == bytes.size()) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string EncodeHeaderWords(std::string_view utf8) {
    // 45 bytes give 60 base64 characters: with "=?UTF-8?B?" and "?=" a word stays within 75.
    constexpr std::size_t chunk = 45;
    if (utf8.empty()) return {};
    std::string out;
    std::size_t at = 0;
    while (at < utf8.size()) {
        // A byte of the form 10xxxxxx continues a character, so the cut moves back until the next
        // word starts on a first byte. With 44 ASCII letters and then a two-byte character, the
        // cut at 45 would split it; end drops to 44. Stopping at at + 1 keeps the outer loop
        // advancing even on input made of continuation bytes alone.
        std::size_t end = std::min(utf8.size(), at + chunk);
        while (end < utf8.size() && end > at + 1 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + Base64(utf8.substr(at, end - at)) + "?=";
        at = end;
    }
    return out;
}

namespace {

std::string Address(const MailAddress& a) {
    const std::string address = "<" + StripLineBreaks(a.address) + ">";
    if (a.displayName.empty()) return address;
    return EncodeHeaderWords(StripLineBreaks(a.displayName)) + " " + address;
}

std::string RfcDate(const engine::DateTime& t) {
    static constexpr const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // DayOfWeek indexes from Sunday as 0, while Month counts from 1. The fixed +0000 holds only
    // for a UTC time.
    return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02} +0000", days[t.DayOfWeek()], t.Day(), months[t.Month() - 1],
                       t.Year(), t.Hour(), t.Minute(), t.Second());
}

}  // namespace

std::string BuildMimeMessage(const MailMessage& m, const engine::DateTime& utcNow, std::string_view messageId) {
    std::string out;
    out += "Date: " + RfcDate(utcNow) + "\r\n";
    out += "From: " + Address(m.from) + "\r\n";
    out += "To: " + Address(m.to) + "\r\n";
    out += "Message-ID: <" + StripLineBreaks(messageId) + ">\r\n";
    out += "Subject: " + EncodeHeaderWords(StripLineBreaks(m.subject)) + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "\r\n";
    const std::string body = Base64(m.body);
    // 76 characters carry 57 bytes, so a 60-byte body (80 characters) becomes lines of 76 and 4.
    // An empty body adds no line.
    for (std::size_t at = 0; at < body.size(); at += 76) out += body.substr(at, 76) + "\r\n";
    return out;
}

}  // namespace services
