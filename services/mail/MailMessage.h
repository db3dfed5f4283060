#pragma once
// A plain-text mail and its wire form: UTF-8 headers as RFC 2047 encoded words, the body in
// base64, CR LF line ends. Header values never carry a line break.
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"

namespace services {

struct MailAddress {
    std::string address;
    std::string displayName;  // UTF-8; may be empty
};

struct MailMessage {
    MailAddress from;
    MailAddress to;
    std::string subject;  // UTF-8
    std::string body;     // UTF-8
};

// Drops CR and LF, which would otherwise start a new header.
std::string StripLineBreaks(std::string_view text);
// "=?UTF-8?B?...?=" words (folded with CR LF space when long), cut only between characters.
std::string EncodeHeaderWords(std::string_view utf8);
std::string Base64(std::string_view bytes);
// The whole message as sent after DATA.
std::string BuildMimeMessage(const MailMessage& message, const engine::DateTime& utcNow, std::string_view messageId);

}  // namespace services
